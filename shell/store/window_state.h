#pragma once
// The window as the player left it: its place and size, maximised or not, the renderer and
// whether the move list was shown. Kept in "<data directory>/wgyrel.window", apart from the
// settings in wgyrel.ini, as lines "key value":
//     x 120
//     y 80
//     width 960
//     height 720
//     maximised 0
//     renderer 4
//     movelist 1
// Every key is optional; a file the game cannot use is reported and left for the defaults.
#include <optional>
#include <string>

#include "platform/renderer.h"

struct WindowState {
    // The normal (not maximised) frame: position of its top left corner and client size.
    std::optional<int> x, y, width, height;
    bool maximised = false;
    std::optional<Renderer> renderer;  // one of kRenderers, kept by its number
    bool moveList = false;
    friend bool operator==(const WindowState&, const WindowState&) = default;
};

// What reading the file gave: the state (the defaults when none or unusable) and, for a
// file that is there but cannot be read or used, why, naming the file.
struct WindowStateRead {
    WindowState state;
    std::string problem;
};

// "<data directory>/wgyrel.window".
std::string windowStatePath();

// The state written in `text`; `problem` names the first line it cannot use ("line 3: ...").
WindowStateRead parseWindowState(const std::string& text);
// The state in the file at `path`; no file is no problem.
WindowStateRead readWindowState(const std::string& path);
// The text of `state` in the file's format.
std::string formatWindowState(const WindowState& state);
// Replaces the file at `path` with `state` (atomically); false when it could not be written.
bool writeWindowState(const std::string& path, const WindowState& state);
