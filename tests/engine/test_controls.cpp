/*
 * Drives the puzzle's input layer the way a front end does, with presses, releases, keys and
 * commands, and checks the facets, the move history and the events sent. The fixture wires one
 * Puzzle to recording fakes for events, sound and view, so a test acts on the puzzle and then
 * compares the logs exactly. Expected positions come from making the same move on a separate
 * solved puzzle. Many tests loop over a table and reset the puzzle and logs for each row, since
 * both otherwise carry over from the row before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/controls.h"
#include "engine/geometry.h"
#include "engine/random.h"
#include "engine/turns.h"
#include "tests/support/engine_fakes.h"

namespace {

// Point (x, y) lies on face x, quadrant y. Directions map unchanged unless declined.
class PointView final : public GridPickingView {
public:
    // Kept in drawing order, so front() is the first facet drawn since the last clear.
    std::vector<std::tuple<int, int, bool>> corners;  // (face, quadrant, highlighted)
    int allFacetsDrawn = 0;
    int resized = 0;
    bool declineDirections = false;
    // Held as a plain int so that a test can also hand back a number that names no direction, such
    // as 42.
    std::optional<int> mappedDirection;  // what the screen direction becomes, when set

    // The mapped direction is written even when the view declines, so a caller has to go by the
    // return value.
    bool mapScreenDirection(Puzzle&, int, int& direction) override {
        if (mappedDirection) direction = *mappedDirection;
        return !declineDirections;
    }
    void drawCornerFacet(Puzzle&, int face, int quadrant, bool highlight) override {
        corners.emplace_back(face, quadrant, highlight);
    }
    void drawAllFacets(Puzzle&) override { ++allFacetsDrawn; }
    void resizeView(Puzzle&) override { ++resized; }
};

struct ControlsTest : ::testing::Test {
    Puzzle p;
    RecordingEvents events;
    RecordingSound sound;
    PointView view;

    // The fakes are attached before the reset, and several tests compare the event log without
    // clearing it first. The reset here must therefore send no event. Practice mode is on because
    // a solved puzzle refuses plain moves without it.
    void SetUp() override {
        applyDefaultSettings(p.settings);
        p.settings.renderer = Renderer::FlatNet;
        p.settings.practice = 1;
        p.seams.events = &events;
        p.seams.soundSink = &sound;
        p.seams.views = &view;
        resetPuzzle(p);
    }

    // Press and release get the same modifiers. The press leaves the selected facet in p.ui and
    // the release reads it from there, so the order matters.
    void drag(int fromFace, int fromQuadrant, int toFace, int toQuadrant, bool control = false,
              bool tab = false) {
        selectPiece(p, fromFace, fromQuadrant, control, tab);
        releasePiece(p, toFace, toQuadrant, control, tab);
    }

    // Unpacks the undo list from first to last move; the list is empty after a reset.
    std::vector<Move> recorded() const {
        std::vector<Move> moves;
        for (const MoveRecord& r : p.game.history.undoList.oldestFirst()) moves.push_back(r.unpack());
        return moves;
    }

    // The facets after making `m` on a copy of the solved puzzle.
    static CubeFacets solvedAfter(const Move& m) {
        // This puzzle has none of the fixture's fakes attached, so making the reference move adds
        // nothing to the logs a test is about to compare.
        Puzzle q;
        resetPuzzle(q);
        movePieces(q, m, kInstant);
        return q.game.facets;
    }

    bool highlighted() const {
        for (const auto& c : view.corners)
            if (std::get<2>(c)) return true;
        return false;
    }
};

using Events = std::vector<PuzzleEvent>;

// The codes a key or the wheel may ask for: the four edges, the two turns and the four
// diagonals; 4 and 6 (and anything outside 0..11) name no direction.
TEST(Directions, TheTenCodesAKeyMayAskFor) {
    const std::vector<std::pair<int, bool>> codes = {
        {-1, false}, {0, true}, {1, true}, {2, true}, {3, true}, {4, false}, {5, true}, {6, false},
        {7, true}, {8, true}, {9, true}, {10, true}, {11, true}, {12, false}, {100, false}};
    for (auto [code, named] : codes) EXPECT_EQ(isDirection(code), named) << code;
    EXPECT_EQ(kDirections.size(), 10u);
    // Sorted order puts equal codes side by side, so the adjacent_find below is enough to rule out
    // any duplicate. With the size of ten, this matches the ten codes marked true in the table.
    EXPECT_TRUE(std::is_sorted(kDirections.begin(), kDirections.end()));
    EXPECT_EQ(std::adjacent_find(kDirections.begin(), kDirections.end()), kDirections.end());
}

// The named arithmetic on directions: edge numbers wrap onto kUp..kLeft, an edge direction's
// opposite, and the axis-turn codes 4..7 a whole-cube move along an edge direction carries.
TEST(Directions, EdgeArithmeticKeepsTheCodes) {
    // Quarter turns count modulo 4, so 4 gives kUp again and 7 gives kLeft. The axis turn is the
    // edge code plus 4: kRight is 1 and becomes 5.
    struct Case { int quarterTurns; Direction edge, opposite; int axisTurn; };
    const Case cases[] = {
        {0, kUp, kDown, 4}, {1, kRight, kLeft, 5}, {2, kDown, kUp, 6}, {3, kLeft, kRight, 7},
        {4, kUp, kDown, 4}, {7, kLeft, kRight, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(edgeDirection(c.quarterTurns), c.edge) << c.quarterTurns;
        EXPECT_EQ(oppositeDirection(c.edge), c.opposite) << c.quarterTurns;
        EXPECT_EQ(axisTurnDirection(c.edge), c.axisTurn) << c.quarterTurns;
        EXPECT_EQ(reverseDirection(c.edge), c.opposite) << c.quarterTurns;
    }
    EXPECT_EQ(axisTurnDirection(kRight), kClockwise);
    EXPECT_EQ(axisTurnDirection(kLeft), kCounterclockwise);
}

TEST_F(ControlsTest, SolvedPuzzleOutsidePracticeRefusesPlainMoves) {
    // With practice off, a plain move is refused while the puzzle is solved. For a drag the
    // refusal is reported once, for press and release together, and the selection is dropped
    // afterwards.
    p.settings.practice = 0;
    selectPiece(p, 2, 0, false, false);
    EXPECT_FALSE(highlighted());
    EXPECT_EQ(p.ui.currentFace, 2);  // kept, so the release can report the refusal
    releasePiece(p, 2, 1, false, false);
    EXPECT_EQ(events.events, Events{PuzzleEvent::IllegalMove});
    EXPECT_EQ(p.ui.currentFace, -1);
    EXPECT_TRUE(checkSolved(p));
    EXPECT_FALSE(p.game.history.undoList.hasMoves());

    events.events.clear();
    // A key has no press and release, so the same refusal comes from the single call.
    movePuzzleInput(p, 2, 0, kDown, false, false);
    EXPECT_EQ(events.events, Events{PuzzleEvent::IllegalMove});
    EXPECT_FALSE(p.game.history.undoList.hasMoves());
}

// One drag from a pressed facet to a released one, on a solved puzzle in practice mode.
struct DragCase {
    int pressFace, pressQuadrant, releaseFace, releaseQuadrant;
    std::optional<Move> move;  // the move made; none when nothing moves
    bool illegal;              // PuzzleEvent::IllegalMove sent
};

// A row has one of three outcomes: a move with a Moved event, a refusal with IllegalMove, or
// nothing at all, as when the release is on the pressed facet or off the cube. When a move is
// given, the illegal flag is not looked at.
TEST_F(ControlsTest, DragTable) {
    // On one face the drag's own direction is recorded at the pressed quadrant: 0 to 1 is kDown, 1
    // to 2 kLeft, 2 to 3 kUp, 3 to 0 kRight. Across two faces the move is recorded on the face of
    // the release, and its position need not be the released quadrant: from 0.2, releasing on 1.0
    // or on 1.3 both give position 0 with kDown.
    const DragCase cases[] = {
        // Same face: to a neighbouring quadrant.
        {2, 0, 2, 1, Move{2, 0, kDown, kPlainMove}, false},
        {2, 0, 2, 3, Move{2, 0, kLeft, kPlainMove}, false},
        {2, 1, 2, 2, Move{2, 1, kLeft, kPlainMove}, false},
        {2, 1, 2, 0, Move{2, 1, kUp, kPlainMove}, false},
        {2, 2, 2, 3, Move{2, 2, kUp, kPlainMove}, false},
        {2, 2, 2, 1, Move{2, 2, kRight, kPlainMove}, false},
        {4, 3, 4, 0, Move{4, 3, kRight, kPlainMove}, false},
        {5, 3, 5, 2, Move{5, 3, kDown, kPlainMove}, false},
        // Same face: the quadrant itself, the opposite one.
        {2, 0, 2, 0, std::nullopt, false},
        {2, 0, 2, 2, std::nullopt, true},
        {1, 3, 1, 1, std::nullopt, true},
        // Adjacent face, the corner touching it: the turn about the corner's other edge.
        {0, 2, 1, 0, Move{1, 0, kDown, kPlainMove}, false},
        {0, 2, 1, 3, Move{1, 0, kDown, kPlainMove}, false},
        {2, 0, 0, 2, Move{0, 1, kUp, kPlainMove}, false},
        {3, 0, 5, 1, Move{5, 1, kLeft, kPlainMove}, false},
        // Adjacent face the pressed corner does not touch; faces not adjacent.
        {0, 0, 1, 0, std::nullopt, true},
        {0, 1, 4, 0, std::nullopt, true},
        {2, 3, 5, 0, std::nullopt, true},
        // Released off the cube.
        {2, 0, -1, 0, std::nullopt, false},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pressFace << "." << c.pressQuadrant << " -> "
                                          << c.releaseFace << "." << c.releaseQuadrant);
        // Back to solved for each row, because solvedAfter starts from a solved puzzle and
        // checkSolved must hold where nothing moves. The logs are cleared after it so that they
        // cover the drag alone.
        resetPuzzle(p);
        events.events.clear();
        view.corners.clear();
        drag(c.pressFace, c.pressQuadrant, c.releaseFace, c.releaseQuadrant);

        // Even a drag that ends in a refusal has first highlighted the pressed facet, since the
        // press can't know where the release will be.
        EXPECT_EQ(view.corners.front(), std::make_tuple(c.pressFace, c.pressQuadrant, true));
        EXPECT_EQ(p.ui.currentFace, -1);
        if (c.move) {
            EXPECT_EQ(recorded(), std::vector<Move>{*c.move});
            // The record and the facets are checked separately: a move could be recorded correctly
            // and still turn the wrong pieces.
            EXPECT_EQ(p.game.facets, solvedAfter(*c.move));
            EXPECT_EQ(events.events, Events{PuzzleEvent::Moved});
        } else {
            EXPECT_TRUE(recorded().empty());
            EXPECT_TRUE(checkSolved(p));
            EXPECT_EQ(events.events, c.illegal ? Events{PuzzleEvent::IllegalMove} : Events{});
        }
    }
}

TEST_F(ControlsTest, PlainDragThatSolvesReportsIt) {
    p.settings.practice = 0;
    // Goes below the input layer, so it sends no event and records no move. It leaves the puzzle
    // unsolved, which is why the plain drag is accepted with practice off. The drag makes the same
    // half turn again and so solves it.
    movePieces(p, 2, 0, kDown, kPlainMove, kInstant);
    drag(2, 0, 2, 1);
    EXPECT_TRUE(checkSolved(p));
    EXPECT_EQ(events.events, (Events{PuzzleEvent::Moved, PuzzleEvent::Solved}));
}

TEST_F(ControlsTest, ModifierDragsMoveASolvedPuzzleAndSkipTheSolvedTest) {
    p.settings.practice = 0;
    // Practice is off and the puzzle is solved, so a plain drag would be refused here; the
    // modifier lets it through, and the press already highlights.
    drag(2, 0, 2, 1, /*control=*/true);
    EXPECT_TRUE(highlighted());
    EXPECT_EQ(recorded(), std::vector<Move>{(Move{2, 0, kDown, kWholeCube})});
    EXPECT_TRUE(checkSolved(p));  // a whole-cube move keeps it solved
    // Moved stands alone although the puzzle is solved, which shows that the solved test is
    // skipped rather than failed.
    EXPECT_EQ(events.events, Events{PuzzleEvent::Moved});

    resetPuzzle(p);
    events.events.clear();
    drag(2, 0, 2, 1, /*control=*/true, /*tab=*/true);  // Tab wins over Control
    EXPECT_EQ(recorded(), std::vector<Move>{(Move{2, 0, kDown, kTabMove})});
    EXPECT_FALSE(checkSolved(p));
    EXPECT_EQ(events.events, Events{PuzzleEvent::Moved});
}

TEST_F(ControlsTest, PressOffTheCubeSelectsNothingAndReleaseDoesNothing) {
    // A selection left over from before. The press off the cube must clear it, or the release
    // below would complete a drag from 3.1.
    p.ui.currentFace = 3;
    p.ui.currentPosition = 1;
    selectPiece(p, -1, 0, false, false);
    EXPECT_EQ(p.ui.currentFace, -1);
    releasePiece(p, 2, 1, false, false);
    EXPECT_TRUE(events.events.empty());
    EXPECT_TRUE(view.corners.empty());
}

TEST_F(ControlsTest, GlRendererRedrawsTheSceneForTheSelection) {
    p.settings.renderer = Renderer::SolidModel;
    // With this renderer a change of selection redraws the scene as a whole, once for the press
    // and once for the release, so the counter rises even though nothing moves.
    selectPiece(p, 2, 0, false, false);
    EXPECT_EQ(view.allFacetsDrawn, 1);
    releasePiece(p, 2, 0, false, false);  // back on the pressed facet: nothing moves
    EXPECT_EQ(view.allFacetsDrawn, 2);
    EXPECT_EQ(p.ui.currentFace, -1);
    EXPECT_TRUE(events.events.empty());
}

TEST_F(ControlsTest, PickingOutsideTheCubeNumberingIsIgnored) {
    // Faces run from 0 to 5 and quadrants from 0 to 3. A number outside either range is dropped
    // without an IllegalMove, so the front end may pass on whatever its picking returned.
    selectPiece(p, 6, 0, false, false);
    EXPECT_EQ(p.ui.currentFace, -1);
    selectPiece(p, 2, 4, false, false);
    EXPECT_EQ(p.ui.currentFace, -1);
    movePuzzleInput(p, 7, 0, kUp, false, false);
    // Control is held here so that the whole-cube path is checked for a bad quadrant as well.
    movePuzzleInput(p, 2, -1, kUp, true, false);
    EXPECT_TRUE(events.events.empty());
    EXPECT_TRUE(recorded().empty());
}

TEST_F(ControlsTest, KeypadPlainMoveAndSolvedTest) {
    movePuzzleInput(p, 2, 0, kDown, false, false);
    EXPECT_EQ(recorded(), std::vector<Move>{(Move{2, 0, kDown, kPlainMove})});
    EXPECT_EQ(events.events, Events{PuzzleEvent::Moved});

    events.events.clear();
    movePuzzleInput(p, 2, 1, kUp, false, false);  // same edge: undoes it
    EXPECT_TRUE(checkSolved(p));
    // A plain key move is followed by the solved test even in practice mode, and Moved comes
    // before Solved.
    EXPECT_EQ(events.events, (Events{PuzzleEvent::Moved, PuzzleEvent::Solved}));
}

TEST_F(ControlsTest, KeypadWithTabRecordsControlTwoWithoutSolvedTest) {
    // Leaves the cube one half turn from solved without adding to the history, so the key's own
    // move is the single record expected below.
    movePieces(p, 2, 0, kDown, kPlainMove, kInstant);
    movePuzzleInput(p, 2, 0, kDown, false, /*tab=*/true);
    EXPECT_TRUE(checkSolved(p));
    EXPECT_EQ(recorded(), std::vector<Move>{(Move{2, 0, kDown, kTabMove})});
    // The key solves the puzzle, yet no Solved is sent, because a Tab move skips that test just as
    // a Tab drag does.
    EXPECT_EQ(events.events, Events{PuzzleEvent::Moved});
}

TEST_F(ControlsTest, KeypadWithControlTurnsTheWholeCube) {
    p.settings.practice = 0;  // Control moves are allowed on a solved puzzle
    // The pointed facet and the direction are recorded as given, with only the kind of move set to
    // whole cube.
    movePuzzleInput(p, 2, 3, kLeft, true, false);
    EXPECT_EQ(recorded(), std::vector<Move>{(Move{2, 3, kLeft, kWholeCube})});
    EXPECT_TRUE(checkSolved(p));
    EXPECT_EQ(events.events, Events{PuzzleEvent::Moved});
}

TEST_F(ControlsTest, ClockwiseNeedsControlAndTurnsAboutThePointedFace) {
    for (int face = 0; face < kFaces; ++face) {
        SCOPED_TRACE(face);
        resetPuzzle(p);
        events.events.clear();
        // Without Control the two turn codes are ignored in silence, not reported as illegal.
        movePuzzleInput(p, face, 1, kClockwise, false, false);
        movePuzzleInput(p, face, 1, kCounterclockwise, false, false);
        EXPECT_TRUE(events.events.empty());
        EXPECT_TRUE(recorded().empty());

        // A turn about the pointed face is recorded as a whole-cube move on the face named by this
        // table, with the pointed quadrant kept as its position.
        const FaceDirection axis = faceAxisTurn[face];
        movePuzzleInput(p, face, 1, kClockwise, true, false);
        movePuzzleInput(p, face, 1, kCounterclockwise, true, false);
        // Clockwise adds 4 to the table's edge direction, and counterclockwise first takes the
        // opposite edge. An edge of 1 gives 5 and 7, while an edge of 3 gives 7 and (3 + 2) % 4 +
        // 4 = 5.
        const std::vector<Move> expected = {
            Move{axis.face, 1, static_cast<Direction>(axis.direction + 4), kWholeCube},
            Move{axis.face, 1, static_cast<Direction>((axis.direction + 2) % 4 + 4), kWholeCube},
        };
        EXPECT_EQ(recorded(), expected);
        EXPECT_TRUE(checkSolved(p));
    }
}

TEST_F(ControlsTest, ClockwiseWithControlKeepsTheFaceInPlace) {
    // The pointed face stays where it is and turns a quarter clockwise.
    for (int face = 0; face < kFaces; ++face) {
        SCOPED_TRACE(face);
        p.game.facets = labelledFacets();
        // A copy, since the move below rewrites the facets it is compared with.
        const FaceFacets before = p.game.facets[face];
        movePuzzleInput(p, face, 0, kClockwise, true, false);
        // A face holds its facets as two groups of four, 0..3 and 4..7, and each group steps round
        // by itself. For q = 3 the facet at 3 goes to 0 and the one at 7 goes to 4.
        for (int q = 0; q < kQuadrants; ++q) {
            EXPECT_EQ(p.game.facets[face][(q + 1) % 4].colour, before[q].colour);
            EXPECT_EQ(p.game.facets[face][4 + (q + 1) % 4].colour, before[4 + q].colour);
        }
    }
}

TEST_F(ControlsTest, DiagonalsOnlyAlongTheCornerCut) {
    for (int face = 0; face < kFaces; ++face) {
        for (int quadrant = 0; quadrant < kQuadrants; ++quadrant) {
            for (int direction = kUpperRight; direction <= kUpperLeft; ++direction) {
                SCOPED_TRACE(::testing::Message() << face << "." << quadrant << " dir " << direction);
                resetPuzzle(p);
                events.events.clear();
                movePuzzleInput(p, face, quadrant, static_cast<Direction>(direction), false, false);
                // A diagonal fits a quadrant when their sum is odd. The four diagonals are 8 to
                // 11, so quadrant 0 takes 9 and 11 and quadrant 1 takes 8 and 10. One that doesn't
                // fit is dropped without an event.
                if ((quadrant + direction) % 2 == 0) {
                    EXPECT_TRUE(recorded().empty());
                    EXPECT_TRUE(events.events.empty());
                    continue;
                }
                // The last index picks between the two diagonals that fit: codes 8 and 9 give 0,
                // and 10 and 11 give 1. For quadrant 0 that is 9 to entry 0 and 11 to entry 1.
                const TurnRef t = diagonalTurn[face][quadrant][(direction / 2) % 2];
                const Move expected{t.face, t.position, static_cast<Direction>(t.direction), kPlainMove};
                EXPECT_EQ(recorded(), std::vector<Move>{expected});
                EXPECT_LE(expected.direction, kLeft);  // recorded as a half turn
                EXPECT_EQ(p.game.facets, solvedAfter(expected));
                // The starting position stays as the reset left it while moves are made, so the
                // difference is the effect of this one half turn: ten facets.
                EXPECT_EQ(countDifferences(p.game.facets, p.game.history.startingPosition), 10);
            }
        }
    }
}

TEST_F(ControlsTest, DiagonalWithControlIsIgnored) {
    // No event at all, not even IllegalMove: the combination has no meaning, so it is treated like
    // a key that was not for the puzzle.
    movePuzzleInput(p, 2, 0, kLowerRight, true, false);
    EXPECT_TRUE(recorded().empty());
    EXPECT_TRUE(events.events.empty());
}

TEST_F(ControlsTest, KeyIsMappedByTheRendererOrIgnored) {
    view.mappedDirection = kRight;  // the renderer sees "up" on screen as the face's "right"
    movePuzzleInput(p, 2, 0, kUp, false, false);
    // The history holds the mapped direction, not the key that was pressed, so undoing a move
    // doesn't depend on how the view was turned at the time.
    EXPECT_EQ(recorded(), std::vector<Move>{(Move{2, 0, kRight, kPlainMove})});

    resetPuzzle(p);
    events.events.clear();
    view.declineDirections = true;
    movePuzzleInput(p, 2, 0, kUp, false, false);
    // The view must accept again for the next call, so that the number 42 itself is what gets it
    // ignored.
    view.declineDirections = false;
    view.mappedDirection = 42;  // nonsense from a renderer never reaches a turn
    movePuzzleInput(p, 2, 0, kUp, true, false);
    // Mapping is back to normal here, which leaves the unknown renderer as the reason the next key
    // does nothing.
    view.mappedDirection.reset();
    p.settings.renderer = rendererFromNumber(5);  // no renderer answers for this value
    movePuzzleInput(p, 2, 0, kUp, false, false);
    movePuzzleInput(p, -1, 0, kUp, false, false);
    EXPECT_TRUE(recorded().empty());
    EXPECT_TRUE(events.events.empty());
}

TEST_F(ControlsTest, RandomizeMakesTwentyFourOrTwentyFiveMovesAndStartsAfresh) {
    p.settings.sound = 1;
    std::vector<int> counts;
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        // randomizePuzzle draws its move count first, as the draw modulo 2 plus 24. Peeking at
        // that draw and seeding again gives the same count here without using up the sequence.
        const int expectedMoves = nextRandom() % 2 + 24;
        seedRandom(seed);
        // Odd seeds start in practice mode and even ones outside it, so both forms of the event
        // list below are covered. An even seed's key move is still accepted, because the round
        // before left the cube scrambled.
        p.settings.practice = seed % 2;
        p.game.cheat = 1;
        movePuzzleInput(p, 2, 0, kDown, false, false);  // some history to be forgotten
        undoMove(p);
        events.events.clear();
        sound.played.clear();
        const bool wasPractising = p.settings.practice != 0;
        randomizePuzzle(p);

        EXPECT_EQ(p.settings.practice, 0);
        // The order is part of the contract: cheat and practice are switched off and reported
        // first, then the reset, then one Moved for each turn, and Randomized last.
        // PracticeToggled appears only when practice was on.
        Events expected{PuzzleEvent::CheatChanged};
        if (wasPractising) expected.push_back(PuzzleEvent::PracticeToggled);
        expected.push_back(PuzzleEvent::Reset);
        expected.insert(expected.end(), expectedMoves, PuzzleEvent::Moved);
        expected.push_back(PuzzleEvent::Randomized);
        EXPECT_EQ(events.events, expected);
        // One sound for each turn; the reset and the mode changes add none.
        EXPECT_EQ(static_cast<int>(sound.played.size()), expectedMoves);
        EXPECT_EQ(p.game.cheat, 0);
        EXPECT_FALSE(p.game.history.undoList.hasMoves());
        EXPECT_FALSE(p.game.history.redoList.hasMoves());
        // The scrambled cube becomes the new starting position, so the scrambling turns can't be
        // undone one by one.
        EXPECT_EQ(p.game.history.startingPosition, p.game.facets);
        EXPECT_FALSE(checkSolved(p));
        counts.push_back(expectedMoves);
    }
    // Checks the choice of seeds: both counts must have come up, or the loop would have covered
    // just one length.
    EXPECT_NE(std::count(counts.begin(), counts.end(), 24), 0);
    EXPECT_NE(std::count(counts.begin(), counts.end(), 25), 0);
}

TEST_F(ControlsTest, RandomizeDrawsFacePositionThenDirection) {
    seedRandom(7);
    // The first draw sets the number of moves, and each move then takes three draws in this order.
    // Any extra or swapped draw would shift all later ones and give another scramble for the same
    // seed.
    const int r = nextRandom();
    std::vector<Move> expected;
    for (int i = 0; i < r % 2 + 24; ++i) {
        const int face = nextRandom() % 6;
        const int position = nextRandom() % 4;
        // An odd draw takes the direction after the position, an even one the direction before it,
        // modulo 4. Position 0 gives 1 or 3, and position 3 gives 0 or 2.
        const auto direction = static_cast<Direction>(nextRandom() % 2 ? (position + 1) % 4 : (position + 3) % 4);
        expected.push_back(Move{face, position, direction, kPlainMove});
    }
    Puzzle reference;
    resetPuzzle(reference);
    for (const Move& m : expected) movePieces(reference, m.face, m.position, m.direction, kPlainMove, kInstant);

    // Seeded again because working out the expected moves has used up the sequence.
    seedRandom(7);
    randomizePuzzle(p);
    EXPECT_EQ(p.game.facets, reference.game.facets);
}

TEST(Delay, SpeedAndSlowKeepTheirBounds) {
    Puzzle p;
    // Each step takes off 5 and stops at 0, so 3 becomes 0 and not -2.
    const std::pair<int, int> speed[] = {{10, 5}, {5, 0}, {3, 0}, {0, 0}};
    for (auto [from, to] : speed) {
        p.settings.delay = from;
        speedPuzzle(p);
        EXPECT_EQ(p.settings.delay, to) << "speed from " << from;
    }
    // Each step adds 5 and stops at INT_MAX. From INT_MAX - 2 the plain sum would overflow a
    // signed int, which is undefined, so the bound has to hold without computing it.
    const std::pair<int, int> slow[] = {{0, 5}, {10, 15}, {INT_MAX - 5, INT_MAX}, {INT_MAX - 2, INT_MAX}};
    for (auto [from, to] : slow) {
        p.settings.delay = from;
        slowPuzzle(p);
        EXPECT_EQ(p.settings.delay, to) << "slow from " << from;
    }
}

TEST_F(ControlsTest, HideAndClearOnlyReportTheirEvent) {
    const std::pair<void (*)(Puzzle&), PuzzleEvent> commands[] = {
        {hidePuzzle, PuzzleEvent::Hide},
        {clearPuzzle, PuzzleEvent::Cleared},
    };
    // Gives the puzzle a changed position and one undo entry, so that a command which reset either
    // would be noticed.
    movePuzzleInput(p, 2, 0, kDown, false, false);
    const CubeFacets facets = p.game.facets;
    const Puzzle before = p;
    for (auto [command, event] : commands) {
        events.events.clear();
        command(p);
        EXPECT_EQ(events.events, Events{event});
    }
    EXPECT_EQ(p.game.facets, facets);
    EXPECT_EQ(p.settings.practice, before.settings.practice);
    EXPECT_EQ(p.settings.orient, before.settings.orient);
    EXPECT_EQ(p.settings.view, before.settings.view);
    EXPECT_EQ(p.settings.renderer, before.settings.renderer);
    EXPECT_EQ(p.game.history.undoList.count(), 1);
}

// Each mode command changes its own mode, and only it, before it reports the change: the
// receiver of the event sees the new mode.
TEST_F(ControlsTest, ModeCommandsChangeTheirModeThenReportIt) {
    struct Modes {
        int practice, orient, view;
        Renderer renderer;
        bool operator==(const Modes&) const = default;
    };
    const auto modesOf = [](const Puzzle& q) { return Modes{q.settings.practice, q.settings.orient, q.settings.view, q.settings.renderer}; };
    // Copies the modes at the moment of the event. Reading them after the command would not tell
    // whether the change came before or after the report.
    struct ModesSeen final : EventSink {
        std::vector<std::pair<PuzzleEvent, Modes>> seen;
        void onMoveEvent(Puzzle&, PuzzleEvent) override {}
        void onPuzzleEvent(Puzzle& q, PuzzleEvent code) override {
            seen.emplace_back(code, Modes{q.settings.practice, q.settings.orient, q.settings.view, q.settings.renderer});
        }
    } sink;
    p.seams.events = &sink;
    struct Case {
        const char* name;
        void (*command)(Puzzle&);
        PuzzleEvent event;
        Modes before, after;
    };
    // The modes that should stay put differ from row to row, so a command that forced one of them
    // to a fixed value would fail somewhere. The view row also covers the wrap from 3 to 0.
    const Case cases[] = {
        {"practice off", practicePuzzle, PuzzleEvent::PracticeToggled, {1, 0, 1, Renderer::FlatNet}, {0, 0, 1, Renderer::FlatNet}},
        {"practice on", practicePuzzle, PuzzleEvent::PracticeToggled, {0, 1, 1, Renderer::FlatNet}, {1, 1, 1, Renderer::FlatNet}},
        {"orient on", orientizePuzzle, PuzzleEvent::OrientToggled, {1, 0, 2, Renderer::SolidModel}, {1, 1, 2, Renderer::SolidModel}},
        {"orient off", orientizePuzzle, PuzzleEvent::OrientToggled, {0, 1, 2, Renderer::SolidModel}, {0, 0, 2, Renderer::SolidModel}},
        {"view", viewPuzzle, PuzzleEvent::ViewChanged, {1, 1, 3, Renderer::SolidModel}, {1, 1, 0, Renderer::SolidModel}},
        {"renderer", dimPuzzle, PuzzleEvent::RendererChanged, {0, 1, 3, Renderer::FlatNet}, {0, 1, 3, Renderer::SolidModel}},
    };
    movePuzzleInput(p, 2, 0, kDown, false, false);
    const CubeFacets facets = p.game.facets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly rather than through the commands, so that no event is sent while a row is
        // prepared.
        p.settings.practice = c.before.practice;
        p.settings.orient = c.before.orient;
        p.settings.view = c.before.view;
        p.settings.renderer = c.before.renderer;
        sink.seen.clear();
        c.command(p);
        EXPECT_EQ(modesOf(p), c.after);
        // Exactly one event per command; it has to be an ASSERT because the lines below index the
        // first entry.
        ASSERT_EQ(sink.seen.size(), 1u);
        EXPECT_EQ(sink.seen[0].first, c.event);
        EXPECT_EQ(sink.seen[0].second, c.after);
    }
    EXPECT_EQ(p.game.facets, facets);
    EXPECT_EQ(p.game.history.undoList.count(), 1);
}

TEST_F(ControlsTest, RendererSteps) {
    // Numbers 2 and 4 swap with each other. The rest lead into that pair: 3 goes to 4, 1 and 5 go
    // to 2, and 0 needs two steps, by way of 1.
    const std::vector<std::pair<int, int>> steps = {{2, 4}, {4, 2}, {3, 4}, {5, 2}, {1, 2}, {0, 1}};
    for (auto [from, to] : steps) {
        p.settings.renderer = rendererFromNumber(from);
        dimPuzzle(p);
        EXPECT_EQ(rendererNumber(p.settings.renderer), to) << "from " << from;
    }
}

TEST_F(ControlsTest, ViewSteps) {
    // The step is one up, modulo 4, with a result in 0..3 even for a stored value outside it: 6
    // gives 7 % 4 = 3. For -3 the sum is -2, whose remainder in C++ is negative, yet the expected
    // view is 2.
    const std::vector<std::pair<int, int>> steps = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {6, 3}, {-3, 2}};
    for (auto [from, to] : steps) {
        p.settings.view = from;
        viewPuzzle(p);
        EXPECT_EQ(p.settings.view, to) << "from " << from;
    }
}

TEST_F(ControlsTest, SoundTogglesBeforeItsEvent) {
    struct SoundCheck final : EventSink {
        std::vector<int> soundSeen;
        void onMoveEvent(Puzzle&, PuzzleEvent) override {}
        void onPuzzleEvent(Puzzle& q, PuzzleEvent code) override {
            // Stores the setting as the receiver finds it. Starting from 0, two toggles must show
            // 1 and then 0; if the event came first, it would be 0 and then 1.
            if (code == PuzzleEvent::SoundToggled) soundSeen.push_back(q.settings.sound);
        }
    } sink;
    p.seams.events = &sink;
    p.settings.sound = 0;
    soundPuzzle(p);
    soundPuzzle(p);
    EXPECT_EQ(sink.soundSeen, (std::vector<int>{1, 0}));
}

TEST_F(ControlsTest, ResetAndResizeSolvesEmptiesTheHistoryAndLaysOutAgain) {
    movePuzzleInput(p, 2, 0, kDown, false, false);
    undoMove(p);
    movePuzzleInput(p, 3, 1, kUp, false, false);
    // A selection left in place, to check that the reset drops it and a later release can't act on
    // it.
    p.ui.currentFace = 3;
    resetAndResize(p);
    EXPECT_TRUE(checkSolved(p));
    EXPECT_FALSE(p.game.history.undoList.hasMoves());
    EXPECT_FALSE(p.game.history.redoList.hasMoves());
    EXPECT_EQ(p.ui.currentFace, -1);
    EXPECT_EQ(view.resized, 1);
}

}  // namespace

// The drag a hint asks for: from the pressed quadrant to the target one on the same face,
// it makes the named half turn, for both directions that name it and on every face.
TEST_F(ControlsTest, SameFaceDragTargetMakesTheNamedTurn) {
    for (int face = 0; face < kFaces; ++face)
        for (int pressed = 0; pressed < kQuadrants; ++pressed)
            for (auto direction : {static_cast<Direction>((pressed + 1) % 4), static_cast<Direction>((pressed + 3) % 4)}) {
                SCOPED_TRACE(testing::Message() << "face " << face << " pressed " << pressed << " direction " << direction);
                const int target = sameFaceDragTarget(pressed, direction);
                // Must stop here on failure: a negative target would count as a release off the
                // cube, and the drag would move nothing.
                ASSERT_GE(target, 0);
                resetPuzzle(p);
                drag(face, pressed, face, target);
                // Compares facets, not the recorded move, because one half turn has more than one
                // name. In the drag table, drags from 2.0 on the same face record kDown or kLeft,
                // so a hint naming kRight there is met by a move recorded under another direction.
                EXPECT_EQ(p.game.facets, solvedAfter(Move{face, pressed, direction, kPlainMove}));
            }
    // A pressed quadrant off the face, or a direction that is not one of the four edges, has no
    // target and gives -1.
    EXPECT_EQ(sameFaceDragTarget(-1, kRight), -1);
    EXPECT_EQ(sameFaceDragTarget(0, static_cast<Direction>(4)), -1);
}

// A scramble with given turns leaves the puzzle as randomize does: the turns made from
// the current position, a fresh history, counted as randomized.
TEST_F(ControlsTest, ScrambleWithGivenTurnsStartsAfreshLikeRandomize) {
    const std::vector<Move> turns{{0, 0, kRight, kPlainMove}, {3, 2, kLeft, kPlainMove}};
    Puzzle expected;
    resetPuzzle(expected);
    // The reference makes the turns directly from solved, which is also where the fixture's puzzle
    // stands.
    for (const Move& m : turns) movePieces(expected, m, kInstant);
    p.game.cheat = 1;
    events.events.clear();
    scramblePuzzle(p, turns);
    EXPECT_EQ(p.game.facets, expected.game.facets);
    EXPECT_EQ(p.game.cheat, 0);
    EXPECT_FALSE(p.game.history.undoList.hasMoves());
    EXPECT_EQ(p.game.history.startingPosition, p.game.facets);
    // Cheat was set above and practice is on from SetUp, so both are reported as switched off
    // before the reset. The two Moved events are the two given turns.
    EXPECT_EQ(events.events, (Events{PuzzleEvent::CheatChanged, PuzzleEvent::PracticeToggled, PuzzleEvent::Reset, PuzzleEvent::Moved, PuzzleEvent::Moved, PuzzleEvent::Randomized}));
    EXPECT_EQ(p.settings.practice, 0);
}
