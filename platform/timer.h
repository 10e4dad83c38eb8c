#pragma once
// A one-shot timer of the main loop: the game's turns and animation frames are played by
// its ticks instead of by sleeping. The front end implements it on the toolkit's timer.
#include <functional>

class Timer {
public:
    virtual ~Timer() = default;
    // Calls `due` once, `ms` milliseconds from now (0: at the loop's next turn), from the
    // main loop; a call still pending is forgotten.
    virtual void start(int ms, std::function<void()> due) = 0;
    // Forgets the pending call, if any.
    virtual void stop() = 0;
};
