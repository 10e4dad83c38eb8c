#pragma once
// A menu bar as data: popups with their items. In a text an ampersand marks the
// mnemonic; the text after the tab is the shortcut shown beside the item (the keys
// themselves are the accelerator table's).
#include <span>
#include <string_view>

struct MenuItem {
    std::string_view text;
    int command;
};

struct MenuPopup {
    std::string_view text;
    std::span<const MenuItem> items;
};
