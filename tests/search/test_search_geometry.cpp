// The structure derived from the engine's turn code: 12 half turns named by 96 moves, 24
// rotations, 8 corner slots turning the same way, 4 orbits of one inner facet per face.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/turns.h"
#include "search/geometry.h"

using namespace search;

// The loops make 6 faces x 4 positions x 4 directions = 96 moves, and 96 / 12 leaves 8 names for
// each half turn. The sign is asserted before counting because -1 would index outside the array.
TEST(SearchGeometry, EveryPlainHalfTurnMoveIsOneOfTwelveEightTimes) {
    std::array<int, kHalfTurns> representations{};
    for (int face = 0; face < 6; ++face)
        for (int position = 0; position < 4; ++position)
            for (Direction direction : {kUp, kRight, kDown, kLeft}) {
                const int t = turnIndexOfMove(face, position, direction, kPlainMove);
                ASSERT_GE(t, 0);
                ++representations[t];
            }
    for (int count : representations) EXPECT_EQ(count, 8);
    // Moves that name no half turn must give -1: a whole-cube move, a direction outside the four
    // used above, and a position past 3.
    EXPECT_EQ(turnIndexOfMove(0, 0, kUp, kWholeCube), -1);
    EXPECT_EQ(turnIndexOfMove(0, 0, kClockwise, kPlainMove), -1);
    EXPECT_EQ(turnIndexOfMove(0, 7, kUp, kPlainMove), -1);
}

TEST(SearchGeometry, CanonicalTurnsNameTheirOwnHalfTurnAndAreInvolutions) {
    const Geometry& g = geometry();
    for (int t = 0; t < kHalfTurns; ++t) {
        const CanonicalTurn c = g.turns[t];
        EXPECT_EQ(turnIndexOfMove(c.face, c.position, c.direction, kPlainMove), t);
        EXPECT_EQ(c.direction, (c.position + 1) % 4);  // the form randomize records
        // A half turn done twice changes nothing, so this also pins rotation 0 as the identity.
        EXPECT_EQ(composePerms(g.turnPerm[t], g.turnPerm[t]), g.rotationPerm[0]);
        int moved = 0;
        for (int i = 0; i < kFacetPlaces; ++i) moved += g.turnPerm[t][i] != i;
        // A turn swaps two corners, which is 2 x 3 = 6 facets; the other 4 are inner facets.
        EXPECT_EQ(moved, 10);
    }
}

TEST(SearchGeometry, RotationsFormAGroupThatMapsTurnsToTurns) {
    const Geometry& g = geometry();
    std::set<Perm48> rotations(g.rotationPerm.begin(), g.rotationPerm.end());
    ASSERT_EQ(rotations.size(), 24u);
    std::set<Perm48> turns(g.turnPerm.begin(), g.turnPerm.end());
    for (const Perm48& a : g.rotationPerm) {
        // A finite set of permutations closed under composition is a group; the size check above
        // rules out duplicates.
        for (const Perm48& b : g.rotationPerm) EXPECT_TRUE(rotations.count(composePerms(a, b)));
        for (const Perm48& t : g.turnPerm)
            EXPECT_TRUE(turns.count(composePerms(composePerms(a, t), invertPerm(a))));
    }
}

TEST(SearchGeometry, CornerSlotsAreCarriedAsWholesWithoutMirroring) {
    const Geometry& g = geometry();
    std::set<int> places;
    for (const auto& slot : g.cornerFacets)
        for (int place : slot) places.insert(place);
    ASSERT_EQ(places.size(), 24u);
    auto check = [&](const Perm48& perm) {
        const Perm48 to = invertPerm(perm);
        for (const auto& slot : g.cornerFacets) {
            const std::array<std::uint8_t, 3> image = {to[slot[0]], to[slot[1]], to[slot[2]]};
            bool matched = false;
            // Trying three shifts accepts an image that keeps a slot's cyclic order: for a slot
            // (a, b, c), the image (b, c, a) matches at shift 1, while the mirrored (a, c, b)
            // matches at none.
            for (const auto& other : g.cornerFacets)
                for (int shift = 0; shift < 3; ++shift)
                    matched = matched || (other[shift] == image[0] && other[(shift + 1) % 3] == image[1] &&
                                          other[(shift + 2) % 3] == image[2]);
            EXPECT_TRUE(matched);
        }
    };
    for (const Perm48& t : g.turnPerm) check(t);
    for (const Perm48& r : g.rotationPerm) check(r);
}

TEST(SearchGeometry, OrbitsHoldOneInnerFacetPerFaceAndTurnsKeepThem) {
    const Geometry& g = geometry();
    for (const auto& orbit : g.orbitFacets)
        for (int face = 0; face < 6; ++face) {
            // A place is face x 8 + index, so 21 is face 2, index 5; indices 4 to 7 are the inner
            // facets.
            EXPECT_EQ(orbit[face] / 8, face);
            EXPECT_GE(orbit[face] % 8, 4);
        }
    for (const Perm48& t : g.turnPerm)
        for (const auto& orbit : g.orbitFacets)
            for (int place : orbit)
                EXPECT_NE(std::find(orbit.begin(), orbit.end(), t[place]), orbit.end());
}
