/*
 * Maps key presses to command numbers through one constant table. Each entry names either a key or
 * a typed character, with its modifiers, and small constexpr helpers build the entries from
 * Command names or from number ranges such as the keypad turns. translateAccelerator scans the
 * table by key first and, if that finds nothing, by character, and returns the first match. It
 * keeps no state and runs no command: the caller gets a number or nothing.
 */
#include "shell/play/accelerators.h"

#include <array>

#include "engine/keyboard_cursor.h"
#include "shell/play/commands.h"

namespace {

constexpr Accelerator key(Key k, Command c) { return {k, 0, false, false, commandNumber(c)}; }
// Shift stays false here and is not compared for characters, because it already shows in the
// character typed: g or G.
constexpr Accelerator chr(char ch, Command c) { return {Key::Character, ch, false, false, commandNumber(c)}; }
// For commands without an enumerator of their own: the character 3 carries
// viewAngleCommandNumber(2), which is 270 + 2 = 272.
constexpr Accelerator chrNumber(char ch, int command) { return {Key::Character, ch, false, false, command}; }
// Takes the lower-case letter, since that is what arrives for a letter typed with Control. The
// control flag keeps Ctrl+C, copy moves, apart from plain c, clear.
constexpr Accelerator ctrlChr(char ch, Command c) { return {Key::Character, ch, true, false, commandNumber(c)}; }
// A keypad turn in `direction`: with Control it turns the whole cube.
constexpr Accelerator pad(Key k, Direction direction) { return {k, 0, false, false, keypadCommandNumber(direction, false)}; }
// Only the base differs from the plain turn: 340 + direction instead of 300 + direction.
constexpr Accelerator ctrlPad(Key k, Direction direction) { return {k, 0, true, false, keypadCommandNumber(direction, true)}; }
// A keyboard cursor step: Shift with the cursor key of that direction.
constexpr Accelerator shiftStep(Key k, CursorStep step) {
    // Steps run 0..7, so these commands take 360..367 and stay below CursorNextFacet at 370.
    return {k, 0, false, true, cursorStepCommandNumber(static_cast<int>(step))};
}

// Plain letters are listed in both cases because the match is case-sensitive; without the capital,
// Caps Lock would disable the shortcut. A key may appear several times with different modifiers:
// Up turns a piece, Control+Up the whole cube, and Shift+Up moves the keyboard cursor. The array
// size is deduced, so adding an entry needs no count changed, but one that repeats the key and
// modifiers of an earlier entry is never reached.
constexpr std::array kAccelerators{
    key(Key::F3, Command::Get), chr('g', Command::Get), chr('G', Command::Get),
    key(Key::F4, Command::Write), chr('w', Command::Write), chr('W', Command::Write),
    key(Key::F10, Command::Quit), chr('q', Command::Quit), chr('Q', Command::Quit),
    key(Key::Escape, Command::Minimise),
    key(Key::F5, Command::Undo), chr('u', Command::Undo), chr('U', Command::Undo),
    key(Key::F6, Command::Redo), chr('r', Command::Redo), chr('R', Command::Redo),
    chr('c', Command::Clear), chr('C', Command::Clear),
    key(Key::F7, Command::TogglePractice), chr('p', Command::TogglePractice), chr('P', Command::TogglePractice),
    key(Key::F8, Command::Randomize), chr('z', Command::Randomize), chr('Z', Command::Randomize),
    key(Key::F9, Command::AutoSolve), chr('s', Command::AutoSolve), chr('S', Command::AutoSolve),
    chr('h', Command::Hint), chr('H', Command::Hint),
    chr('f', Command::SolveFewest), chr('F', Command::SolveFewest),
    chr('x', Command::ScrambleRandom), chr('X', Command::ScrambleRandom),
    key(Key::F11, Command::ToggleOrient), chr('o', Command::ToggleOrient), chr('O', Command::ToggleOrient),
    chr('.', Command::Faster), chr('>', Command::Faster),
    chr(',', Command::Slower), chr('<', Command::Slower),
    chr('@', Command::ToggleSound),
    chr('v', Command::NextView), chr('V', Command::NextView),
    chr('b', Command::ResetView), chr('B', Command::ResetView),
    // Zoom: + (also = , the same key unshifted on many layouts, and the keypad's) and -.
    chr('+', Command::ZoomIn), chr('=', Command::ZoomIn), chr('-', Command::ZoomOut),
    chr('n', Command::ShowFlatNet), chr('N', Command::ShowFlatNet),
    chr('i', Command::ShowIsometric), chr('I', Command::ShowIsometric),
    chr('d', Command::ShowModel), chr('D', Command::ShowModel),
    chrNumber('1', viewAngleCommandNumber(0)), chrNumber('2', viewAngleCommandNumber(1)),
    chrNumber('3', viewAngleCommandNumber(2)), chrNumber('4', viewAngleCommandNumber(3)),
    chr('k', Command::ToggleStatusBar), chr('K', Command::ToggleStatusBar),
    key(Key::F12, Command::SwitchRenderer), chr('m', Command::SwitchRenderer), chr('M', Command::SwitchRenderer),
    chr('t', Command::Statistics), chr('T', Command::Statistics),
    ctrlChr('c', Command::CopyMoves), ctrlChr('v', Command::PasteMoves),
    chr('l', Command::ToggleMoveList), chr('L', Command::ToggleMoveList),
    chr('j', Command::Jumbling), chr('J', Command::Jumbling),
    pad(Key::Keypad8, kUp), pad(Key::Up, kUp),
    pad(Key::Keypad6, kRight), pad(Key::Right, kRight),
    pad(Key::Keypad2, kDown), pad(Key::Down, kDown),
    pad(Key::Keypad4, kLeft), pad(Key::Left, kLeft),
    pad(Key::Keypad5, kClockwise), pad(Key::Clear, kClockwise),
    pad(Key::KeypadDivide, kCounterclockwise),
    pad(Key::Keypad9, kUpperRight), pad(Key::PageUp, kUpperRight),
    pad(Key::Keypad3, kLowerRight), pad(Key::PageDown, kLowerRight),
    pad(Key::Keypad1, kLowerLeft), pad(Key::End, kLowerLeft),
    pad(Key::Keypad7, kUpperLeft), pad(Key::Home, kUpperLeft),
    ctrlPad(Key::Keypad8, kUp), ctrlPad(Key::Up, kUp),
    ctrlPad(Key::Keypad6, kRight), ctrlPad(Key::Right, kRight),
    ctrlPad(Key::Keypad2, kDown), ctrlPad(Key::Down, kDown),
    ctrlPad(Key::Keypad4, kLeft), ctrlPad(Key::Left, kLeft),
    ctrlPad(Key::Keypad5, kClockwise), ctrlPad(Key::Clear, kClockwise), ctrlPad(Key::F12, kClockwise),
    ctrlPad(Key::KeypadDivide, kCounterclockwise), ctrlPad(Key::F11, kCounterclockwise),
    ctrlPad(Key::Keypad9, kUpperRight), ctrlPad(Key::PageUp, kUpperRight),
    ctrlPad(Key::Keypad3, kLowerRight), ctrlPad(Key::PageDown, kLowerRight),
    ctrlPad(Key::Keypad1, kLowerLeft), ctrlPad(Key::End, kLowerLeft),
    ctrlPad(Key::Keypad7, kUpperLeft), ctrlPad(Key::Home, kUpperLeft),
    // The keyboard cursor: Shift with the cursor keys steps on the screen; brackets walk
    // every facet, braces every face.
    shiftStep(Key::Up, CursorStep::Up), shiftStep(Key::Right, CursorStep::Right),
    shiftStep(Key::Down, CursorStep::Down), shiftStep(Key::Left, CursorStep::Left),
    shiftStep(Key::PageUp, CursorStep::UpRight), shiftStep(Key::PageDown, CursorStep::DownRight),
    shiftStep(Key::End, CursorStep::DownLeft), shiftStep(Key::Home, CursorStep::UpLeft),
    chr(']', Command::CursorNextFacet), chr('[', Command::CursorPreviousFacet),
    chr('}', Command::CursorNextFace), chr('{', Command::CursorPreviousFace),
    chr(';', Command::TypeMoves),
    ctrlChr('u', Command::SetUpScramble), ctrlChr('b', Command::CopyScramble), ctrlChr('d', Command::DailyPuzzle),
    chr('e', Command::Preferences), chr('E', Command::Preferences),
    chr('?', Command::Description),
    chr('!', Command::Features),
    chr('^', Command::References),
    chr('a', Command::About), chr('A', Command::About), key(Key::F1, Command::About),
};

}  // namespace

std::span<const Accelerator> acceleratorTable() { return kAccelerators; }

std::optional<int> translateAccelerator(Key pressed, char32_t character, KeyModifiers modifiers) {
    // A key press is looked up as a key first, then as the character it typed.
    if (pressed != Key::Character && pressed != Key::None) {
        for (const Accelerator& a : kAccelerators) {
            if (a.key != pressed) continue;
            // A modifier mismatch goes on to the next entry, since a later one may hold the same
            // key with other modifiers: Control+F12 passes over the plain F12 entry,
            // SwitchRenderer, and reaches the clockwise whole-cube turn. Control and Shift
            // together match no key entry.
            if (a.control == modifiers.control && a.shift == modifiers.shift && !modifiers.alt) return a.command;
        }
    }
    // Also reached after a key lookup that found nothing, so a named key that types a character
    // can still give that character's command.
    if (character != 0 && !modifiers.alt) {
        for (const Accelerator& a : kAccelerators) {
            // The cast through unsigned char keeps a character code above 127 from becoming a huge
            // char32_t where char is signed.
            if (a.key == Key::Character && a.control == modifiers.control &&
                static_cast<char32_t>(static_cast<unsigned char>(a.character)) == character)
                return a.command;
        }
    }
    return std::nullopt;
}
