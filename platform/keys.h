#pragma once
// The game's key codes. The front end maps its toolkit's keys to these; the accelerator
// table is written in them. Keys that type a character arrive as Key::Character.

enum class Key : int {
    None = 0,
    Character,  // a key that typed `Message::character` (letters, punctuation)
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape,
    Up, Right, Down, Left,
    Clear,  // keypad 5 without NumLock
    PageUp, PageDown, Home, End,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4,
    Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadDivide,
    Tab,
    Other,
};

// Modifier keys held when a key went down.
struct KeyModifiers {
    bool control = false;
    bool shift = false;
    bool alt = false;
    friend bool operator==(const KeyModifiers&, const KeyModifiers&) = default;
};
