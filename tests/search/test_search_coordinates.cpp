// The reduced position: colourings and coordinates convert both ways, the cube's orientation
// drops out, and the move tables agree with the engine's own turns.
#include <gtest/gtest.h>

#include <random>

#include "engine/turns.h"
#include "search/coordinates.h"
#include "tests/search/search_fixture.h"

using namespace search;

namespace {

// Draws each coordinate independently below its own size, so the tests take every combination of
// corner permutation, twist and orbit arrangements to be a valid position. Callers seed the
// generator with a constant, so a failing position comes back on the next run.
Coordinates randomCoordinates(std::mt19937& rng) {
    Coordinates c;
    c.cornerPerm = static_cast<std::uint16_t>(rng() % kCornerPerms);
    c.cornerTwist = static_cast<std::uint16_t>(rng() % kCornerTwists);
    for (auto& o : c.orbit) o = static_cast<std::uint16_t>(rng() % kOrbitArrangements);
    return c;
}

}  // namespace

TEST(SearchCoordinates, PermutationRanksRoundTrip) {
    // The limits are 6! = 720 and 7! = 5040. Stepping by 7 samples ranks 0, 7, ... up to 714 for
    // six values and up to 5033 for seven.
    for (int n : {6, 7})
        for (int rank = 0; rank < (n == 6 ? 720 : 5040); rank += 7) {
            int values[8];
            unrankPermutation(rank, n, values);
            EXPECT_EQ(rankPermutation(values, n), rank);
        }
}

TEST(SearchCoordinates, ExpandThenReduceGivesTheCoordinatesBack) {
    std::mt19937 rng(5);
    for (int i = 0; i < 2000; ++i) {
        const Coordinates c = randomCoordinates(rng);
        const auto r = reduce(expand(c));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->coords, c);
        // Coordinates carry no orientation, so expand must always produce the colouring as seen in
        // frame 0; the move table test below depends on this.
        EXPECT_EQ(r->frame, 0);
    }
}

TEST(SearchCoordinates, EveryOrientationOfTheSolvedCubeIsTheSolvedPosition) {
    Puzzle p = solvedPuzzle();
    for (int face = 0; face < 6; ++face)
        for (Direction direction : {kUp, kRight, kDown, kLeft}) {
            // The puzzle is not reset between turns, so each check starts from the orientation the
            // previous ones left.
            movePuzzle(p, face, 0, direction, kWholeCube, kInstant);
            const auto r = reduce(p.game.facets);
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->coords, solvedCoordinates());
        }
}

TEST(SearchCoordinates, MoveTablesAgreeWithTheEngineTurns) {
    const MoveTables& t = moveTables();
    std::mt19937 rng(9);
    for (int i = 0; i < 300; ++i) {
        const Coordinates c = randomCoordinates(rng);
        for (int m = 0; m < kHalfTurns; ++m) {
            // A fresh puzzle for each turn keeps the turns from accumulating: every m is tried on
            // the same position c.
            Puzzle p = solvedPuzzle();
            p.game.facets = expand(c);
            // The expanded colouring is in frame 0, so row 0 of turnInFrame names the engine turn
            // that matches reduced turn m.
            const CanonicalTurn game = geometry().turns[t.turnInFrame[0][m]];
            movePieces(p, game.face, game.position, game.direction, kPlainMove, kInstant);
            const auto r = reduce(p.game.facets);
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->coords, applyTurn(t, c, m));
            // A turn can leave the reduced cube in another frame. The coordinates drop that
            // change, so it is compared separately.
            EXPECT_EQ(r->frame, t.reframe[m]);
        }
    }
}

TEST(SearchCoordinates, ColouringsThatAreNoCubeAreRefused) {
    struct Case {
        const char* what;
        int face, position, colour;
    };
    // The last two cases use colours that exist, so a range check alone would not refuse them.
    const Case cases[] = {
        {"colour out of range", 2, 5, 6},
        {"negative colour", 0, 0, -1},
        {"corner facet of another colour", 0, 0, 1},
        {"inner facet duplicated in its orbit", 1, 4, 2},
    };
    for (const Case& c : cases) {
        // Starting from solved each time leaves one altered facet as the only reason for refusal.
        Puzzle p = solvedPuzzle();
        p.game.facets[c.face][c.position].colour = c.colour;
        EXPECT_FALSE(reduce(p.game.facets).has_value()) << c.what;
    }
}
