/*
 * Holds pending messages in a main-thread deque, with one paint kept apart in its own slot, and a
 * second deque under a mutex for posts from other threads. peek and take first move the workers'
 * messages over through post, so these are coalesced like the rest, and then serve the deque
 * before the paint. runPending takes, translates and handles until nothing is left or a quit code
 * is set.
 */
#include "shell/play/message_queue.h"

void MessageQueue::post(const Message& m) {
    if (m.kind == MessageKind::Paint) {
        if (paintPending_) return;
        paintPending_ = true;
        paint_ = m;
    } else if (m.kind == MessageKind::PointerMove && !messages_.empty() &&
               messages_.back().kind == MessageKind::PointerMove) {
        messages_.back() = m;  // only where the pointer is now matters
    } else {
        messages_.push_back(m);
    }
    if (posted_) posted_();
}

void MessageQueue::postFromWorker(const Message& m) {
    {
        std::lock_guard lock(workerMutex_);
        fromWorkers_.push_back(m);
    }
    // Called after the lock is released, so a hook that posts again does not block on
    // workerMutex_.
    if (workerPosted_) workerPosted_();
}

void MessageQueue::takeWorkerMessages() {
    std::deque<Message> arrived;
    {
        std::lock_guard lock(workerMutex_);
        arrived.swap(fromWorkers_);
    }
    // Posted outside the lock, because post runs the posted hook.
    for (const Message& m : arrived) post(m);
}

bool MessageQueue::anyPending(const std::function<bool(const Message&)>& test) const {
    for (const Message& m : messages_)
        if (test(m)) return true;
    return false;
}

const Message* MessageQueue::peek() {
    takeWorkerMessages();
    if (!messages_.empty()) return &messages_.front();
    if (paintPending_) return &paint_;
    return nullptr;
}

std::optional<Message> MessageQueue::take() {
    takeWorkerMessages();
    if (!messages_.empty()) {
        Message m = messages_.front();
        messages_.pop_front();
        return m;
    }
    if (paintPending_) {
        paintPending_ = false;
        return paint_;
    }
    return std::nullopt;
}

void MessageQueue::handle(const Message& m) {
    // The quit message is never handed to the window procedure; it only ends the loop.
    if (m.kind == MessageKind::Quit) {
        if (!quitCode_) quitCode_ = m.exitCode;
        return;
    }
    if (handler_) handler_(m);
}

std::optional<int> MessageQueue::runPending() {
    if (running_) return quitCode_;
    running_ = true;
    while (!quitCode_) {
        std::optional<Message> m = take();
        if (!m) break;
        if (translator_) {
            // Translation comes before handle, so a message translated into Quit ends the loop
            // too.
            if (std::optional<Message> translated = translator_(*m)) m = translated;
        }
        handle(*m);
    }
    running_ = false;
    return quitCode_;
}
