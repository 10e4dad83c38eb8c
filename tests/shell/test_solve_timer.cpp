// The solve timer on a fake clock: armed by a scramble, started by the first turn, stopped
// by the solve, paused while the window is minimised or a box is open.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "shell/play/solve_timer.h"

namespace {

using namespace std::chrono_literals;

class SolveTimerTest : public ::testing::Test {
protected:
    std::chrono::steady_clock::time_point now{std::chrono::hours(1000)};
    SolveTimer timer{[this] { return now; }};
    long long ms() const { return timer.elapsed().count(); }
};

TEST_F(SolveTimerTest, CountsFromTheFirstTurnAfterTheScrambleToTheSolve) {
    timer.turnMade();  // no scramble: nothing to time
    EXPECT_EQ(timer.state(), SolveTimer::State::Idle);
    timer.arm();
    now += 5s;  // looking at the scramble is free
    EXPECT_EQ(timer.state(), SolveTimer::State::Armed);
    EXPECT_EQ(ms(), 0);
    timer.turnMade();
    now += 1500ms;
    timer.turnMade();  // later turns change nothing
    EXPECT_TRUE(timer.ticking());
    EXPECT_EQ(ms(), 1500);
    now += 700ms;
    timer.stop();
    now += 10s;
    EXPECT_EQ(timer.state(), SolveTimer::State::Stopped);
    EXPECT_FALSE(timer.ticking());
    EXPECT_EQ(ms(), 2200);
    timer.turnMade();  // a stopped time stays
    EXPECT_EQ(ms(), 2200);
    timer.reset();
    EXPECT_EQ(timer.state(), SolveTimer::State::Idle);
    EXPECT_EQ(ms(), 0);
}

TEST_F(SolveTimerTest, PausesLeaveOutTheTimeTheWindowWasMinimisedOrABoxOpen) {
    timer.arm();
    timer.turnMade();
    now += 1s;
    timer.pause(TimerPause::Minimised);
    EXPECT_TRUE(timer.paused());
    EXPECT_FALSE(timer.ticking());
    now += 60s;
    EXPECT_EQ(ms(), 1000);
    timer.resume(TimerPause::Minimised);
    now += 2s;
    EXPECT_EQ(ms(), 3000);
    // Both reasons at once, and a box opened from a box: playing resumes after the last.
    timer.pause(TimerPause::ModalBox);
    timer.pause(TimerPause::ModalBox);
    timer.pause(TimerPause::Minimised);
    now += 30s;
    timer.resume(TimerPause::ModalBox);
    timer.resume(TimerPause::Minimised);
    now += 30s;
    EXPECT_TRUE(timer.paused());
    EXPECT_EQ(ms(), 3000);
    timer.resume(TimerPause::ModalBox);
    now += 500ms;
    EXPECT_EQ(ms(), 3500);
    // A resume without its pause does not undo a later pause.
    timer.resume(TimerPause::Minimised);
    timer.pause(TimerPause::ModalBox);
    now += 10s;
    EXPECT_EQ(ms(), 3500);
    timer.resume(TimerPause::ModalBox);
    now += 100ms;
    timer.stop();
    EXPECT_EQ(ms(), 3600);
}

TEST_F(SolveTimerTest, StopWhilePausedKeepsTheTimeBeforeThePause) {
    timer.arm();
    timer.turnMade();
    now += 4s;
    timer.pause(TimerPause::ModalBox);
    now += 9s;
    timer.stop();
    timer.resume(TimerPause::ModalBox);
    now += 9s;
    EXPECT_EQ(ms(), 4000);
}

TEST_F(SolveTimerTest, FirstTurnWhilePausedStartsCountingAtTheResume) {
    timer.arm();
    timer.pause(TimerPause::Minimised);
    timer.turnMade();
    now += 20s;
    EXPECT_EQ(ms(), 0);
    timer.resume(TimerPause::Minimised);
    now += 250ms;
    EXPECT_EQ(ms(), 250);
}

TEST(SolveTimeFormat, TenthsAreCutMinutesAndHoursShown) {
    struct Case {
        long long ms;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, "0:00.0"},      {99, "0:00.0"},        {100, "0:00.1"},          {83'499, "1:23.4"},
        {59'999, "0:59.9"}, {600'000, "10:00.0"}, {3'599'999, "59:59.9"},   {3'600'000, "1:00:00.0"},
        {-5, "0:00.0"},     {90'061'234, "25:01:01.2"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatSolveTime(std::chrono::milliseconds(c.ms)), c.text) << c.ms;
}

}  // namespace
