/*
 * Seeding and drawing share one state, kept within 1 to 2^31 - 2; unseeded, it starts at 1.
 */
#include "engine/random.h"

namespace {
constexpr std::int64_t kModulus = 2147483647;  // 2^31 - 1
std::int32_t state = 1;
}  // namespace

void seedRandom(std::int64_t seed) {
    std::int64_t reduced = seed % kModulus;
    if (reduced < 0) reduced += kModulus;
    state = static_cast<std::int32_t>(reduced == 0 ? 1 : reduced);
}

// Schrage's method keeps every intermediate within 32 bits.
std::int32_t nextRandom() {
    std::int32_t next = 48271 * (state % 44488) - 3399 * (state / 44488);
    // State 44488 gives 0 - 3399, which wraps to 2147480248.
    if (next < 0) next += 2147483647;
    state = next;
    return state - 1;
}
