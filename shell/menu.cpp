/*
 * Holds the menu bar as constant data: three popups, File, Edit and Help, whose entries pair a
 * label with a command number. Small constexpr helpers build the entries, and menuBar hands the
 * popups out as one span, so reading the menu runs no command. In a label, & precedes the Alt
 * letter and a tab separates the text from the key names.
 */
#include "shell/menu.h"

#include <array>

#include "shell/commands.h"

namespace {

constexpr MenuItem item(std::string_view text, Command c) { return {text, commandNumber(c)}; }
constexpr MenuItem toggle(std::string_view text, Command c) { return {text, commandNumber(c), true}; }

constexpr std::array<MenuItem, 3> kFile{{
    item("&Get\tG, F3", Command::Get),
    item("&Write\tW, F4", Command::Write),
    item("&Quit\tQ, F10", Command::Quit),
}};

// The stated size has to follow the list: one entry too many does not compile, but one too few
// leaves a default item at the end.
constexpr std::array<MenuItem, 21> kEdit{{
    item("&Undo\tU, F5", Command::Undo),
    item("&Redo\tR, F6", Command::Redo),
    item("&Clear\tC", Command::Clear),
    toggle("&Practice\tP, F7", Command::TogglePractice),
    item("Randomi&ze\tZ, F8", Command::Randomize),
    item("Auto-&solve\tS, F9", Command::AutoSolve),
    toggle("&Orientize\tO, F11", Command::ToggleOrient),
    item("&Speed\t>", Command::Faster),
    item("&Slow\t<", Command::Slower),
    toggle("&Sound\t@", Command::ToggleSound),
    item("&View\tV", Command::NextView),
    item("Di&mension\tM, F12", Command::SwitchRenderer),
    item("&Hint\tH", Command::Hint),
    item("Solve in &fewest turns\tF", Command::SolveFewest),
    item("Scramble to a random pos&ition\tX", Command::ScrambleRandom),
    item("S&tatistics\tT", Command::Statistics),
    item("Pr&eferences...\tE", Command::Preferences),
    item("Cop&y moves\tCtrl+C", Command::CopyMoves),
    item("P&aste moves\tCtrl+V", Command::PasteMoves),
    toggle("Move &list\tL", Command::ToggleMoveList),
    item("&Jumbling...\tJ", Command::Jumbling),
}};

constexpr std::array<MenuItem, 4> kHelp{{
    item("&Description\t?", Command::Description),
    item("&Features\t!", Command::Features),
    item("&References\t^", Command::References),
    item("&About\tA, F1", Command::About),
}};

constexpr std::array<MenuPopup, 3> kMenuBar{{
    {"&File", kFile},
    {"&Edit", kEdit},
    {"&Help", kHelp},
}};

}  // namespace

// The tables have static storage, so the span stays valid for the whole run.
std::span<const MenuPopup> menuBar() { return kMenuBar; }
