#pragma once
// A menu bar as data: popups with their items. In a text an ampersand marks the
// mnemonic; the text after the tab is the shortcut shown beside the item (the keys
// themselves are the accelerator table's). The game sets the check marks of checkable
// items through WindowSystem::setCommandChecked. The checkable items of one popup that
// share a non-zero `choice` are one exclusive choice; `groupStart` draws a separator above
// an item that begins a new group.
#include <span>
#include <string_view>

struct MenuItem {
    std::string_view text;
    int command;
    bool checkable = false;  // a mode switch: shows a check mark while the mode is on
    int choice = 0;          // non-zero: one of the exclusive choices with this number
    bool groupStart = false; // a separator above it
};

struct MenuPopup {
    std::string_view text;
    std::span<const MenuItem> items;
};
