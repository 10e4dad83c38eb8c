// The solve command and the driver: refusal, events, interruption by pending messages,
// abort requests and undo of the solver's turns.
#include <gtest/gtest.h>

#include <vector>

#include "engine/random.h"
#include "solver/solver.h"
#include "tests/solver/scramble.h"
#include "tests/support/engine_fakes.h"
#include "tests/support/fake_message_pump.h"

namespace {

struct DriverFixture : ::testing::Test {
    EngineFixture engine;
    FakeMessagePump pump;
    Puzzle& p = engine.puzzle;
    std::vector<PuzzleEvent>& events = engine.events.events;

    void SetUp() override {
        p.delay = 0;
        p.practice = 0;
        p.messages = &pump;
        seedRandom(4711);
        scramblePuzzle(p);
        events.clear();
    }
    int turnsMade() const { return p.history.undoList.count(); }
    int movedEvents() const {
        int n = 0;
        for (PuzzleEvent e : events) n += e == EVENT_MOVED;
        return n;
    }
};

using Events = std::vector<PuzzleEvent>;

TEST_F(DriverFixture, CompleteSolveReportsResetThenTurnsThenCheatAndComputed) {
    solvePuzzle(p);
    EXPECT_TRUE(checkSolved(p));
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), EVENT_RESET);
    EXPECT_EQ(events[events.size() - 2], EVENT_CHEAT);
    EXPECT_EQ(events.back(), EVENT_COMPUTED);
    EXPECT_EQ(movedEvents(), static_cast<int>(events.size()) - 3);
    EXPECT_EQ(movedEvents(), turnsMade());
    EXPECT_EQ(p.cheat, 1);
    EXPECT_FALSE(solverRunning());
}

TEST_F(DriverFixture, OrientModeRefusesWithOneEventAndChangesNothing) {
    p.orient = 1;
    const CubeFacets before = p.facets;
    solvePuzzle(p);
    EXPECT_EQ(events, Events{EVENT_SOLVE_REFUSED});
    EXPECT_EQ(p.facets, before);
    EXPECT_EQ(turnsMade(), 0);
    EXPECT_EQ(p.cheat, 0);
}

TEST_F(DriverFixture, OrientModeRefusesWhenOnlyARotationDiffers) {
    resetPuzzle(p);
    p.orient = 1;
    p.facets[3][5].rotation = 2;
    solvePuzzle(p);
    EXPECT_EQ(events, Events{EVENT_SOLVE_REFUSED});
}

TEST_F(DriverFixture, SolvedPuzzleDoesNothingInEitherMode) {
    for (int orient : {0, 1}) {
        resetPuzzle(p);
        p.orient = orient;
        // A whole-cube turn keeps it solved in both senses.
        movePuzzle(p, 2, 0, 1, kWholeCube, kInstant);
        events.clear();
        const CubeFacets before = p.facets;
        solvePuzzle(p);
        EXPECT_TRUE(events.empty()) << "orient " << orient;
        EXPECT_EQ(p.facets, before);
        EXPECT_EQ(turnsMade(), 1);
        EXPECT_EQ(p.cheat, 0);
        EXPECT_EQ(pump.peeks, 0);
    }
}

TEST_F(DriverFixture, ColourSolvedButTwistedFacetsAreSolvedWithOrientOff) {
    resetPuzzle(p);
    p.facets[1][6].rotation = 3;
    solvePuzzle(p);
    EXPECT_TRUE(events.empty());
}

TEST_F(DriverFixture, PendingInterruptStopsBeforeTheFirstTurnAndStaysQueued) {
    pump.post(PendingMessage::Interrupt);
    const CubeFacets before = p.facets;
    solvePuzzle(p);
    EXPECT_EQ(events, (Events{EVENT_RESET, EVENT_CHEAT, EVENT_COMPUTED}));
    EXPECT_EQ(p.facets, before);
    ASSERT_EQ(pump.queue.size(), 1u);
    EXPECT_EQ(pump.queue.front().kind, PendingMessage::Interrupt);
    EXPECT_EQ(pump.dispatched, 0);
    EXPECT_EQ(p.cheat, 1);
    EXPECT_FALSE(solverRunning());
}

TEST_F(DriverFixture, InterruptArrivingDuringTheSolveStopsBeforeTheNextTurn) {
    // Two repaints, the second of which is followed by a key press.
    pump.post(PendingMessage::Other);
    pump.post(PendingMessage::Other, [&] { pump.post(PendingMessage::Interrupt); });
    solvePuzzle(p);
    EXPECT_EQ(turnsMade(), 2);
    EXPECT_EQ(movedEvents(), 2);
    EXPECT_EQ(events.back(), EVENT_COMPUTED);
    ASSERT_EQ(pump.queue.size(), 1u);
    EXPECT_EQ(pump.queue.front().kind, PendingMessage::Interrupt);
    EXPECT_FALSE(checkSolved(p));
    EXPECT_EQ(p.cheat, 1);
}

TEST_F(DriverFixture, OtherMessagesAreDispatchedOnePerTurnWithoutStopping) {
    int repaints = 0;
    for (int i = 0; i < 5; ++i) pump.post(PendingMessage::Other, [&] { ++repaints; });
    solvePuzzle(p);
    EXPECT_TRUE(checkSolved(p));
    EXPECT_EQ(repaints, 5);
    EXPECT_EQ(pump.dispatched, 5);
    EXPECT_EQ(pump.peeks, turnsMade());  // one look per turn, never more
}

TEST_F(DriverFixture, AbortRequestedFromADispatchedMessageStopsBeforeThatTurn) {
    bool runningInside = false;
    pump.post(PendingMessage::Other);
    pump.post(PendingMessage::Other);
    pump.post(PendingMessage::Other, [&] {
        runningInside = solverRunning();
        requestSolverAbort();
    });
    solvePuzzle(p);
    EXPECT_TRUE(runningInside);
    EXPECT_EQ(turnsMade(), 2);
    EXPECT_EQ(events.back(), EVENT_COMPUTED);
    EXPECT_EQ(p.cheat, 1);
    EXPECT_FALSE(solverRunning());
    // The request ended with that solve: the next one runs to the end.
    events.clear();
    solvePuzzle(p);
    EXPECT_TRUE(checkSolved(p));
}

TEST_F(DriverFixture, AbortRequestWhileIdleIsForgotten) {
    requestSolverAbort();
    solvePuzzle(p);
    EXPECT_TRUE(checkSolved(p));
}

TEST_F(DriverFixture, NestedSolveCommandOnlyResetsTheCounter) {
    pump.post(PendingMessage::Other, [&] { autoSolve(p); });
    solvePuzzle(p);
    EXPECT_TRUE(checkSolved(p));
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], EVENT_RESET);
    EXPECT_EQ(events[1], EVENT_RESET);  // the nested command, dispatched before turn one
    int computed = 0;
    for (PuzzleEvent e : events) computed += e == EVENT_COMPUTED;
    EXPECT_EQ(computed, 1);
}

TEST_F(DriverFixture, UndoTakesBackEverySolverTurn) {
    const CubeFacets scrambled = p.facets;
    solvePuzzle(p);
    const int turns = turnsMade();
    ASSERT_GT(turns, 0);
    EXPECT_EQ(p.history.redoList.count(), 0);
    for (int i = 0; i < turns; ++i) undoMove(p);
    EXPECT_EQ(p.facets, scrambled);
    EXPECT_FALSE(p.history.undoList.hasMoves());
    EXPECT_EQ(p.history.redoList.count(), turns);
}

TEST_F(DriverFixture, TurnOutsideASolveIsMadeDespiteAPendingInterrupt) {
    pump.post(PendingMessage::Interrupt);
    solverTurn(p, 2, 0, 1, kPlainMove);
    EXPECT_EQ(turnsMade(), 1);
    EXPECT_EQ(pump.queue.size(), 1u);
    EXPECT_EQ(pump.dispatched, 0);
}

TEST_F(DriverFixture, TurnRecordsExactlyTheTripleAndControlPassed) {
    solverTurn(p, 4, 3, 2, kPlainMove);
    solverTurn(p, 1, 0, 3, kWholeCube);
    const std::vector<Move> expected = {{4, 3, 2, 0}, {1, 0, 3, 1}};
    std::vector<Move> recorded;
    for (MoveRecord r : p.history.undoList.oldestFirst()) recorded.push_back(r.unpack());
    EXPECT_EQ(recorded, expected);
}

TEST(SolverWithoutPump, NullMessagesMeansNothingIsPending) {
    EngineFixture engine;
    Puzzle& p = engine.puzzle;
    p.delay = 0;
    seedRandom(99);
    scramblePuzzle(p);
    solvePuzzle(p);
    EXPECT_TRUE(checkSolved(p));
    EXPECT_EQ(p.cheat, 1);
}

}  // namespace
