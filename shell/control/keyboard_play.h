#pragma once
// Playing without the mouse and sharing games: the move entry line's moves, the keyboard
// cursor's keys, Set up scramble and Copy scramble. The window procedure hands these
// commands here; the moves go through the code paths of Paste moves and randomize.
#include <string>
#include <string_view>

class StatusLine;
class WindowSystem;
struct Puzzle;

// The move entry line's Enter: its moves played as Paste moves plays them, but as the
// player's own (no help counted). A token that does not read is named beside the line (and
// on stderr) and nothing is played; played moves empty the line. Returns the status message.
std::string playTypedMoves(Puzzle& p, WindowSystem& window);

// What a set-up did: the status message, or the refusal to show in a box.
struct SetUpOutcome {
    std::string status;
    std::string error;
};
// Set up scramble of `text`: from the solved cube, the scramble's turns made as randomize
// makes its turns (the timer armed, the game scrambled), and the statistics told it is a
// set-up. A text the scramble reader refuses changes nothing.
SetUpOutcome setUpScramble(Puzzle& p, StatusLine& status, std::string_view text);

// Copy scramble: the turns from the solved cube to the game's starting position, in
// notation, on the clipboard. Returns the status message (also when it is not known).
std::string copyScramble(const Puzzle& p, WindowSystem& window);

// A keyboard cursor command (a step, the next or previous facet or face): moves the cursor
// over the facets the renderer shows and shows it. False for any other command.
bool moveKeyboardCursor(Puzzle& p, int command);

// True when a direction key goes to the keyboard cursor: the cursor is shown and the
// pointer at (x, y) is on no facet.
bool cursorTakesDirectionKeys(Puzzle& p, int x, int y);
