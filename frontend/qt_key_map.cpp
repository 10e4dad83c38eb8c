/*
 * Turns a Qt key code, its modifiers and the typed text into one KeyPress. mapKeyEvent takes the
 * first code point of the event's text and hands it to mapKey, which fills in modifiers and
 * character and then settles the key by the first test that matches: keypad, function keys, cursor
 * keys, and last Character or Other. Nothing is kept between calls.
 */
#include "frontend/qt_key_map.h"

#include <QKeyEvent>

namespace {

Key functionKey(int qtKey) {
    // Relies on F1 to F12 being consecutive in both enumerations: Qt::Key_F3 is 2 past Key_F1 and
    // so gives Key::F1 + 2.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (qtKey - Qt::Key_F1));
    return Key::None;
}

Key cursorKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Clear: return Key::Clear;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_End: return Key::End;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Key::Tab;
    default: return Key::None;
    }
}

bool isPrintable(char32_t c) { return c >= 0x20 && c != 0x7f; }

}  // namespace

KeyPress mapKey(int qtKey, Qt::KeyboardModifiers modifiers, char32_t typed) {
    KeyPress press;
    press.modifiers.control = modifiers.testFlag(Qt::ControlModifier);
    press.modifiers.shift = modifiers.testFlag(Qt::ShiftModifier);
    press.modifiers.alt = modifiers.testFlag(Qt::AltModifier);
    press.character = isPrintable(typed) ? typed : 0;
    // Control makes a letter type a control code, which isPrintable has turned into 0 above, so
    // the letter is rebuilt from the key: Key_C gives 'a' + 2 = 'c', with or without Shift.
    if (press.modifiers.control && press.character == 0 && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        press.character = static_cast<char32_t>('a' + (qtKey - Qt::Key_A));

    // Tested before the rest, or a keypad digit would end as Key::Character. Other keypad keys
    // fall through to the tests below.
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
            press.key = static_cast<Key>(static_cast<int>(Key::Keypad0) + (qtKey - Qt::Key_0));
            return press;
        }
        if (qtKey == Qt::Key_Slash) {
            press.key = Key::KeypadDivide;
            return press;
        }
    }
    if (Key k = functionKey(qtKey); k != Key::None) {
        press.key = k;
        return press;
    }
    if (Key k = cursorKey(qtKey); k != Key::None) {
        press.key = k;
        return press;
    }
    press.key = press.character != 0 ? Key::Character : Key::Other;
    return press;
}

KeyPress mapKeyEvent(const QKeyEvent& event) {
    const QString text = event.text();
    char32_t typed = 0;
    if (!text.isEmpty()) typed = text.toUcs4().value(0);
    return mapKey(event.key(), event.modifiers(), typed);
}
