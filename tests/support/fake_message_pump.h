#pragma once
// A scripted window message queue: messages are queued with their kind and an optional
// action that runs when the message is dispatched.
#include <deque>
#include <functional>
#include <utility>

#include "platform/message_pump.h"

class FakeMessagePump final : public MessagePump {
public:
    struct Message {
        PendingMessage kind;
        std::function<void()> onDispatch;
    };
    std::deque<Message> queue;
    int peeks = 0;
    int dispatched = 0;

    void post(PendingMessage kind, std::function<void()> onDispatch = {}) {
        queue.push_back({kind, std::move(onDispatch)});
    }

    PendingMessage peekPending() override {
        ++peeks;
        return queue.empty() ? PendingMessage::None : queue.front().kind;
    }
    void dispatchPending() override {
        if (queue.empty()) return;
        Message m = std::move(queue.front());
        queue.pop_front();
        ++dispatched;
        if (m.onDispatch) m.onDispatch();
    }
};
