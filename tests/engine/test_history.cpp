// Move records, the two history lists, undo and redo.
#include <gtest/gtest.h>

#include <vector>

#include "engine/geometry.h"
#include "engine/turns.h"
#include "tests/support/engine_fakes.h"

// Checks how moves are stored and taken back. A Move is packed into a MoveRecord, records are kept
// in a MoveHistory, and undoMove and redoMove pass them between the undo and redo lists while
// changing the facets and sending events. Most undo tests make a move with movePuzzle, which
// records it, and compare the facets before and after; where a reference cube is needed,
// movePieces turns it without going through undo or redo. Each case builds its own EngineFixture,
// so no record or event carries over.
TEST(MoveRecord, PacksFourNibbles) {
    const MoveRecord r = MoveRecord::pack(Move{5, 3, kUpperLeft, kTabMove});
    // Lowest nibble first, the record holds face 5, position 3, direction 11 (B) and control 2.
    // Changing this order would give already packed values another meaning.
    EXPECT_EQ(r.bits, 0x2B35);
    EXPECT_EQ(r.unpack(), (Move{5, 3, kUpperLeft, kTabMove}));
    EXPECT_EQ(MoveRecord::pack(Move{0, 17, kUp, kPlainMove}).unpack().position, 1);  // masked to 4 bits
}

TEST(MoveHistory, WalksOldestFirst) {
    MoveHistory list;
    const std::vector<Move> made = {{1, 0, kUp, kPlainMove}, {2, 1, kRight, kPlainMove}, {3, 2, kDown, kWholeCube}};
    for (const Move& m : made) list.push(m);
    std::vector<Move> walked;
    for (MoveRecord r : list.oldestFirst()) walked.push_back(r.unpack());
    EXPECT_EQ(walked, made);
    EXPECT_EQ(list.count(), 3);
    // Walking starts at the oldest record but pop takes the newest, which is the order undo needs.
    EXPECT_EQ(list.pop(), made.back());
}

TEST(ReverseDirection, TurnsEveryDirectionRound) {
    // Reversing moves two places on within a group of four and wraps inside it: 5 becomes 7, and
    // 11 becomes 9, never leaving 8 to 11.
    const int expected[12] = {2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9};
    for (int d = 0; d < 12; ++d) {
        const auto direction = static_cast<Direction>(d);
        EXPECT_EQ(reverseDirection(direction), expected[d]) << d;
        EXPECT_EQ(reverseDirection(reverseDirection(direction)), direction);
    }
}

TEST(Undo, EmptyListsChangeNothingAndSendNothing) {
    EngineFixture fx;
    undoMove(fx.puzzle);
    redoMove(fx.puzzle);
    EXPECT_TRUE(fx.events.events.empty());
    // A separately reset puzzle is the reference, so this also shows that the fixture starts out
    // solved.
    Puzzle solved;
    resetPuzzle(solved);
    EXPECT_EQ(fx.puzzle.game.facets, solved.game.facets);
}

TEST(Undo, HalfTurnUndoneAndRedone) {
    EngineFixture fx;
    Puzzle& p = fx.puzzle;
    // Sound has to be on for the count at the end to show that undo and redo stay silent.
    p.settings.sound = 1;
    const CubeFacets before = p.game.facets;
    movePuzzle(p, 2, 0, kDown, kPlainMove, kAnimated);
    const CubeFacets after = p.game.facets;
    // Only the events are cleared. The sound list keeps the entry of the move, so its final size
    // covers all three actions.
    fx.events.events.clear();

    undoMove(p);
    EXPECT_EQ(p.game.facets, before);
    EXPECT_FALSE(p.game.history.undoList.hasMoves());
    EXPECT_EQ(p.game.history.redoList.count(), 1);
    // Undo returns the cube to its solved start, so Solved follows Undone. The redo below leaves
    // it unsolved and sends Redone alone.
    EXPECT_EQ(fx.events.events, (std::vector<PuzzleEvent>{PuzzleEvent::Undone, PuzzleEvent::Solved}));

    fx.events.events.clear();
    redoMove(p);
    EXPECT_EQ(p.game.facets, after);
    EXPECT_EQ(p.game.history.undoList.count(), 1);
    EXPECT_FALSE(p.game.history.redoList.hasMoves());
    EXPECT_EQ(fx.events.events, std::vector<PuzzleEvent>{PuzzleEvent::Redone});
    EXPECT_EQ(fx.sound.played.size(), 1u);  // the move only; undo and redo play nothing
}

TEST(Undo, NewMoveAfterUndoEmptiesRedo) {
    EngineFixture fx;
    movePuzzle(fx.puzzle, 2, 0, kDown, kPlainMove, kAnimated);
    undoMove(fx.puzzle);
    movePuzzle(fx.puzzle, 1, 1, kRight, kPlainMove, kAnimated);
    const CubeFacets now = fx.puzzle.game.facets;
    // The redo must do nothing. A record left over from the first move would be replayed on a cube
    // that has since been turned differently.
    redoMove(fx.puzzle);
    EXPECT_EQ(fx.puzzle.game.facets, now);
}

TEST(Undo, WholeCubeRecordsSendNoSolvedTest) {
    EngineFixture fx;
    movePuzzle(fx.puzzle, 0, 0, kRight, kWholeCube, kAnimated);
    fx.events.events.clear();
    undoMove(fx.puzzle);
    redoMove(fx.puzzle);
    // The undo leaves a solved cube, yet no Solved follows, and redoing a whole-cube record
    // reports Moved rather than Redone.
    EXPECT_EQ(fx.events.events, (std::vector<PuzzleEvent>{PuzzleEvent::Undone, PuzzleEvent::Moved}));
}

// Every whole-cube move the controls can record: Control with a drag or an arrow
// (directions 0..3, control 1), Control with the axis keys (4..7, control 1), and the
// same keys with Tab also held (control 2, directions 4..7).
TEST(Undo, EveryWholeCubeMoveOfTheControlsIsRestoredAndRedone) {
    struct Recorded { Direction direction; Control control; };
    // Eight directions with kWholeCube and four with kTabMove make 12 kinds, tried on each of the
    // 6 faces: 72 cases.
    std::vector<Recorded> kinds;
    for (int d = 0; d < 8; ++d) kinds.push_back({static_cast<Direction>(d), kWholeCube});
    for (int d = 4; d < 8; ++d) kinds.push_back({static_cast<Direction>(d), kTabMove});
    for (int face = 0; face < 6; ++face)
        for (const Recorded& k : kinds) {
            EngineFixture fx;
            Puzzle& p = fx.puzzle;
            // With labels, a facet that comes back to the right face but the wrong place still
            // fails the comparison, which plain colours would not show.
            p.game.facets = labelledFacets();
            const CubeFacets before = p.game.facets;
            movePuzzle(p, face, 1, k.direction, k.control, kAnimated);
            const CubeFacets after = p.game.facets;
            undoMove(p);
            EXPECT_EQ(p.game.facets, before) << "face " << face << " dir " << k.direction << " control " << k.control;
            redoMove(p);
            EXPECT_EQ(p.game.facets, after) << "face " << face << " dir " << k.direction << " control " << k.control;
        }
}

TEST(Undo, ClockwiseRecordIsUndoneCounterclockwise) {
    for (auto [made, undone] : {std::pair{kClockwise, kCounterclockwise}, std::pair{kCounterclockwise, kClockwise}}) {
        EngineFixture fx;
        Puzzle& p = fx.puzzle;
        p.game.facets = labelledFacets();
        movePuzzle(p, 2, 0, made, kPlainMove, kAnimated);
        Puzzle expected;
        expected.game.facets = p.game.facets;
        // The reference starts from the turned cube and makes the opposite turn directly, so undo
        // is compared with an independent result as well as with the starting labels.
        movePieces(expected, 2, 0, undone, kPlainMove, kInstant);
        undoMove(p);
        EXPECT_EQ(p.game.facets, expected.game.facets);
        EXPECT_EQ(p.game.facets, labelledFacets());
    }
}

TEST(Undo, DiagonalRecordsReplayTheirHistoryHalfTurn) {
    for (int face = 0; face < 6; ++face)
        for (int position = 0; position < 4; ++position)
            for (Direction direction : {kUpperRight, kLowerRight, kLowerLeft, kUpperLeft}) {
                EngineFixture fx;
                Puzzle& p = fx.puzzle;
                p.game.facets = labelledFacets();
                // The record is pushed without making its move, so undo does not lead back to an
                // earlier state here: it plays the reversed half turn on an untouched cube.
                p.game.history.undoList.push(Move{face, position, direction, kPlainMove});
                undoMove(p);
                // The table is indexed by the reversed direction for undo and by the recorded one
                // for redo. For kUpperLeft, 11, undo reads index 1 (9 - 8) and redo reads index 3.
                const TurnRef undoTurn = historyDiagonalTurn[face][position][reverseDirection(direction) - 8];
                Puzzle expected;
                expected.game.facets = labelledFacets();
                movePieces(expected, undoTurn.face, undoTurn.position, static_cast<Direction>(undoTurn.direction), kPlainMove,
                           kInstant);
                EXPECT_EQ(p.game.facets, expected.game.facets);
                redoMove(p);
                const TurnRef redoTurn = historyDiagonalTurn[face][position][direction - 8];
                // expected is carried on from the undone state, since redo works on the cube that
                // undo left.
                movePieces(expected, redoTurn.face, redoTurn.position, static_cast<Direction>(redoTurn.direction), kPlainMove,
                           kInstant);
                EXPECT_EQ(p.game.facets, expected.game.facets);
            }
}
