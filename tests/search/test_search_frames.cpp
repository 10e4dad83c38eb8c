// Lookup frames: a relabelled position is at the same distance as the position itself (every
// position within five turns, by breadth-first search), the frames followed turn by turn agree
// with relabelling afresh, and proofs with every frame give the lengths of proofs without.
#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

#include "search/frames.h"
#include "search/ida.h"
#include "search/shortest.h"
#include "tests/search/search_fixture.h"

using namespace search;

namespace {

Coordinates randomWalk(std::mt19937& rng, int turns) {
    Coordinates c = solvedCoordinates();
    for (int k = 0; k < turns; ++k) c = applyTurn(moveTables(), c, static_cast<int>(rng() % kHalfTurns));
    return c;
}

IdaResult prove(const Coordinates& c, int frames) {
    IdaLimits limits;
    limits.threads = 1;
    limits.frames = frames;
    return idaSearch(*pruningTables(TableLevel::Small), c, limits);
}

}  // namespace

TEST(SearchFrames, LookupOrderAnchorsOnEachOtherCornerFirst) {
    const std::vector<int>& order = lookupRotations();
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kRotations - 1));
    std::vector<bool> seen(kRotations, false);
    for (int r : order) {
        EXPECT_GT(r, 0);
        EXPECT_FALSE(seen[r]) << r;
        seen[r] = true;
    }
    // The first seven frames anchor on seven different corner pieces: their reduced corner
    // coordinates differ from each other's on a position whose corner pieces are all apart.
    std::mt19937 rng(3);
    const Coordinates c = randomWalk(rng, 30);
    for (int a = 0; a < 7; ++a)
        for (int b = a + 1; b < 7; ++b)
            EXPECT_NE(relabelled(c, order[a]).coords, relabelled(c, order[b]).coords) << a << " " << b;
}

// The frames are admissible for every table: each relabelled position has the distance of
// the position itself, checked on every position within five turns.
TEST(SearchFrames, EveryFrameOfEveryPositionWithinFiveTurnsHasItsDistance) {
    const PositionBall& b = positionBall();
    ASSERT_EQ(b.levels[1].size(), 12u);
    const PruningTables& tables = *pruningTables(TableLevel::Small);
    for (std::size_t d = 0; d < b.levels.size(); ++d)
        for (const Coordinates& c : b.levels[d])
            for (int r : lookupRotations()) {
                const Coordinates seen = relabelled(c, r).coords;
                const auto found = b.distance.find(coordinatesKey(seen));
                ASSERT_NE(found, b.distance.end()) << "rotation " << r << " distance " << d;
                ASSERT_EQ(found->second, static_cast<int>(d)) << "rotation " << r;
                ASSERT_LE(lowerBound(tables, seen), static_cast<int>(d));
            }
}

// Deeper, sampled: the proven length of a relabelled position is that of the position.
TEST(SearchFrames, RelabelledDeeperPositionsKeepTheirProvenLength) {
    std::mt19937 rng(11);
    for (int i = 0; i < 12; ++i) {
        const Coordinates c = randomWalk(rng, 7 + i % 4);
        const IdaResult plain = prove(c, 0);
        ASSERT_TRUE(plain.found);
        const int r = lookupRotations()[rng() % lookupRotations().size()];
        const IdaResult seen = prove(relabelled(c, r).coords, 0);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.turns.size(), plain.turns.size()) << "rotation " << r;
    }
}

// Turn by turn, a frame's orbits are those of the main frame's position relabelled.
TEST(SearchFrames, FollowedFramesAgreeWithRelabellingAfresh) {
    const MoveTables& t = moveTables();
    std::mt19937 rng(5);
    Coordinates c = randomWalk(rng, 25);
    std::vector<FrameState> frames;
    for (int r : lookupRotations()) frames.push_back(relabelled(c, r));
    int mainRotation = 0;
    for (int step = 0; step < 40; ++step) {
        const int m = static_cast<int>(rng() % kHalfTurns);
        for (FrameState& f : frames) f = turnFrame(t, frameTurn(), f, mainRotation, m);
        c = applyTurn(t, c, m);
        mainRotation = t.rotationProduct[mainRotation][t.reframe[m]];
        for (std::size_t j = 0; j < frames.size(); ++j) {
            const FrameState fresh = relabelled(c, lookupRotations()[j]);
            // (The rotations differ: the fresh one is counted from the main frame's cube.)
            ASSERT_EQ(frames[j].coords.orbit, fresh.coords.orbit) << "step " << step << " frame " << j;
        }
    }
}

// Proofs with every frame looked up find the lengths of proofs without, with fewer nodes.
TEST(SearchFrames, ProofsWithFramesKeepTheirLengthsAndVisitFewerNodes) {
    std::mt19937 rng(23);
    std::uint64_t without = 0, with = 0;
    for (int i = 0; i < 10; ++i) {
        const Coordinates c = randomWalk(rng, 9 + i % 3);
        const IdaResult plain = prove(c, 0);
        const IdaResult framed = prove(c, kRotations - 1);
        ASSERT_TRUE(plain.found && framed.found);
        EXPECT_EQ(framed.turns.size(), plain.turns.size());
        EXPECT_EQ(framed.ruledOut, plain.ruledOut);
        Coordinates end = c;
        for (int m : framed.turns) end = applyTurn(moveTables(), end, m);
        EXPECT_EQ(end, solvedCoordinates());
        without += plain.nodes;
        with += framed.nodes;
    }
    EXPECT_LT(with, without);
}
