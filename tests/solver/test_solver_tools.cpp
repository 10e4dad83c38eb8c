// The inner-facet tools on labelled puzzles: which facets each one moves, and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random.h"
#include "solver/inner_stages.h"
#include "solver/solver_turns.h"
#include "tests/support/engine_fakes.h"

namespace {

// A facet's address, written face.position in the comments: 2.7 is face 2, position 7. Positions 0
// to 3 are corner facets and 4 to 7 inner ones.
struct Place {
    int face, position;
};

// Every facet labelled with its own index, so that any movement shows.
Puzzle labelledPuzzle() {
    Puzzle p;
    resetPuzzle(p);
    p.game.facets = labelledFacets();
    return p;
}

// Positions stay below 8, so no two facets share a label: 2.7 gives 2 * 8 + 7 = 23. The labels are
// stored as colours, which lets a test ask a routine for one particular facet.
int label(int face, int position) { return face * 8 + position; }

// The places whose colour differs between the two puzzles.
std::vector<std::pair<int, int>> movedColours(const Puzzle& a, const Puzzle& b) {
    // Only colours are compared, so a facet that merely rotated in place is not listed.
    std::vector<std::pair<int, int>> moved;
    for (int f = 0; f < kFaces; ++f)
        for (int q = 0; q < kPositions; ++q)
            if (a.game.facets[f][q].colour != b.game.facets[f][q].colour) moved.emplace_back(f, q);
    return moved;
}

// An empty list also passes, so the callers check the number of moved places as well.
bool onlyInnerFacets(const std::vector<std::pair<int, int>>& places) {
    for (auto [f, q] : places)
        if (q < kQuadrants) return false;
    return true;
}

// A seed whose first draw is even (r = 0) or odd (r = 1).
int seedWithFirstParity(int parity) {
    // The search leaves the generator one draw past the seed it found, so the caller must seed
    // again before using it.
    for (int seed = 1;; ++seed) {
        seedRandom(seed);
        if (nextRandom() % 2 == parity) return seed;
    }
}

TEST(Alternation, BothStartingOrdersSwapTheSameTwoPairs) {
    std::vector<Move> firstTurns;
    for (int parity : {0, 1}) {
        Puzzle p = labelledPuzzle();
        // Copied after the labels are set, so the later comparison shows the effect of the turns
        // alone.
        const Puzzle before = p;
        seedRandom(seedWithFirstParity(parity));
        alternate(p, {0, 1, kLeft}, {0, 3, kDown});
        firstTurns.push_back(p.game.history.undoList.oldestFirst().front().unpack());
        EXPECT_EQ(p.game.history.undoList.count(), 6);
        const auto moved = movedColours(before, p);
        // Four changed places, together with the four checks below, account for every movement:
        // 0.5 trades with 2.7 and 0.7 with 1.4, and nothing else moves.
        ASSERT_EQ(moved.size(), 4u);
        EXPECT_EQ(p.game.facets[0][5].colour, label(2, 7));
        EXPECT_EQ(p.game.facets[2][7].colour, label(0, 5));
        EXPECT_EQ(p.game.facets[0][7].colour, label(1, 4));
        EXPECT_EQ(p.game.facets[1][4].colour, label(0, 7));
    }
    // An even draw starts with the first turn given and an odd one with the second. The six turns
    // alternate from there, and both orders have the same effect.
    EXPECT_EQ(firstTurns[0], (Move{0, 1, kLeft, kPlainMove}));
    EXPECT_EQ(firstTurns[1], (Move{0, 3, kDown, kPlainMove}));
}

TEST(Alternation, DrawsExactlyOneRandomNumber) {
    seedRandom(31);
    nextRandom();
    // The number that must come next if exactly one was drawn. The puzzle is built after the
    // second seeding, so building it must not draw either.
    const int second = nextRandom();
    seedRandom(31);
    Puzzle p = labelledPuzzle();
    alternate(p, {2, 1, kLeft}, {2, 3, kDown});
    EXPECT_EQ(nextRandom(), second);
}

// Each placing routine, for each candidate in its list, brings that facet to its target
// and changes inner facets only, in exactly two pairs or one three-cycle.
TEST(PlacingRoutines, EveryCandidateReachesTheTargetMovingOnlyInnerFacets) {
    struct Routine {
        const char* name;
        void (*place)(Puzzle&, int);
        Place target;
        std::vector<Place> candidates;
    };
    // Each list holds the places on other faces from which the routine must fetch a facet. The
    // front and left lists have no place on face 0.
    const std::vector<Routine> routines = {
        {"top", placeTopInner, {0, 4}, {{3, 7}, {5, 6}, {1, 6}, {2, 5}, {4, 7}}},
        {"front", placeFrontInner, {2, 7}, {{1, 5}, {4, 6}, {5, 4}, {3, 4}}},
        {"left", placeLeftInner, {1, 4}, {{2, 6}, {4, 4}, {3, 5}, {5, 5}}},
    };
    for (const Routine& r : routines)
        for (const Place& c : r.candidates)
            for (int seed : {1, 2, 3, 4, 5, 6}) {  // both parities of every draw
                Puzzle p = labelledPuzzle();
                const Puzzle before = p;
                seedRandom(seed);
                // The label is unique, so the routine can find only the facet at this candidate
                // place.
                r.place(p, label(c.face, c.position));
                const auto moved = movedColours(before, p);
                const std::string where = std::string(r.name) + " from " +
                                          std::to_string(c.face) + "." + std::to_string(c.position);
                EXPECT_EQ(p.game.facets[r.target.face][r.target.position].colour,
                          label(c.face, c.position)) << where;
                EXPECT_TRUE(onlyInnerFacets(moved)) << where;
                // Three changed places mean a three-cycle, four mean two swapped pairs.
                EXPECT_TRUE(moved.size() == 3 || moved.size() == 4) << where << " " << moved.size();
            }
}

TEST(PlacingRoutines, FacetAlreadyOnTargetPlaysNothing) {
    Puzzle p = labelledPuzzle();
    // The three targets are distinct, and no call makes a turn, so one puzzle serves all three.
    placeTopInner(p, label(0, 4));
    placeFrontInner(p, label(2, 7));
    placeLeftInner(p, label(1, 4));
    EXPECT_FALSE(p.game.history.undoList.hasMoves());
}

TEST(PlacingRoutines, TopRoutineDrawsOneNumberEvenWhenNothingIsToDo) {
    seedRandom(8);
    nextRandom();
    const int second = nextRandom();
    seedRandom(8);
    Puzzle p = labelledPuzzle();
    placeTopInner(p, label(0, 4));
    // The draw happens even when the facet is already in place. Skipping it would shift all later
    // draws and so change the turns of a seeded solve.
    EXPECT_EQ(nextRandom(), second);
}

TEST(PlacingRoutines, MissingColourPrintsTheTargetAndPlaysNothing) {
    struct Case {
        void (*place)(Puzzle&, int);
        const char* line;
    };
    for (const Case& c : {Case{placeTopInner, "Fix face 0 pos 4\n"},
                          Case{placeFrontInner, "Fix face 2 pos 7\n"},
                          Case{placeLeftInner, "Fix face 1 pos 4\n"}}) {
        Puzzle p = labelledPuzzle();
        testing::internal::CaptureStdout();
        // Labels end at 5 * 8 + 7 = 47, so no facet carries 99 and the search must come up empty.
        c.place(p, 99);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_FALSE(p.game.history.undoList.hasMoves());
    }
}

TEST(ThreeCycle, EachDirectionMovesExactlyTheThreeFacets) {
    // 1.7 carrying face 2's colour: 1.7 to 2.4, 2.4 to 0.6, 0.6 to 1.7.
    {
        Puzzle p = labelledPuzzle();
        // 1.7 now has the colour of corner 2.0, which stands for face 2, and this selects the
        // direction that carries it to 2.4. The copy below is taken afterwards, so the relabelling
        // does not count as a movement.
        p.game.facets[1][7].colour = label(2, 0);
        const Puzzle before = p;
        cycleInnerThree(p);
        EXPECT_EQ(p.game.history.undoList.count(), 8 * 2 + 6);
        EXPECT_EQ(movedColours(before, p).size(), 3u);
        EXPECT_EQ(p.game.facets[2][4].colour, label(2, 0));
        EXPECT_EQ(p.game.facets[0][6].colour, label(2, 4));
        EXPECT_EQ(p.game.facets[1][7].colour, label(0, 6));
    }
    // Otherwise: 0.6 to 2.4, 2.4 to 1.7, 1.7 to 0.6.
    {
        Puzzle p = labelledPuzzle();
        // All labels differ here, so 1.7 does not match face 2 and the cycle runs the other way,
        // at the same cost of 22 turns.
        const Puzzle before = p;
        cycleInnerThree(p);
        EXPECT_EQ(p.game.history.undoList.count(), 8 * 2 + 6);
        EXPECT_EQ(movedColours(before, p).size(), 3u);
        EXPECT_EQ(p.game.facets[2][4].colour, label(0, 6));
        EXPECT_EQ(p.game.facets[1][7].colour, label(2, 4));
        EXPECT_EQ(p.game.facets[0][6].colour, label(1, 7));
    }
}

TEST(ThreeCycle, StopsWhenTheCycleWouldNotHelp) {
    struct Case {
        Place facet, sameAs;
    };
    // 2.4 already right; 1.7 already right; 0.6 already right.
    for (const Case& c : {Case{{2, 4}, {2, 0}}, Case{{1, 7}, {1, 0}}, Case{{0, 6}, {0, 0}}}) {
        Puzzle p = labelledPuzzle();
        p.game.facets[c.facet.face][c.facet.position].colour = label(c.sameAs.face, c.sameAs.position);
        cycleInnerThree(p);
        EXPECT_FALSE(p.game.history.undoList.hasMoves()) << c.facet.face << "." << c.facet.position;
    }
}

TEST(PairSwap, WithoutSetUpsExchangesTheTwoPairs) {
    Puzzle p = labelledPuzzle();
    const Puzzle before = p;
    seedRandom(3);
    swapInnerPairs(p);
    // No label matches a corner of its face, so nothing needs protecting and the six turns of the
    // bare alternation are all that is played.
    EXPECT_EQ(p.game.history.undoList.count(), 6);
    EXPECT_EQ(movedColours(before, p).size(), 4u);
    EXPECT_EQ(p.game.facets[0][5].colour, label(2, 7));
    EXPECT_EQ(p.game.facets[0][7].colour, label(1, 4));
}

TEST(PairSwap, SetUpsAreUndoneAndOnlyFourInnerFacetsChange) {
    struct Case {
        Place facet, sameAs;
        int turns;
    };
    // The swap would carry off a facet that already matches, so other turns first move it out of
    // the way and are taken back afterwards. Two such turns and their undoing add 4, making 10; a
    // single one adds 2, making 8.
    const std::vector<Case> cases = {
        {{2, 7}, {2, 1}, 6 + 4},  // set-up A2
        {{0, 5}, {0, 1}, 6 + 2},  // set-up A1
        {{1, 4}, {1, 2}, 6 + 4},  // set-up B2
        {{0, 7}, {0, 3}, 6 + 2},  // set-up B1
    };
    for (const Case& c : cases) {
        Puzzle p = labelledPuzzle();
        p.game.facets[c.facet.face][c.facet.position].colour = label(c.sameAs.face, c.sameAs.position);
        const Puzzle before = p;
        // No seed is set before this call, so the checks must hold whichever turn the alternation
        // starts with.
        swapInnerPairs(p);
        const auto moved = movedColours(before, p);
        EXPECT_EQ(p.game.history.undoList.count(), c.turns);
        // Still four places, but the matching facet is not among them; the swap has taken in
        // another inner facet instead. A set-up left in place would show as moved corner facets.
        EXPECT_EQ(moved.size(), 4u);
        EXPECT_TRUE(onlyInnerFacets(moved));
        // The facet that already matched stays where it is.
        EXPECT_EQ(p.game.facets[c.facet.face][c.facet.position].colour,
                  before.game.facets[c.facet.face][c.facet.position].colour);
    }
}

}  // namespace
