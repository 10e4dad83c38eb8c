// The cube's 48 symmetries: each carries the set of half turns onto itself, they form a
// group, mirrors reverse the corners' turning sense, and a conjugated position is exactly as
// far from solved as the position (every position within five turns, by breadth-first search).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <unordered_map>
#include <vector>

#include "search/symmetry.h"
#include "tests/search/search_fixture.h"

using namespace search;

namespace {

Perm48 toForm(const Perm48& source) { return invertPerm(source); }

TEST(SearchSymmetry, FortyEightSymmetriesCarryTheHalfTurnsOntoThemselves) {
    const SymmetryTables& s = symmetries();
    const Geometry& g = geometry();
    std::set<Perm48> distinct(s.to.begin(), s.to.end());
    EXPECT_EQ(distinct.size(), std::size_t{kSymmetries});
    std::set<Perm48> turns;
    for (const Perm48& t : g.turnPerm) turns.insert(toForm(t));
    for (int k = 0; k < kSymmetries; ++k) {
        std::set<int> images;
        for (int t = 0; t < kHalfTurns; ++t) {
            const Perm48 turn = toForm(g.turnPerm[t]);
            Perm48 conj{};
            for (int p = 0; p < kFacetPlaces; ++p) conj[s.to[k][p]] = s.to[k][turn[p]];
            EXPECT_TRUE(turns.count(conj)) << "symmetry " << k << " turn " << t;
            EXPECT_EQ(conj, toForm(g.turnPerm[s.turn[k][t]]));
            images.insert(s.turn[k][t]);
        }
        EXPECT_EQ(images.size(), std::size_t{kHalfTurns}) << k;
        // Faces go to faces as whole blocks of places, corner facets to corner facets.
        for (int p = 0; p < kFacetPlaces; ++p) {
            EXPECT_EQ(s.to[k][p] / kPositions, s.face[k][p / kPositions]);
            EXPECT_EQ(s.to[k][p] % kPositions < kQuadrants, p % kPositions < kQuadrants);
        }
    }
    for (int r = 0; r < kRotations; ++r) EXPECT_EQ(s.to[r], toForm(g.rotationPerm[r])) << r;
}

TEST(SearchSymmetry, FormAGroupWithInverses) {
    const SymmetryTables& s = symmetries();
    Perm48 identity{};
    for (int p = 0; p < kFacetPlaces; ++p) identity[p] = static_cast<std::uint8_t>(p);
    EXPECT_EQ(s.to[0], identity);
    for (int a = 0; a < kSymmetries; ++a) {
        EXPECT_EQ(s.product[a][s.inverse[a]], 0);
        EXPECT_EQ(s.product[s.inverse[a]][a], 0);
        for (int b = 0; b < kSymmetries; ++b) {
            Perm48 ab{};
            for (int p = 0; p < kFacetPlaces; ++p) ab[p] = s.to[b][s.to[a][p]];
            EXPECT_EQ(ab, s.to[s.product[a][b]]);
            // The mirrors are the odd half: two mirrors make a rotation.
            EXPECT_EQ(s.mirror[s.product[a][b]], s.mirror[a] != s.mirror[b]);
        }
    }
}

// The turning sense of the image of each corner: +1 when the image keeps the slot's facet
// order cyclically, -1 when it reverses it.
TEST(SearchSymmetry, MirrorsReverseTheCornersTurningSenseAndRotationsKeepIt) {
    const SymmetryTables& s = symmetries();
    const Geometry& g = geometry();
    int mirrors = 0;
    for (int k = 0; k < kSymmetries; ++k) {
        mirrors += s.mirror[k];
        for (int c = 0; c < kCornerSlots; ++c) {
            const auto& target = g.cornerFacets[s.slot[k][c]];
            std::array<int, 3> at{};
            for (int i = 0; i < 3; ++i)
                at[i] = static_cast<int>(std::find(target.begin(), target.end(), s.to[k][g.cornerFacets[c][i]]) - target.begin());
            const int step = (at[1] - at[0] + 3) % 3;
            EXPECT_EQ(step, s.mirror[k] ? 2 : 1) << "symmetry " << k << " slot " << c;
            EXPECT_EQ((at[2] - at[1] + 3) % 3, step);
        }
    }
    EXPECT_EQ(mirrors, kRotations);
}

// A mirrored turn sequence from solved reaches the conjugated position: the twists a mirror
// gives are those the mirrored turns make, not their reverse.
TEST(SearchSymmetry, ConjugatedCoordinatesFollowTheMirroredTurns) {
    const MoveTables& t = moveTables();
    const SymmetryTables& s = symmetries();
    std::mt19937 rng(5);
    for (int sample = 0; sample < 40; ++sample) {
        std::vector<int> game;  // game turns from solved, the cube as it lies
        for (int n = 0; n < 12; ++n) game.push_back(static_cast<int>(rng() % kHalfTurns));
        const int k = static_cast<int>(rng() % kSymmetries);
        CubeFacets facets = expand(solvedCoordinates()), mirrored = facets;
        for (int m : game) {
            CubeFacets next{}, nextMirrored{};
            for (int p = 0; p < kFacetPlaces; ++p) {
                const int from = geometry().turnPerm[m][p], fromMirrored = geometry().turnPerm[s.turn[k][m]][p];
                next[p / kPositions][p % kPositions] = facets[from / kPositions][from % kPositions];
                nextMirrored[p / kPositions][p % kPositions] = mirrored[fromMirrored / kPositions][fromMirrored % kPositions];
            }
            facets = next;
            mirrored = nextMirrored;
        }
        const auto position = reduce(facets), expected = reduce(mirrored), direct = reduce(conjugated(facets, k));
        ASSERT_TRUE(position && expected && direct);
        EXPECT_EQ(direct->coords, expected->coords) << "symmetry " << k;
        EXPECT_EQ(conjugatedCoordinates(position->coords, k), expected->coords) << "symmetry " << k;
    }
    (void)t;
}

TEST(SearchSymmetry, ConjugationActsAsTheGroupOnReducedPositions) {
    const SymmetryTables& s = symmetries();
    std::mt19937 rng(11);
    for (int sample = 0; sample < 200; ++sample) {
        Coordinates c = solvedCoordinates();
        for (int n = 0; n < 25; ++n) c = applyTurn(moveTables(), c, static_cast<int>(rng() % kHalfTurns));
        const int a = static_cast<int>(rng() % kSymmetries), b = static_cast<int>(rng() % kSymmetries);
        EXPECT_EQ(conjugatedCoordinates(conjugatedCoordinates(c, a), b), conjugatedCoordinates(c, s.product[a][b]));
        EXPECT_EQ(conjugatedCoordinates(c, 0), c);
    }
}

TEST(SearchSymmetry, ConjugatedPositionsKeepTheirDistance) {
    constexpr int kDepth = kBallDepth;
    const auto& [distance, levels] = positionBall();
    // Every position within 4 turns by every symmetry; those at 5 by a few symmetries each,
    // and some by the colouring itself (the reference the coordinates must agree with).
    for (int d = 0; d <= kDepth; ++d)
        for (std::size_t i = 0; i < levels[d].size(); ++i) {
            const Coordinates& c = levels[d][i];
            for (int k = d < kDepth ? 0 : static_cast<int>(i % 7); k < kSymmetries; k += d < kDepth ? 1 : 7) {
                const Coordinates image = conjugatedCoordinates(c, k);
                const auto it = distance.find(coordinatesKey(image));
                ASSERT_TRUE(it != distance.end()) << "symmetry " << k << " at distance " << d;
                EXPECT_EQ(it->second, d);
                if (i % 97 == 0) {
                    const auto reduced = reduce(conjugated(expand(c), k));
                    ASSERT_TRUE(reduced);
                    EXPECT_EQ(reduced->coords, image);
                }
            }
        }
}

}  // namespace
