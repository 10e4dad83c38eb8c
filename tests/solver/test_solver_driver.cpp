// The solve command and the driver: refusal, events, the turns played one per tick of the
// main loop's timer, a stop after the turn in progress, and undo of the solver's turns.
#include <gtest/gtest.h>

#include <vector>

#include "engine/playback.h"
#include "engine/random.h"
#include "solver/solver.h"
#include "tests/solver/scramble.h"
#include "tests/support/engine_fakes.h"
#include "tests/support/fake_timer.h"

namespace {

// Drives one scrambled puzzle through solves and reads the outcome from two records: the event
// list kept by the engine fakes and the puzzle's own undo list. Without a playback in the puzzle's
// seams a solve runs to its end inside solvePuzzle(). After playOnTimer() the call returns with
// one turn made, and each timer.fire() advances the rest. The member order matters: `playback` is
// built from `engine` and `timer`, so both must be declared before it.
struct DriverFixture : ::testing::Test {
    EngineFixture engine;
    FakeTimer timer;
    Playback playback{engine.puzzle, timer};
    Puzzle& p = engine.puzzle;
    std::vector<PuzzleEvent>& events = engine.events.events;

    void SetUp() override {
        p.settings.delay = 0;
        p.settings.practice = 0;
        seedRandom(4711);
        scramblePuzzle(p);
        // The scramble may report events of its own; clearing here lets each test count from an
        // empty list.
        events.clear();
    }
    int turnsMade() const { return p.game.history.undoList.count(); }
    // From now on turns are played one per tick of `timer`.
    void playOnTimer() { p.seams.playback = &playback; }
    void tickUntilMade(int turns) {
        // fire() returns false once nothing is pending, so the loop also ends when the solve
        // finishes before reaching the wanted count.
        while (turnsMade() < turns && timer.fire()) {
        }
    }
    std::vector<Move> madeTurns() const {
        std::vector<Move> turns;
        for (MoveRecord r : p.game.history.undoList.oldestFirst()) turns.push_back(r.unpack());
        return turns;
    }
    int movedEvents() const {
        int n = 0;
        for (PuzzleEvent e : events) n += e == PuzzleEvent::Moved;
        return n;
    }
};

using Events = std::vector<PuzzleEvent>;

TEST_F(DriverFixture, CompleteSolveReportsResetThenTurnsThenCheatAndComputed) {
    solvePuzzle(p);
    EXPECT_TRUE(checkSolved(p));
    // Guards the size() - 2 index below, which would wrap around on a shorter list.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), PuzzleEvent::Reset);
    EXPECT_EQ(events[events.size() - 2], PuzzleEvent::CheatChanged);
    EXPECT_EQ(events.back(), PuzzleEvent::AutoSolveEnded);
    // Three events are not turns: Reset, CheatChanged and AutoSolveEnded. A solve of 100 turns
    // therefore gives 103 events.
    EXPECT_EQ(movedEvents(), static_cast<int>(events.size()) - 3);
    EXPECT_EQ(movedEvents(), turnsMade());
    EXPECT_EQ(p.game.cheat, 1);
    EXPECT_FALSE(solverRunning());
}

TEST_F(DriverFixture, OrientModeRefusesWithOneEventAndChangesNothing) {
    p.settings.orient = 1;
    const CubeFacets before = p.game.facets;
    solvePuzzle(p);
    EXPECT_EQ(events, Events{PuzzleEvent::SolveRefused});
    EXPECT_EQ(p.game.facets, before);
    EXPECT_EQ(turnsMade(), 0);
    EXPECT_EQ(p.game.cheat, 0);
}

TEST_F(DriverFixture, OrientModeRefusesWhenOnlyARotationDiffers) {
    resetPuzzle(p);
    p.settings.orient = 1;
    // The colours stay solved, so this one rotation is all that separates the refusal here from
    // the silent return for a puzzle solved in both senses.
    p.game.facets[3][5].rotation = 2;
    solvePuzzle(p);
    EXPECT_EQ(events, Events{PuzzleEvent::SolveRefused});
}

TEST_F(DriverFixture, SolvedPuzzleDoesNothingInEitherMode) {
    for (int orient : {0, 1}) {
        // Resets on each pass, so that the count of 1 below is this pass's whole-cube turn alone
        // and not a leftover from the pass before.
        resetPuzzle(p);
        p.settings.orient = orient;
        // A whole-cube turn keeps it solved in both senses.
        movePuzzle(p, 2, 0, kRight, kWholeCube, kInstant);
        events.clear();
        const CubeFacets before = p.game.facets;
        solvePuzzle(p);
        EXPECT_TRUE(events.empty()) << "orient " << orient;
        EXPECT_EQ(p.game.facets, before);
        EXPECT_EQ(turnsMade(), 1);
        EXPECT_EQ(p.game.cheat, 0);
    }
}

TEST_F(DriverFixture, ColourSolvedButTwistedFacetsAreSolvedWithOrientOff) {
    resetPuzzle(p);
    p.game.facets[1][6].rotation = 3;
    solvePuzzle(p);
    EXPECT_TRUE(events.empty());
}

TEST_F(DriverFixture, PlayedOnATimerTheSolveMakesTheSameTurnsWithTheSameDraws) {
    // Copied before playOnTimer(), so the copy has no playback and solves in one call, giving the
    // reference turns for the same position.
    Puzzle atOnce = p;
    // The copy would otherwise report into the same event list as `p` and upset the check on the
    // last event.
    atOnce.seams.events = nullptr;
    seedRandom(77);
    solvePuzzle(atOnce);
    // Marks where the generator stands after a full solve. The timed solve must reach the same
    // point while only its first turn has been made.
    const std::int32_t drawAfter = nextRandom();
    std::vector<Move> expected;
    for (MoveRecord r : atOnce.game.history.undoList.oldestFirst()) expected.push_back(r.unpack());
    ASSERT_TRUE(checkSolved(atOnce));

    playOnTimer();
    seedRandom(77);
    solvePuzzle(p);
    EXPECT_EQ(nextRandom(), drawAfter) << "every draw is made before the first turn";
    EXPECT_EQ(turnsMade(), 1) << "the first turn at once";
    EXPECT_TRUE(solverRunning());
    // With 10 turns, the first is made by solvePuzzle(), nine ticks make the others and a tenth
    // runs the end steps: 10 ticks in all.
    int ticks = 0;
    while (timer.fire()) ++ticks;
    EXPECT_EQ(madeTurns(), expected);
    EXPECT_EQ(ticks, static_cast<int>(expected.size())) << "one turn per tick, then the end steps";
    EXPECT_FALSE(solverRunning());
    EXPECT_EQ(events.back(), PuzzleEvent::AutoSolveEnded);
    EXPECT_EQ(p.game.cheat, 1);
}

TEST_F(DriverFixture, TheDelayFollowsEachTurn) {
    playOnTimer();
    p.settings.delay = 25;
    solvePuzzle(p);
    while (timer.fire()) {
    }
    // One start per turn includes the last one, so the end steps also wait out the delay.
    ASSERT_EQ(static_cast<int>(timer.started.size()), turnsMade());
    for (int ms : timer.started) EXPECT_EQ(ms, 25);
}

TEST_F(DriverFixture, AStopEndsTheSolveAfterTheTurnInProgress) {
    playOnTimer();
    solvePuzzle(p);
    // Leaves the solve with two turns made and the next one waiting on the timer, the state in
    // which a stop has something to cancel.
    tickUntilMade(2);
    EXPECT_EQ(events.back(), PuzzleEvent::Moved);
    stopPlayback(p);
    // The end steps run inside stopPlayback() itself: no tick is fired between the stop and these
    // checks, and the waiting turn is dropped. The cheat mark is set even though the solve was cut
    // short.
    EXPECT_EQ(turnsMade(), 2);
    EXPECT_EQ(movedEvents(), 2);
    EXPECT_EQ(events.back(), PuzzleEvent::AutoSolveEnded);
    EXPECT_FALSE(timer.pending());
    EXPECT_FALSE(checkSolved(p));
    EXPECT_EQ(p.game.cheat, 1);
    EXPECT_FALSE(solverRunning());
    // The stop ended with that solve: the next one runs to the end.
    events.clear();
    solvePuzzle(p);
    while (timer.fire()) {
    }
    EXPECT_TRUE(checkSolved(p));
}

TEST_F(DriverFixture, AStopWhileIdleIsForgotten) {
    playOnTimer();
    // A stop kept for later would end the following solve early, and the puzzle would not come out
    // solved.
    stopPlayback(p);
    solvePuzzle(p);
    while (timer.fire()) {
    }
    EXPECT_TRUE(checkSolved(p));
}

TEST_F(DriverFixture, ASolveCommandDuringASolveOnlyResetsTheCounter) {
    playOnTimer();
    solvePuzzle(p);
    timer.fire();
    // Seeding twice compares the number before and after the command. It cannot disturb the
    // running solve, whose draws were all made before its first turn.
    seedRandom(4711);
    const std::int32_t reference = nextRandom();
    seedRandom(4711);
    autoSolve(p);
    EXPECT_EQ(nextRandom(), reference) << "no number drawn";
    while (timer.fire()) {
    }
    EXPECT_TRUE(checkSolved(p));
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], PuzzleEvent::Reset);
    int resets = 0, computed = 0;
    for (PuzzleEvent e : events) {
        resets += e == PuzzleEvent::Reset;
        computed += e == PuzzleEvent::AutoSolveEnded;
    }
    // One Reset comes from each command, but a single AutoSolveEnded shows that no second solve
    // was started or queued.
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(computed, 1);
}

TEST_F(DriverFixture, UndoTakesBackEverySolverTurn) {
    const CubeFacets scrambled = p.game.facets;
    solvePuzzle(p);
    // Taken before the loop because undoing empties the list being counted.
    const int turns = turnsMade();
    // Without any turns the checks below would hold trivially.
    ASSERT_GT(turns, 0);
    EXPECT_EQ(p.game.history.redoList.count(), 0);
    for (int i = 0; i < turns; ++i) undoMove(p);
    EXPECT_EQ(p.game.facets, scrambled);
    EXPECT_FALSE(p.game.history.undoList.hasMoves());
    EXPECT_EQ(p.game.history.redoList.count(), turns);
}

TEST_F(DriverFixture, ATurnOutsideASolveIsMadeAndCounted) {
    solverTurn(p, 2, 0, kRight, kPlainMove);
    EXPECT_EQ(turnsMade(), 1);
    EXPECT_EQ(movedEvents(), 1);
}

TEST_F(DriverFixture, TurnRecordsExactlyTheTripleAndControlPassed) {
    solverTurn(p, 4, 3, kDown, kPlainMove);
    solverTurn(p, 1, 0, kLeft, kWholeCube);
    // The second turn is a whole-cube one, so the control has to survive packing into the record
    // as well as face, position and direction.
    const std::vector<Move> expected = {{4, 3, kDown, kPlainMove}, {1, 0, kLeft, kWholeCube}};
    std::vector<Move> recorded;
    for (MoveRecord r : p.game.history.undoList.oldestFirst()) recorded.push_back(r.unpack());
    EXPECT_EQ(recorded, expected);
}

// Uses no DriverFixture, so neither a timer nor a playback exists. Everything must be finished
// when solvePuzzle() returns.
TEST(SolverWithoutPlayback, TheWholeSolveIsMadeAtOnce) {
    EngineFixture engine;
    Puzzle& p = engine.puzzle;
    p.settings.delay = 0;
    seedRandom(99);
    scramblePuzzle(p);
    solvePuzzle(p);
    EXPECT_TRUE(checkSolved(p));
    EXPECT_EQ(p.game.cheat, 1);
}

}  // namespace
