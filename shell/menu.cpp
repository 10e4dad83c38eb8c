#include "shell/menu.h"

#include <array>

namespace {

constexpr std::array<MenuItem, 3> kFile{{
    {"&Get\tF3", 100},
    {"&Write\tF4", 101},
    {"&Quit\tF10", 102},
}};

constexpr std::array<MenuItem, 12> kEdit{{
    {"&Undo\tF5", 200},
    {"&Redo\tF6", 201},
    {"&Clear", 202},
    {"&Practice\tF7", 203},
    {"Randomi&ze\tF8", 204},
    {"Auto-&solve\tF9", 205},
    {"&Orientize\tF11", 206},
    {"&Speed\t>", 207},
    {"&Slow\t<", 208},
    {"&Sound\t@", 209},
    {"&View\tv", 210},
    {"Di&mension\tF12", 211},
}};

constexpr std::array<MenuItem, 4> kHelp{{
    {"&Description\t?", 900},
    {"&Features\t!", 901},
    {"&References\t^", 902},
    {"&About\tF1", 903},
}};

constexpr std::array<MenuPopup, 3> kMenuBar{{
    {"&File", kFile},
    {"&Edit", kEdit},
    {"&Help", kHelp},
}};

}  // namespace

std::span<const MenuPopup> menuBar() { return kMenuBar; }
