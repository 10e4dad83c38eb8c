#pragma once
// The solve timer: armed by a scramble, started by the first counted turn, stopped by the
// solve, and paused while the player cannot play (window minimised, a modal box open).
// Toolkit-free; the clock is injected so tests can drive it.
#include <array>
#include <chrono>
#include <functional>
#include <string>

// Why the timer may be paused; each reason is counted separately (boxes can nest).
enum class TimerPause { Minimised, ModalBox };
inline constexpr int kTimerPauseReasons = 2;

class SolveTimer {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    enum class State { Idle, Armed, Running, Stopped };

    // A timer on the steady clock, or on `clock` (tests).
    SolveTimer();
    explicit SolveTimer(Clock clock);

    // After a scramble: zero, waiting for the first turn.
    void arm();
    // A counted turn: starts an armed timer; nothing otherwise.
    void turnMade();
    // Stops a running timer, keeping its time; nothing otherwise.
    void stop();
    // Idle and zero (no scramble to time).
    void reset();
    // Pauses for `reason` (once more); resume undoes one pause of that reason. A resume
    // without its pause is ignored.
    void pause(TimerPause reason);
    void resume(TimerPause reason);

    State state() const { return state_; }
    bool paused() const;
    // Running and not paused: the shown time changes.
    bool ticking() const { return state_ == State::Running && !paused(); }
    // The time counted so far (the final time once stopped).
    std::chrono::milliseconds elapsed() const;

private:
    // Adds the running stretch up to now to the counted time (when ticking).
    void bank();

    Clock clock_;
    State state_ = State::Idle;
    std::chrono::steady_clock::duration counted_{};
    std::chrono::steady_clock::time_point since_{};  // start of the stretch now ticking
    std::array<int, kTimerPauseReasons> pauses_{};
};

// "m:ss.t" (tenths cut, not rounded, as a running clock shows them), "h:mm:ss.t" from an
// hour on; a negative time shows as 0.
std::string formatSolveTime(std::chrono::milliseconds time);
