/*
 * Turns a due timer into a queued message. start tags its tick with a round number, and runDue
 * makes the stored call only while that number is current.
 */
#include "shell/play/queued_timer.h"

#include <utility>

#include "shell/play/message_queue.h"

QueuedTimer::QueuedTimer(Timer& toolkit, MessageQueue& queue) : toolkit_(toolkit), queue_(queue) {}

void QueuedTimer::start(int ms, std::function<void()> due) {
    due_ = std::move(due);
    const int round = ++round_;
    toolkit_.start(ms, [this, round] {
        Message tick = plainMessage(MessageKind::TimerTick);
        tick.command = round;
        queue_.post(tick);
    });
}

void QueuedTimer::stop() {
    // Makes a tick already in the queue stale.
    ++round_;
    due_ = nullptr;
    toolkit_.stop();
}

void QueuedTimer::runDue(int round) {
    if (round != round_ || !due_) return;
    // Taken out first: the call usually starts the timer again.
    std::function<void()> due = std::exchange(due_, {});
    due();
}
