// The stages on many scrambles: every solve ends solved, and the corner stages leave the
// corner facets as promised after stage 3 and after stage 6.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/random.h"
#include "solver/corner_stages.h"
#include "solver/inner_stages.h"
#include "solver/solver.h"
#include "tests/solver/scramble.h"

namespace {

// Seeds the shared generator just before the scramble. A solve called next carries on with the
// same sequence, so one seed fixes both the position and the solver's choices, and a reported seed
// is enough to repeat a failure.
Puzzle scrambled(int seed) {
    Puzzle p;
    p.settings.delay = 0;
    resetPuzzle(p);
    seedRandom(seed);
    scramblePuzzle(p);
    return p;
}

bool sameColour(const Puzzle& p, int f1, int q1, int f2, int q2) {
    return p.game.facets[f1][q1].colour == p.game.facets[f2][q2].colour;
}

std::vector<Move> turnsPlayed(const Puzzle& p) {
    std::vector<Move> moves;
    for (MoveRecord r : p.game.history.undoList.oldestFirst()) moves.push_back(r.unpack());
    return moves;
}

TEST(SolveScrambles, EveryScrambleEndsSolved) {
    for (int seed = 1; seed <= 4000; ++seed) {
        // The multiplier spreads the seeds out. The largest, 4000 * 7919 = 31676000, is well
        // inside an int.
        Puzzle p = scrambled(seed * 7919);
        solvePuzzle(p);
        ASSERT_TRUE(checkSolved(p)) << "seed " << seed * 7919;
    }
}

TEST(SolveScrambles, LongerMixedSequencesWithCubeTurnsEndSolved) {
    // Seeded once for all runs, and the solves draw from the same sequence. Run 700 can therefore
    // be repeated only by playing the runs before it too.
    seedRandom(2024);
    for (int run = 0; run < 1500; ++run) {
        Puzzle p;
        p.settings.delay = 0;
        resetPuzzle(p);
        // Gives 1 to 80 turns, so nearly solved positions occur as well as well mixed ones.
        const int turns = nextRandom() % 80 + 1;
        for (int i = 0; i < turns; ++i) {
            const int face = nextRandom() % 6, position = nextRandom() % 4;
            const auto direction = static_cast<Direction>(nextRandom() % 4);
            // About one move in five turns the whole cube, so the solver also starts from other
            // orientations.
            const Control control = nextRandom() % 5 == 0 ? kWholeCube : kPlainMove;
            movePuzzle(p, face, position, direction, control, kInstant);
        }
        solvePuzzle(p);
        ASSERT_TRUE(checkSolved(p)) << "run " << run;
    }
}

TEST(CornerStages, AfterStageThreeTheFourReferencePiecesAgree) {
    for (int seed = 1; seed <= 3000; ++seed) {
        Puzzle p = scrambled(seed * 104729);
        solveReferenceCorners(p);
        // The references are 0.2, 2.3 and 1.0, the three facets of the piece in slot 3. Two
        // further corner facets on each of faces 0, 2 and 1 must match them, which leaves one
        // corner of each face still free at this stage.
        EXPECT_TRUE(sameColour(p, 0, 1, 0, 2)) << seed;
        EXPECT_TRUE(sameColour(p, 2, 0, 2, 3)) << seed;
        EXPECT_TRUE(sameColour(p, 2, 2, 2, 3)) << seed;
        EXPECT_TRUE(sameColour(p, 1, 1, 1, 0)) << seed;
        EXPECT_TRUE(sameColour(p, 0, 3, 0, 2)) << seed;
        ASSERT_TRUE(sameColour(p, 1, 3, 1, 0)) << seed;
    }
}

TEST(CornerStages, AfterStageSixEveryFaceHasOneCornerColour) {
    for (int seed = 1; seed <= 3000; ++seed) {
        Puzzle p = scrambled(seed * 15485 + 3);
        solveCorners(p);
        for (int face = 0; face < kFaces; ++face)
            for (int q = 1; q < kQuadrants; ++q)
                ASSERT_TRUE(sameColour(p, face, q, face, 0)) << seed << " face " << face;
        // Six different colours, one per face.
        std::vector<bool> seen(kFaces, false);
        // Equal corners alone would also hold if two faces shared a colour. at() throws on a
        // colour outside 0 to 5 instead of writing past the vector.
        for (int face = 0; face < kFaces; ++face) seen.at(p.game.facets[face][0].colour) = true;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), kFaces);
    }
}

TEST(CornerStages, SolvedCornersPlayOnlyTheThreeCubeTurns) {
    Puzzle p;
    resetPuzzle(p);
    // Disturb inner facets only: the swap of 0.5/2.7 and 0.7/1.4.
    for (int i = 0; i < 3; ++i) {
        movePuzzle(p, 0, 1, kLeft, kPlainMove, kInstant);
        movePuzzle(p, 0, 3, kDown, kPlainMove, kInstant);
    }
    // Drops the six disturbing turns, so that turnsPlayed() returns the solver's turns alone.
    resetHistory(p, p.game.history.undoList, true);
    solveCorners(p);
    const std::vector<Move> expected = {{0, 0, kDown, kWholeCube}, {0, 0, kDown, kWholeCube}, {0, 0, kLeft, kWholeCube}};
    EXPECT_EQ(turnsPlayed(p), expected);
}

TEST(CornerStages, PieceForSlotSevenInSlotZeroTakesTheThreePlacingTurns) {
    int found = 0;
    for (int seed = 1; seed <= 2000 && found < 5; ++seed) {
        Puzzle p = scrambled(seed);
        // These colours come from the piece in slot 3 and are what slot 7 must show at 0.1 and
        // 2.0.
        const int a = p.game.facets[0][2].colour, b = p.game.facets[2][3].colour;
        // Slot 3 itself carries both colours, so the search has to pass over it. Only scrambles
        // with the wanted piece in slot 0 go on.
        if (findCorner(p, {a, b}, 2, 3) != 0) continue;
        ++found;
        // Kept from before the solve, to rebuild the position between placing and twisting, which
        // `p` no longer shows afterwards.
        Puzzle stage1 = p;
        solveReferenceCorners(p);
        const std::vector<Move> played = turnsPlayed(p);
        ASSERT_GE(played.size(), 3u);
        const std::vector<Move> placing = {{4, 1, kLeft, kPlainMove}, {4, 1, kUp, kPlainMove}, {2, 1, kUp, kPlainMove}};
        EXPECT_EQ(std::vector<Move>(played.begin(), played.begin() + 3), placing);
        for (const Move& m : placing) movePieces(stage1, m.face, m.position, m.direction, kPlainMove, kInstant);
        // The piece is in its slot now; if 0.1 does not show the reference colour it sits there
        // twisted, and four turns of face 3 must follow. The golden list for seed 1 opens like
        // this: 4130 4100 2100, then 3320 3210 3100 3030.
        const bool twisted = stage1.game.facets[0][1].colour != a;
        if (twisted) {
            ASSERT_GE(played.size(), 7u);
            for (std::size_t i = 3; i < 7; ++i) EXPECT_EQ(played[i].face, 3);
        }
    }
    // Makes sure the loop did not run out of seeds and pass with too few cases checked.
    EXPECT_EQ(found, 5);
}

TEST(CornerSearch, CountsColoursInTableOrderAndSkipsTheGivenSlot) {
    Puzzle p;
    resetPuzzle(p);
    // Solved: slot 3 is the only piece with colours 0, 2 and 1; slot 7 shares 0 and 2.
    EXPECT_EQ(findCorner(p, {0, 2, 1}, 3), 3);
    EXPECT_EQ(findCorner(p, {0, 2}, 2, 3), 7);
    // Slots 3 and 7 both carry the two colours; with nothing skipped the earlier one in the table
    // wins.
    EXPECT_EQ(findCorner(p, {0, 2}, 2), 3);
    EXPECT_EQ(findCorner(p, {6}, 1), kNoSlot);
}

TEST(InnerStages, SolvedPositionPlaysOnlyTheListedCubeTurns) {
    // The random draws may differ, but with nothing to repair they must not change which turns are
    // played.
    for (int seed : {1, 2, 3, 77, 12345}) {
        Puzzle p;
        resetPuzzle(p);
        seedRandom(seed);
        solveInnerFacets(p);
        const std::vector<Move> played = turnsPlayed(p);
        // Steps 1, 2, 3 and 5: three each; step 4: two; step 8: four attempts.
        ASSERT_EQ(played.size(), 3u * 4 + 2 + 4) << seed;
        for (const Move& m : played) EXPECT_EQ(m.control, 1);
        // Steps 1 to 3 turn about the axis through faces 0 and 4; step 4 turns the cube over.
        for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(played[i].face, 1) << i;
        EXPECT_EQ(played[9], (Move{0, 0, kDown, kWholeCube}));
        EXPECT_EQ(played[10], (Move{0, 0, kDown, kWholeCube}));
        EXPECT_TRUE(checkSolved(p));
    }
}

TEST(InnerStages, FullDriverOnAPositionWithSolvedCornersAndInnersPlaysTwentyOneCubeTurns) {
    Puzzle p;
    resetPuzzle(p);
    seedRandom(5);
    autoSolve(p);  // the command itself would do nothing here
    const std::vector<Move> played = turnsPlayed(p);
    // Three cube turns from the corner stages and 18 from the inner ones (3 * 4 + 2 + 4).
    EXPECT_EQ(played.size(), 21u);
    for (const Move& m : played) EXPECT_EQ(m.control, 1);
    EXPECT_EQ(p.game.cheat, 1);
}

}  // namespace
