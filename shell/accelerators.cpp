/*
 * Turns a key press, given as a key, the character it typed and the modifiers, into a command
 * number by searching one constant table. An entry names either a key with its Control state or a
 * character, and the two kinds are searched separately. Each key and Control pairing and each
 * character stands in the table once, so the order of entries does not matter; with a duplicate,
 * the earlier entry would win.
 */
#include "shell/accelerators.h"

#include <array>

namespace {

// The zero character is never compared, since the character search takes only entries whose key is
// Key::Character.
constexpr Accelerator key(Key k, int command) { return {k, 0, false, command}; }
constexpr Accelerator ctrl(Key k, int command) { return {k, 0, true, command}; }
constexpr Accelerator chr(char c, int command) { return {Key::Character, c, false, command}; }

// Keypad directions: 300 + direction, and 340 + direction with Control (whole cube).
constexpr std::array kAccelerators{
    key(Key::F3, 100), chr('g', 100), chr('G', 100),
    key(Key::F4, 101), chr('w', 101), chr('W', 101),
    key(Key::F10, 102), chr('q', 102), chr('Q', 102),
    key(Key::Escape, 103),
    key(Key::F5, 200), chr('u', 200), chr('U', 200),
    key(Key::F6, 201), chr('r', 201), chr('R', 201),
    chr('c', 202), chr('C', 202),
    key(Key::F7, 203), chr('p', 203), chr('P', 203),
    key(Key::F8, 204), chr('z', 204), chr('Z', 204),
    key(Key::F9, 205), chr('s', 205), chr('S', 205),
    key(Key::F11, 206), chr('o', 206), chr('O', 206),
    chr('.', 207), chr('>', 207),
    chr(',', 208), chr('<', 208),
    chr('@', 209),
    chr('v', 210), chr('V', 210),
    key(Key::F12, 211), chr('m', 211), chr('M', 211),
    key(Key::Keypad8, 300), key(Key::Up, 300),
    key(Key::Keypad6, 301), key(Key::Right, 301),
    key(Key::Keypad2, 302), key(Key::Down, 302),
    key(Key::Keypad4, 303), key(Key::Left, 303),
    key(Key::Keypad5, 305), key(Key::Clear, 305),
    key(Key::KeypadDivide, 307),
    key(Key::Keypad9, 308), key(Key::PageUp, 308),
    key(Key::Keypad3, 309), key(Key::PageDown, 309),
    key(Key::Keypad1, 310), key(Key::End, 310),
    key(Key::Keypad7, 311), key(Key::Home, 311),
    ctrl(Key::Keypad8, 340), ctrl(Key::Up, 340),
    ctrl(Key::Keypad6, 341), ctrl(Key::Right, 341),
    ctrl(Key::Keypad2, 342), ctrl(Key::Down, 342),
    ctrl(Key::Keypad4, 343), ctrl(Key::Left, 343),
    ctrl(Key::Keypad5, 345), ctrl(Key::Clear, 345), ctrl(Key::F12, 345),
    ctrl(Key::KeypadDivide, 347), ctrl(Key::F11, 347),
    ctrl(Key::Keypad9, 348), ctrl(Key::PageUp, 348),
    ctrl(Key::Keypad3, 349), ctrl(Key::PageDown, 349),
    ctrl(Key::Keypad1, 350), ctrl(Key::End, 350),
    ctrl(Key::Keypad7, 351), ctrl(Key::Home, 351),
    chr('?', 900),
    chr('!', 901),
    chr('^', 902),
    chr('a', 903), chr('A', 903), key(Key::F1, 903),
};

}  // namespace

std::span<const Accelerator> acceleratorTable() { return kAccelerators; }

std::optional<int> translateAccelerator(Key pressed, char32_t character, KeyModifiers modifiers) {
    // A key press is looked up as a key first, then as the character it typed.
    if (pressed != Key::Character && pressed != Key::None) {
        for (const Accelerator& a : kAccelerators) {
            if (a.key != pressed) continue;
            // Shift or Alt rules out every key entry. A Control mismatch moves on to the next
            // entry because a key may stand twice: Control+F11 passes over 206 and reaches 347.
            if (a.control == modifiers.control && !modifiers.shift && !modifiers.alt) return a.command;
        }
    }
    // Shift is not tested because it already shows in the character: 'g' and 'G' have their own
    // entries.
    if (character != 0 && !modifiers.control && !modifiers.alt) {
        for (const Accelerator& a : kAccelerators) {
            // Going through unsigned char keeps a negative char from widening to a huge char32_t.
            if (a.key == Key::Character && static_cast<char32_t>(static_cast<unsigned char>(a.character)) == character)
                return a.command;
        }
    }
    return std::nullopt;
}
