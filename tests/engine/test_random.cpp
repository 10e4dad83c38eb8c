#include <gtest/gtest.h>

#include <random>

#include "engine/random.h"

TEST(Random, FirstValueFromStateOne) {
    seedRandom(1);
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
