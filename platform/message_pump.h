#pragma once

// What the auto-solver sees of the window's message queue between its turns.
enum class PendingMessage {
    None,       // the queue is empty
    Interrupt,  // a key press, a left or right button press, or a close request
    Other,      // anything else (paint, pointer move, menu command, ...)
};

class MessagePump {
public:
    virtual ~MessagePump() = default;
    // Looks at the first pending message without removing it.
    virtual PendingMessage peekPending() = 0;
    // Removes the first pending message and handles it (no accelerator translation).
    virtual void dispatchPending() = 0;
};
