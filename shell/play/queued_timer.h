#pragma once
// The game's turn and frame timer, run through the message queue: when the toolkit's timer
// is due, a TimerTick message is posted, and the window procedure runs the waiting call
// when it takes that message. Ticks thus never run inside another message's handling (a
// modal box, a dialog), and take their turn behind the input that came before them.
#include <cstdint>
#include <functional>

#include "platform/timer.h"

class MessageQueue;

class QueuedTimer final : public Timer {
public:
    // `toolkit` is the timer that measures the time; both outlive this one.
    QueuedTimer(Timer& toolkit, MessageQueue& queue);

    void start(int ms, std::function<void()> due) override;
    void stop() override;
    // Runs the waiting call if `round` is the start it was posted for; a tick of a
    // forgotten start does nothing.
    void runDue(int round);

private:
    Timer& toolkit_;
    MessageQueue& queue_;
    std::function<void()> due_;
    int round_ = 0;
};
