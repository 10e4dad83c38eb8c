/*
 * Describes the File, Edit, View and Help popups as constant tables that menuBar hands out as a
 * span. Helpers set what an entry needs: toggle marks an on/off item, choose puts an item in a
 * numbered exclusive set, and first wraps another helper's result to start a group. Entries carry
 * the same command numbers as the accelerator table, so a menu item and its key ask for the same
 * command.
 */
#include "shell/play/menu.h"

#include <array>

#include "shell/play/commands.h"

namespace {

// The key names after the tab are only label text: a changed shortcut has to be changed in the
// accelerator table as well.
constexpr MenuItem item(std::string_view text, Command c) { return {text, commandNumber(c)}; }
constexpr MenuItem toggle(std::string_view text, Command c) { return {text, commandNumber(c), true}; }
// The first item of a group: a separator above it.
constexpr MenuItem first(MenuItem m) {
    // Works on a copy, so the fields the inner helper set, such as the toggle flag, are kept.
    m.groupStart = true;
    return m;
}
// One of the exclusive choices numbered `choice`.
constexpr MenuItem choose(std::string_view text, int command, int choice) { return {text, command, true, choice}; }

// Two numbers keep the sets apart, so that a renderer and a viewing angle can be chosen side by
// side.
constexpr int kRendererChoice = 1, kViewAngleChoice = 2;

// The saved game; the games to share (the day's puzzle, a scramble typed or copied); quit.
constexpr std::array<MenuItem, 6> kFile{{
    item("&Get\tG, F3", Command::Get),
    item("&Write\tW, F4", Command::Write),
    first(item("Puzzle of the &day\tCtrl+D", Command::DailyPuzzle)),
    item("Set &up scramble...\tCtrl+U", Command::SetUpScramble),
    item("&Copy scramble\tCtrl+B", Command::CopyScramble),
    first(item("&Quit\tQ, F10", Command::Quit)),
}};

// Groups: the history, the puzzle's modes, the pace and sound, the views, the searches,
// the boxes, the moves as text, the jumbling window. Every item has its own Alt letter.
constexpr std::array<MenuItem, 21> kEdit{{
    item("&Undo\tU, F5", Command::Undo),
    item("&Redo\tR, F6", Command::Redo),
    item("&Clear\tC", Command::Clear),
    first(toggle("&Practice\tP, F7", Command::TogglePractice)),
    item("Randomi&ze\tZ, F8", Command::Randomize),
    item("Auto-&solve\tS, F9", Command::AutoSolve),
    toggle("&Orientize\tO, F11", Command::ToggleOrient),
    first(item("Spee&d\t>", Command::Faster)),
    item("Slo&w\t<", Command::Slower),
    toggle("Sou&nd\t@", Command::ToggleSound),
    first(item("&View\tV", Command::NextView)),
    item("Di&mension\tM, F12", Command::SwitchRenderer),
    first(item("&Hint\tH", Command::Hint)),
    item("Solve in &fewest turns\tF", Command::SolveFewest),
    item("Scramble to a random pos&ition\tX", Command::ScrambleRandom),
    first(item("S&tatistics\tT", Command::Statistics)),
    item("Pr&eferences...\tE", Command::Preferences),
    first(item("Cop&y moves\tCtrl+C", Command::CopyMoves)),
    item("P&aste moves\tCtrl+V", Command::PasteMoves),
    toggle("Move &list\tL", Command::ToggleMoveList),
    first(item("&Jumbling...\tJ", Command::Jumbling)),
}};

// Labels count viewing angles from 1, commands from 0: View 3 is viewAngleCommandNumber(2), 272.
// NextView and ToggleMoveList are also in the Edit popup; the latter is a toggle in both, so its
// two entries stand for one state.
constexpr std::array<MenuItem, 14> kView{{
    choose("&Flat net\tN", rendererCommandNumber(Renderer::FlatNet), kRendererChoice),
    choose("&Isometric views\tI", rendererCommandNumber(Renderer::Isometric), kRendererChoice),
    choose("3-&D model\tD", rendererCommandNumber(Renderer::SolidModel), kRendererChoice),
    first(choose("View &1\t1", viewAngleCommandNumber(0), kViewAngleChoice)),
    choose("View &2\t2", viewAngleCommandNumber(1), kViewAngleChoice),
    choose("View &3\t3", viewAngleCommandNumber(2), kViewAngleChoice),
    choose("View &4\t4", viewAngleCommandNumber(3), kViewAngleChoice),
    item("&Next viewing angle\tV", Command::NextView),
    item("&Reset view\tB", Command::ResetView),
    item("&Zoom in\t+", Command::ZoomIn),
    item("Zoom &out\t-", Command::ZoomOut),
    first(toggle("Move &list\tL", Command::ToggleMoveList)),
    toggle("Status &bar\tK", Command::ToggleStatusBar),
    item("&Type moves\t;", Command::TypeMoves),
}};

constexpr std::array<MenuItem, 4> kHelp{{
    item("&Description\t?", Command::Description),
    item("&Features\t!", Command::Features),
    item("&References\t^", Command::References),
    item("&About\tA, F1", Command::About),
}};

// A new popup needs the array size raised too; a size larger than the list would compile and add a
// default popup at the end.
constexpr std::array<MenuPopup, 4> kMenuBar{{
    {"&File", kFile},
    {"&Edit", kEdit},
    {"&View", kView},
    {"&Help", kHelp},
}};

}  // namespace

std::span<const MenuPopup> menuBar() { return kMenuBar; }
