#pragma once
// The move history in notation: the lines of the move list panel, and the Copy moves and
// Paste moves commands, which exchange notation with the clipboard. No toolkit.
#include <string>
#include <string_view>
#include <vector>

#include "engine/history.h"

class WindowSystem;
struct Puzzle;

// One line of the move list, "12. UF"; an undone move (one redo would make) is marked.
struct MoveListLine {
    std::string text;
    bool undone = false;
    friend bool operator==(const MoveListLine&, const MoveListLine&) = default;
};

// The moves made, oldest first and numbered from 1, then the moves undone, numbered on in
// the order redo makes them.
std::vector<MoveListLine> moveListLines(const GameHistory& h);
// The moves made, oldest first, as one line of notation (empty when none).
std::string madeMovesText(const GameHistory& h);

// The longest sequence one paste plays.
inline constexpr int kPasteMovesMax = 10000;

// Copy moves: puts the moves made on the clipboard; returns the status message.
std::string copyMoves(const GameHistory& h, WindowSystem& window);
// Paste moves: reads the clipboard as notation and, when every token reads, plays the moves
// at once as counted, undoable moves (drawn once at the end) and marks the game as not
// played by hand (`cheat`); EVENT_SOLVED follows when a half turn was made and the puzzle
// is solved. A token that does not read, or too many moves, is named in a box and on
// stderr and nothing is played; a solved puzzle outside practice refuses half turns
// (EVENT_ILLEGAL). Returns the status message (empty when there is none to show).
std::string pasteMoves(Puzzle& p, WindowSystem& window);
