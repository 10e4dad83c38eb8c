#pragma once
// The game's menu bar.
#include <span>

#include "platform/menu.h"

// The popups in their order on the menu bar.
std::span<const MenuPopup> menuBar();
