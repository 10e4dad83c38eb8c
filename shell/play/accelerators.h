#pragma once
// The accelerator table: which key (with which modifiers) gives which command. Consulted
// before anything else for every key press in the main loop.
#include <optional>
#include <span>

#include "platform/keys.h"

struct Accelerator {
    Key key = Key::None;      // Key::Character for a typed-character entry
    char character = 0;       // the character, case-sensitive (Character entries only)
    bool control = false;     // Control must be held (exactly as the entry says)
    bool shift = false;       // Key entries: Shift must be held (exactly as the entry says)
    int command = 0;
};

// The table in order; where a key appears twice the first entry wins.
std::span<const Accelerator> acceleratorTable();

// The command for a key press, if any. Key entries match only with exactly their
// modifiers (no Shift or Alt, Control as the entry says); character entries match the
// typed character when Alt is not held and Control is held exactly when the entry says
// (the front end reports Control with a letter key as that lower-case letter).
std::optional<int> translateAccelerator(Key key, char32_t character, KeyModifiers modifiers);
