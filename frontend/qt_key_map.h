#pragma once
// Qt's keys turned into the shell's own key codes.
#include <Qt>

#include "platform/keys.h"

class QKeyEvent;

struct KeyPress {
    Key key = Key::None;
    char32_t character = 0;  // the typed character, 0 when the key types none
    KeyModifiers modifiers;
};

// The shell's key for a Qt key event. Keypad digits and divide (NumLock on) become
// Keypad0..9 and KeypadDivide; the keypad's cursor keys (NumLock off) become the cursor
// keys, keypad 5 Clear. Other typing keys become Key::Character with their character;
// a letter key with Control (which types a control code) gives its lower-case letter.
KeyPress mapKey(int qtKey, Qt::KeyboardModifiers modifiers, char32_t typed);
KeyPress mapKeyEvent(const QKeyEvent& event);
