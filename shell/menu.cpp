#include "shell/menu.h"

#include <array>

#include "shell/commands.h"

namespace {

constexpr MenuItem item(std::string_view text, Command c) { return {text, commandNumber(c)}; }

constexpr std::array<MenuItem, 3> kFile{{
    item("&Get\tF3", Command::Get),
    item("&Write\tF4", Command::Write),
    item("&Quit\tF10", Command::Quit),
}};

constexpr std::array<MenuItem, 12> kEdit{{
    item("&Undo\tF5", Command::Undo),
    item("&Redo\tF6", Command::Redo),
    item("&Clear", Command::Clear),
    item("&Practice\tF7", Command::TogglePractice),
    item("Randomi&ze\tF8", Command::Randomize),
    item("Auto-&solve\tF9", Command::AutoSolve),
    item("&Orientize\tF11", Command::ToggleOrient),
    item("&Speed\t>", Command::Faster),
    item("&Slow\t<", Command::Slower),
    item("&Sound\t@", Command::ToggleSound),
    item("&View\tv", Command::NextView),
    item("Di&mension\tF12", Command::SwitchRenderer),
}};

constexpr std::array<MenuItem, 4> kHelp{{
    item("&Description\t?", Command::Description),
    item("&Features\t!", Command::Features),
    item("&References\t^", Command::References),
    item("&About\tF1", Command::About),
}};

constexpr std::array<MenuPopup, 3> kMenuBar{{
    {"&File", kFile},
    {"&Edit", kEdit},
    {"&Help", kHelp},
}};

}  // namespace

std::span<const MenuPopup> menuBar() { return kMenuBar; }
