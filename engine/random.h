#pragma once
#include <cstdint>

// The game's one pseudo-random generator (minimal standard, multiplier 48271).
void seedRandom(std::int32_t seed);
// Next value in 0 .. 2^31 - 3.
std::int32_t nextRandom();
