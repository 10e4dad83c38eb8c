#pragma once
// One window message: what happened, where, and the modifier state captured when it
// happened. Client coordinates are logical pixels with the origin at the top left of the
// client area.
#include "platform/keys.h"

enum class MessageKind {
    Create,
    Destroy,
    Paint,             // low priority, coalesced: at most one pending
    Size,
    Command,           // `command` holds the command number
    LeftButtonDown,
    LeftButtonUp,
    RightButtonDown,
    MiddleButtonDown,
    MouseWheel,        // `wheelDelta`: 120 per notch away from the player
    KeyDown,           // `key`, `character`, `modifiers`
    Close,             // the player asked to close the window
    Quit,              // ends the message loop with `exitCode`
    FocusChange,       // the window gained or lost the keyboard focus
    PointerMove,       // the pointer moved to (x, y) with the left button held
    TimerTick,         // the game's turn and frame timer is due; `command` holds its round
};

struct Message {
    MessageKind kind = MessageKind::Paint;
    int x = 0, y = 0;
    int wheelDelta = 0;
    int command = 0;
    Key key = Key::None;
    char32_t character = 0;
    KeyModifiers modifiers;
    bool control = false;  // Control held (mouse and wheel messages)
    bool tab = false;      // Tab or Alt held (mouse and wheel messages)
    int exitCode = 0;
};

// Makes a command message.
inline Message commandMessage(int command) {
    Message m;
    m.kind = MessageKind::Command;
    m.command = command;
    return m;
}

// Makes a message of a kind that carries no data.
inline Message plainMessage(MessageKind kind) {
    Message m;
    m.kind = kind;
    return m;
}

// True for the messages that stop a playing auto-solve: a key press, any button press, or
// a close request. They are handled right after the turn in progress.
inline bool interruptsSolver(const Message& m) {
    return m.kind == MessageKind::KeyDown || m.kind == MessageKind::LeftButtonDown ||
           m.kind == MessageKind::RightButtonDown || m.kind == MessageKind::MiddleButtonDown ||
           m.kind == MessageKind::Close;
}
