// Half turns, whole-cube moves and counted moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/random.h"
#include "engine/turns.h"
#include "tests/support/engine_fakes.h"

namespace {

// Gives each facet its own number, face * 8 + position, in place of its colour, so facet 3 of face
// 2 is 19. On a solved cube, moves between facets of one colour could not be seen.
Puzzle labelledPuzzle() {
    Puzzle p;
    p.game.facets = labelledFacets();
    return p;
}

}  // namespace

// The ten are four facets on each of the two faces that meet at the edge and one on each of the
// two faces at its ends. Repeating the same call must restore both places and rotations.
TEST(HalfTurn, EveryHalfTurnMovesTenFacetsAndIsItsOwnInverse) {
    for (int face = 0; face < 6; ++face)
        for (int position = 0; position < 4; ++position)
            for (Direction direction : {kUp, kRight, kDown, kLeft}) {
                Puzzle p = labelledPuzzle();
                const CubeFacets before = p.game.facets;
                movePieces(p, face, position, direction, kPlainMove, kInstant);
                EXPECT_EQ(countDifferences(before, p.game.facets), 10) << face << position << direction;
                movePieces(p, face, position, direction, kPlainMove, kInstant);
                EXPECT_EQ(p.game.facets, before) << face << position << direction;
            }
}

TEST(HalfTurn, WorkedExampleFaceZeroPositionZeroRight) {
    Puzzle p;
    resetPuzzle(p);
    movePieces(p, 0, 0, kRight, kPlainMove, kInstant);
    // Face 0 quadrants 3 and 0 swap with face 5 quadrants 1 and 2, turned twice.
    const std::array<std::pair<int, int>, 4> pairs = {{{3, 1}, {0, 2}, {7, 5}, {4, 6}}};
    for (auto [top, back] : pairs) {
        EXPECT_EQ(p.game.facets[5][back], (Facet{0, 2})) << "5." << back;
        EXPECT_EQ(p.game.facets[0][top], (Facet{5, 2})) << "0." << top;
    }
    // The two end facets trade places, one ending at rotation 3 and the other at 1. Those add up
    // to 4 quarter turns, a full circle, which is why a second identical half turn brings them
    // back; the swapped pairs above do the same with 2 and 2.
    EXPECT_EQ(p.game.facets[1][3], (Facet{3, 3}));
    EXPECT_EQ(p.game.facets[3][0], (Facet{1, 1}));
    Puzzle solved;
    resetPuzzle(solved);
    EXPECT_EQ(countDifferences(solved.game.facets, p.game.facets), 10);
}

// An edge lies between two quadrants, so it can be named from either one with opposite directions:
// quadrant 0 upwards and quadrant 1 downwards are the same turn. Callers may use either form and
// must get equal cubes, rotations included.
TEST(HalfTurn, DirectionsThatPickTheSameEdgeGiveTheSameTurn) {
    struct Pair { int pos1; Direction dir1; int pos2; Direction dir2; };
    for (const Pair& c : {Pair{0, kUp, 1, kDown}, Pair{0, kDown, 1, kUp}, Pair{3, kDown, 2, kUp}, Pair{1, kRight, 2, kLeft}}) {
        Puzzle a = labelledPuzzle(), b = labelledPuzzle();
        movePieces(a, 0, c.pos1, c.dir1, kPlainMove, kInstant);
        movePieces(b, 0, c.pos2, c.dir2, kPlainMove, kInstant);
        EXPECT_EQ(a.game.facets, b.game.facets);
    }
    // (0, 0, 0) turns about edge 1 of face 0, shared with face 3.
    Puzzle p = labelledPuzzle();
    movePieces(p, 0, 0, kUp, kPlainMove, kInstant);
    // Label 1 is facet 1 of face 0, which has landed on position 0 of face 3.
    EXPECT_EQ(p.game.facets[3][0].colour, 0 * 8 + 1);
}

TEST(WholeCube, FaceZeroUpMovesTheRingAndTurnsTheAxisFaces) {
    // A whole-cube move can be asked for in two ways: by the control value, or by a direction of 4
    // with a plain control. Both must give the same result.
    for (auto [direction, control] : {std::pair{kUp, kWholeCube}, std::pair{static_cast<Direction>(4), kPlainMove}}) {
        Puzzle p = labelledPuzzle();
        const CubeFacets before = p.game.facets;
        movePieces(p, 0, 3, direction, control, kInstant);
        EXPECT_EQ(p.game.facets[0], before[2]);
        EXPECT_EQ(p.game.facets[5], before[0]);
        EXPECT_EQ(p.game.facets[4], before[5]);
        EXPECT_EQ(p.game.facets[2], before[4]);
        // Faces 3 and 1 stay where they are and turn about the axis. They lie opposite each other,
        // so one motion of the cube looks clockwise on one and counterclockwise on the other. The
        // four other faces pass on whole, in the ring 2 to 0 to 5 to 4 to 2.
        Puzzle turned = labelledPuzzle();
        rotateFace(turned, 3, kClockwise);
        rotateFace(turned, 1, kCounterclockwise);
        EXPECT_EQ(p.game.facets[3], turned.game.facets[3]);
        EXPECT_EQ(p.game.facets[1], turned.game.facets[1]);
    }
}

TEST(WholeCube, EveryCubeMoveIsUndoneByTheOppositeOne) {
    for (int face = 0; face < 6; ++face)
        for (int direction = 0; direction < 4; ++direction) {
            Puzzle p = labelledPuzzle();
            const CubeFacets before = p.game.facets;
            movePieces(p, face, 0, static_cast<Direction>(direction), kWholeCube, kInstant);
            // Guards the check below, which would also hold if neither move did anything.
            EXPECT_NE(p.game.facets, before);
            // Adding 2 modulo 4 gives the opposite direction: 1 becomes 3, and 3 becomes 5 % 4 =
            // 1.
            movePieces(p, face, 0, static_cast<Direction>((direction + 2) % 4), kWholeCube, kInstant);
            EXPECT_EQ(p.game.facets, before) << face << "," << direction;
        }
}

TEST(RotateFace, ClockwiseMovesEachQuadrantOnAndAddsOne) {
    Puzzle p = labelledPuzzle();
    rotateFace(p, 2, kClockwise);
    for (int i = 0; i < 4; ++i) {
        // Labels 16 to 19 are the corners of face 2 and 20 to 23 its inner facets. Each group
        // moves in its own ring, so corner 3 goes to position 0 and inner facet 7 to position 4.
        // The added quarter turn shows that rotation moves along with place.
        EXPECT_EQ(p.game.facets[2][(i + 1) % 4], (Facet{16 + i, 1}));
        EXPECT_EQ(p.game.facets[2][4 + (i + 1) % 4], (Facet{16 + 4 + i, 1}));
    }
    rotateFace(p, 2, kCounterclockwise);
    EXPECT_EQ(p.game.facets, labelledFacets());
}

TEST(Turns, ColoursStayAPermutationOverLongRandomSequences) {
    Puzzle p;
    resetPuzzle(p);
    // A fixed seed makes a failure repeatable, and the four draws are taken in every round, before
    // any is skipped, so the skips do not shift the sequence.
    seedRandom(12345);
    for (int i = 0; i < 20000; ++i) {
        const int face = nextRandom() % 6, position = nextRandom() % 4, direction = nextRandom() % 12;
        const int control = nextRandom() % 3;
        // Leaves directions 0 to 3, 5 and 7, combined with controls 0 to 2.
        if (direction == 4 || direction == 6 || direction >= 8) continue;
        movePieces(p, face, position, static_cast<Direction>(direction), static_cast<Control>(control), kInstant);
    }
    std::array<int, 6> counts{};
    for (const auto& face : p.game.facets)
        for (const Facet& f : face) {
            ASSERT_GE(f.colour, 0);
            ASSERT_LT(f.colour, 6);
            ASSERT_GE(f.rotation, 0);
            ASSERT_LT(f.rotation, 4);
            // The range checks above must come first and must stop the test, since the colour is
            // used as an index here. The totals then show that no facet was lost or copied: six
            // colours of eight make the 48.
            ++counts[f.colour];
        }
    EXPECT_EQ(counts, (std::array<int, 6>{8, 8, 8, 8, 8, 8}));
}

TEST(Turns, HalfTurnRedrawsEachMovedFacetOnce) {
    EngineFixture fx;
    movePieces(fx.puzzle, 0, 0, kRight, kPlainMove, kInstant);
    auto drawn = fx.view.drawn;
    // The order of drawing is not part of the promise. A facet drawn twice would still show, as an
    // extra entry after sorting.
    std::sort(drawn.begin(), drawn.end());
    const std::vector<std::pair<int, int>> expected = {
        {0, 0}, {0, 3}, {0, 4}, {0, 7}, {1, 3}, {3, 0}, {5, 1}, {5, 2}, {5, 5}, {5, 6}};
    EXPECT_EQ(drawn, expected);
}

// movePuzzle is movePieces with the bookkeeping of a player's move around it: one Moved event, a
// sound, an undo entry, and an end to the current selection.
TEST(MovePuzzle, CountsSoundsAndRecords) {
    EngineFixture fx;
    Puzzle& p = fx.puzzle;
    // A move waiting to be redone, which a new move has to discard, as it would no longer fit the
    // cube it was undone from.
    p.game.history.redoList.push({1, 1, kRight, kPlainMove});
    p.ui.currentFace = 2;
    p.settings.sound = 1;
    ASSERT_TRUE(movePuzzle(p, 0, 0, kRight, kTabMove, kAnimated));
    EXPECT_EQ(fx.events.events, std::vector<PuzzleEvent>{PuzzleEvent::Moved});
    EXPECT_EQ(fx.sound.played, std::vector<std::string>{"move"});
    // Stops the test unless there is an entry, because front on an empty list is undefined. The
    // entry keeps the tab control as given and not just the facets turned.
    ASSERT_EQ(p.game.history.undoList.count(), 1);
    EXPECT_EQ(p.game.history.undoList.newestFirst().front().unpack(), (Move{0, 0, kRight, kTabMove}));
    EXPECT_FALSE(p.game.history.redoList.hasMoves());
    EXPECT_EQ(p.ui.currentFace, -1);
    EXPECT_EQ(p.ui.currentPosition, -1);
}

TEST(MovePuzzle, SoundOffStillCountsAndRecords) {
    EngineFixture fx;
    fx.puzzle.settings.sound = 0;
    movePuzzle(fx.puzzle, 2, 1, kUp, kPlainMove, kAnimated);
    EXPECT_TRUE(fx.sound.played.empty());
    EXPECT_EQ(fx.events.events.size(), 1u);
    EXPECT_EQ(fx.puzzle.game.history.undoList.count(), 1);
}

TEST(MovePuzzle, AnimatesOnlyOnTheGlRendererAndNotForInstantMoves) {
    EngineFixture fx;
    fx.puzzle.settings.renderer = Renderer::SolidModel;
    movePuzzle(fx.puzzle, 2, 1, kUp, kPlainMove, kAnimated);
    EXPECT_EQ(fx.view.animations, 1);
    movePuzzle(fx.puzzle, 2, 1, kUp, kPlainMove, kInstant);
    // The count stays at 1, so the instant move started no animation. It redraws the whole scene
    // once instead, and the animated move before it adds no such redraw of its own.
    EXPECT_EQ(fx.view.animations, 1);
    EXPECT_EQ(fx.view.allFacetsDrawn, 1);
}

TEST(MovePuzzle, RejectsMovesTheTurnCodeCannotMake) {
    struct Case { int face, position, direction, control; bool valid; };
    // Position 9 passes with control 1 or direction 5 but position 4 fails with direction 1 and
    // control 0: the limit of four quadrants holds for half turns only, as a whole-cube move does
    // not depend on the quadrant. Face, direction and control are checked in their own right, with
    // 11 the last direction and 2 the last control accepted.
    const Case cases[] = {
        {0, 0, 0, 0, true},   {5, 3, 11, 2, true}, {6, 0, 0, 0, false},  {-1, 0, 0, 0, false},
        {0, 4, 1, 0, false},  {0, -1, 1, 0, false}, {0, 9, 1, 1, true},   {0, 9, 5, 0, true},
        {0, 0, 12, 0, false}, {0, 0, -1, 0, false}, {0, 0, 0, 3, false},  {0, 0, 0, -1, false},
        {0, 4, 2, 2, false},
    };
    for (const Case& c : cases) {
        EngineFixture fx;
        EXPECT_EQ(movePuzzle(fx.puzzle, c.face, c.position, static_cast<Direction>(c.direction),
                             static_cast<Control>(c.control), kInstant),
                  c.valid)
            << c.face << " " << c.position << " " << c.direction << " " << c.control;
        // A refused move has to leave no trace: neither an event that would count it nor an undo
        // entry that could be replayed later.
        if (!c.valid) {
            EXPECT_TRUE(fx.events.events.empty());
            EXPECT_FALSE(fx.puzzle.game.history.undoList.hasMoves());
        }
    }
}
