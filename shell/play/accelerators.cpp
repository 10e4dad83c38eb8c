#include "shell/play/accelerators.h"

#include <array>

#include "engine/keyboard_cursor.h"
#include "shell/play/commands.h"

namespace {

constexpr Accelerator key(Key k, Command c) { return {k, 0, false, false, commandNumber(c)}; }
constexpr Accelerator chr(char ch, Command c) { return {Key::Character, ch, false, false, commandNumber(c)}; }
constexpr Accelerator chrNumber(char ch, int command) { return {Key::Character, ch, false, false, command}; }
constexpr Accelerator ctrlChr(char ch, Command c) { return {Key::Character, ch, true, false, commandNumber(c)}; }
// A keypad turn in `direction`: with Control it turns the whole cube.
constexpr Accelerator pad(Key k, int direction) { return {k, 0, false, false, keypadCommandNumber(direction, false)}; }
constexpr Accelerator ctrlPad(Key k, int direction) { return {k, 0, true, false, keypadCommandNumber(direction, true)}; }
// A keyboard cursor step: Shift with the cursor key of that direction.
constexpr Accelerator shiftStep(Key k, CursorStep step) {
    return {k, 0, false, true, cursorStepCommandNumber(static_cast<int>(step))};
}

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
    pad(Key::Keypad8, 0), pad(Key::Up, 0),
    pad(Key::Keypad6, 1), pad(Key::Right, 1),
    pad(Key::Keypad2, 2), pad(Key::Down, 2),
    pad(Key::Keypad4, 3), pad(Key::Left, 3),
    pad(Key::Keypad5, 5), pad(Key::Clear, 5),
    pad(Key::KeypadDivide, 7),
    pad(Key::Keypad9, 8), pad(Key::PageUp, 8),
    pad(Key::Keypad3, 9), pad(Key::PageDown, 9),
    pad(Key::Keypad1, 10), pad(Key::End, 10),
    pad(Key::Keypad7, 11), pad(Key::Home, 11),
    ctrlPad(Key::Keypad8, 0), ctrlPad(Key::Up, 0),
    ctrlPad(Key::Keypad6, 1), ctrlPad(Key::Right, 1),
    ctrlPad(Key::Keypad2, 2), ctrlPad(Key::Down, 2),
    ctrlPad(Key::Keypad4, 3), ctrlPad(Key::Left, 3),
    ctrlPad(Key::Keypad5, 5), ctrlPad(Key::Clear, 5), ctrlPad(Key::F12, 5),
    ctrlPad(Key::KeypadDivide, 7), ctrlPad(Key::F11, 7),
    ctrlPad(Key::Keypad9, 8), ctrlPad(Key::PageUp, 8),
    ctrlPad(Key::Keypad3, 9), ctrlPad(Key::PageDown, 9),
    ctrlPad(Key::Keypad1, 10), ctrlPad(Key::End, 10),
    ctrlPad(Key::Keypad7, 11), ctrlPad(Key::Home, 11),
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
            if (a.control == modifiers.control && a.shift == modifiers.shift && !modifiers.alt) return a.command;
        }
    }
    if (character != 0 && !modifiers.alt) {
        for (const Accelerator& a : kAccelerators) {
            if (a.key == Key::Character && a.control == modifiers.control &&
                static_cast<char32_t>(static_cast<unsigned char>(a.character)) == character)
                return a.command;
        }
    }
    return std::nullopt;
}
