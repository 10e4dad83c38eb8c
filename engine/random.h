#pragma once
#include <cstdint>

// The game's one pseudo-random generator (minimal standard, multiplier 48271).
// Seeds 1 .. 2^31 - 2 start the standard sequence; any other value (zero, the modulus, a
// negative or a 64-bit clock) is first reduced modulo 2^31 - 1 into that range, so that
// the generator can never stall at 0.
void seedRandom(std::int64_t seed);
// Next value in 0 .. 2^31 - 3.
std::int32_t nextRandom();
