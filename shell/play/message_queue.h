#pragma once
// The window's message queue: the toolkit posts every event here, and the shell handles
// the messages one at a time, each to completion. Paint is low priority (taken only when
// nothing else is pending) and coalesced (at most one is pending).
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/message.h"

class MessageQueue {
public:
    using Handler = std::function<void(const Message&)>;
    // Turns a message into the one to handle (an accelerator key into its command);
    // nothing when the message is unchanged.
    using Translator = std::function<std::optional<Message>(const Message&)>;

    // The window procedure that handles every message taken from the queue.
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    // Accelerator translation.
    void setTranslator(Translator translator) { translator_ = std::move(translator); }
    // Called after each post, so the toolkit can schedule a run of the loop.
    void setPostedHook(std::function<void()> hook) { posted_ = std::move(hook); }

    // Appends a message; a paint is dropped when one is already pending, and a pointer move
    // replaces a pointer move that is last in the queue.
    void post(const Message& m);
    // Appends a message from any thread (a search worker): it joins the queue the next
    // time the loop looks at it, after the wake hook has been called.
    void postFromWorker(const Message& m);
    // Called on the worker's thread after each postFromWorker, so the toolkit can schedule
    // a run of the loop on the main thread; it must be safe to call from any thread.
    void setWorkerPostedHook(std::function<void()> hook) { workerPosted_ = std::move(hook); }
    // The first pending message without removing it: any non-paint message in order of
    // posting, else the pending paint. Null when the queue is empty.
    const Message* peek();
    // Removes and returns the message peek() shows.
    std::optional<Message> take();
    bool empty() { return peek() == nullptr; }
    // True when a message posted on the main thread and not taken yet passes `test` (the
    // pending paint aside).
    bool anyPending(const std::function<bool(const Message&)>& test) const;
    int size() {
        takeWorkerMessages();
        return static_cast<int>(messages_.size()) + (paintPending_ ? 1 : 0);
    }

    // The main loop: takes, translates and handles messages until the queue is empty or
    // the quit message was taken. Never re-entered: a call made while it runs returns at
    // once (the running loop takes what was posted). Returns the quit code once a quit
    // message was taken.
    std::optional<int> runPending();
    // The quit message's code once one was taken.
    std::optional<int> quitCode() const { return quitCode_; }
    bool running() const { return running_; }

private:
    void handle(const Message& m);
    // Moves what workers posted into the queue (main thread only).
    void takeWorkerMessages();

    std::deque<Message> messages_;
    bool paintPending_ = false;
    Message paint_;
    Handler handler_;
    Translator translator_;
    std::function<void()> posted_;
    std::optional<int> quitCode_;
    bool running_ = false;
    std::mutex workerMutex_;
    std::deque<Message> fromWorkers_;
    std::function<void()> workerPosted_;
};
