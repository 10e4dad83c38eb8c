/*
 * Measures a solve as a sum of stretches: counted_ holds the finished ones and since_ marks the
 * start of the one now ticking. Pause counts are kept apart from the state, so they outlast arm
 * and reset.
 */
#include "shell/play/solve_timer.h"

#include <cstdio>

namespace {

std::size_t index(TimerPause reason) { return static_cast<std::size_t>(reason); }

}  // namespace

SolveTimer::SolveTimer() : SolveTimer([] { return std::chrono::steady_clock::now(); }) {}

SolveTimer::SolveTimer(Clock clock) : clock_(std::move(clock)) {}

bool SolveTimer::paused() const {
    for (int count : pauses_)
        if (count > 0) return true;
    return false;
}

void SolveTimer::bank() {
    // Leaves since_ alone, so the caller must end the ticking next or the stretch counts twice.
    if (ticking()) counted_ += clock_() - since_;
}

void SolveTimer::arm() {
    state_ = State::Armed;
    counted_ = {};
}

void SolveTimer::turnMade() {
    if (state_ != State::Armed) return;
    state_ = State::Running;
    since_ = clock_();
}

void SolveTimer::stop() {
    if (state_ != State::Running) return;
    bank();
    state_ = State::Stopped;
}

void SolveTimer::reset() {
    state_ = State::Idle;
    counted_ = {};
}

void SolveTimer::pause(TimerPause reason) {
    // Banked before the count rises, since ticking() is false afterwards; a nested pause adds
    // nothing.
    bank();
    ++pauses_[index(reason)];
}

void SolveTimer::resume(TimerPause reason) {
    int& count = pauses_[index(reason)];
    if (count == 0) return;
    --count;
    // The next stretch starts now.
    if (ticking()) since_ = clock_();
}

std::chrono::milliseconds SolveTimer::elapsed() const {
    auto total = counted_;
    if (ticking()) total += clock_() - since_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(total);
}

std::string formatSolveTime(std::chrono::milliseconds time) {
    // 3725678 ms give 37256 tenths, 3725 seconds, 62 minutes and 1 hour, shown as "1:02:05.6".
    const long long tenths = time.count() > 0 ? time.count() / 100 : 0;
    const long long seconds = tenths / 10, minutes = seconds / 60, hours = minutes / 60;
    char text[48];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%lld", hours, minutes % 60, seconds % 60, tenths % 10);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld.%lld", minutes, seconds % 60, tenths % 10);
    return text;
}
