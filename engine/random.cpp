#include "engine/random.h"

namespace {
std::int32_t state = 1;
}

void seedRandom(std::int32_t seed) { state = seed; }

// Schrage's method keeps every intermediate within 32 bits.
std::int32_t nextRandom() {
    std::int32_t next = 48271 * (state % 44488) - 3399 * (state / 44488);
    if (next < 0) next += 2147483647;
    state = next;
    return state - 1;
}
