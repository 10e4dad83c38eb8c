/*
 * Checks seedRandom and nextRandom against std::minstd_rand, whose values run from 1 to
 * 2147483646; nextRandom gives the same sequence less one, so 0 to 2147483645. The generator state
 * is shared and not held by a test, so each test seeds before it draws. Seeds inside the range
 * must reproduce the standard sequence exactly, and seeds outside it must behave like the seed
 * they reduce to.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/random.h"

TEST(Random, FirstValueFromStateOne) {
    seedRandom(1);
    // One step multiplies the state by 48271 modulo 2147483647; from state 1 that gives 48271, and
    // the result is reported one lower.
    EXPECT_EQ(nextRandom(), 48271 - 1);
}

TEST(Random, MatchesTheMinimalStandardSequence) {
    seedRandom(1);
    std::minstd_rand reference(1);
    for (int i = 0; i < 100000; ++i) ASSERT_EQ(nextRandom(), static_cast<std::int32_t>(reference()) - 1) << i;
}

TEST(Random, StaysPositiveFromExtremeSeeds) {
    for (std::int32_t seed : {1, 2, 44488, 2147483646}) {
        seedRandom(seed);
        for (int i = 0; i < 10000; ++i) {
            const std::int32_t r = nextRandom();
            ASSERT_GE(r, 0);
            ASSERT_LE(r, 2147483645);
        }
    }
}

TEST(Random, ValidSeedsKeepTheMinimalStandardSequence) {
    for (std::int64_t seed : {1LL, 2LL, 12345LL, 2147483646LL}) {
        seedRandom(seed);
        std::minstd_rand reference(static_cast<std::uint_fast32_t>(seed));
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(nextRandom(), static_cast<std::int32_t>(reference()) - 1) << seed << " " << i;
    }
}

TEST(Random, SeedsOutsideTheRangeAreMappedIntoIt) {
    // The clock after 2038 (negative when truncated to 32 bits), zero and the modulus itself
    // would otherwise stall the generator or make it leave its range.
    const std::int64_t modulus = 2147483647;
    struct Case {
        std::int64_t seed, sameAs;
    };
    // The mapping is the remainder by the modulus, brought up to a positive value: -2147483648
    // plus twice 2147483647 is 2147483646, the modulus less one. A remainder of zero becomes 1,
    // because a zero state multiplies to zero for good.
    const Case cases[] = {
        {0, 1},
        {modulus, 1},
        {modulus + 5, 5},
        {-1, modulus - 1},
        {-static_cast<std::int64_t>(modulus) + 7, 7},
        {static_cast<std::int32_t>(0x80000000u), modulus - 1},  // the most negative int32
        {4102444800LL, 4102444800LL % modulus},                  // 2100-01-01 in seconds
    };
    for (const Case& c : cases) {
        seedRandom(c.sameAs);
        std::vector<std::int32_t> expected;
        for (int i = 0; i < 50; ++i) expected.push_back(nextRandom());
        seedRandom(c.seed);
        std::vector<std::int32_t> values;
        for (int i = 0; i < 50; ++i) values.push_back(nextRandom());
        EXPECT_EQ(values, expected) << c.seed;
        for (std::int32_t r : values) {
            EXPECT_GE(r, 0) << c.seed;
            EXPECT_LE(r, 2147483645) << c.seed;
        }
        // A stalled generator repeats one value, which the range checks alone would accept.
        EXPECT_NE(values[0], values[1]) << c.seed;
    }
}
