#pragma once
// The move history in notation: the lines of the move list panel, and the Copy moves and
// Paste moves commands, which exchange notation with the clipboard. No toolkit.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/history.h"

class Clipboard;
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
// The change that turns a shown list into the current one: from line `first` on, `removed`
// lines give way to `inserted`; the lines before and after stay. An undo or a redo changes
// one line, so a long game's list is not built again at each.
struct MoveListEdit {
    std::size_t first = 0;
    std::size_t removed = 0;
    std::vector<MoveListLine> inserted;
    bool empty() const { return removed == 0 && inserted.empty(); }
};
// The smallest such change from `shown` to `now` (the common start and end kept).
MoveListEdit moveListEdit(std::span<const MoveListLine> shown, std::span<const MoveListLine> now);
// The line of the current point (the last move made), or -1 when no move is made.
int currentMoveLine(std::span<const MoveListLine> lines);

// The moves made, oldest first, as one line of notation (empty when none).
std::string madeMovesText(const GameHistory& h);

// The longest sequence one paste plays.
inline constexpr int kPasteMovesMax = 10000;
// The longest text one paste reads: room for kPasteMovesMax moves written at length, so
// that a huge clipboard is refused before it is read.
inline constexpr std::size_t kPasteTextMaxBytes = 1u << 20;

// Copy moves: puts the moves made on the clipboard; returns the status message.
std::string copyMoves(const GameHistory& h, Clipboard& clipboard);
// Paste moves: reads the clipboard as notation and, when every token reads, plays the moves
// at once as counted, undoable moves (drawn once at the end) and marks the game as not
// played by hand (`cheat`); PuzzleEvent::Solved follows when a half turn was made and the puzzle
// is solved. A token that does not read, or too many moves, is named in a box and on
// stderr and nothing is played, as is a text over kPasteTextMaxBytes (refused by its size,
// unread); a solved puzzle outside practice refuses half turns
// (PuzzleEvent::IllegalMove). Returns the status message (empty when there is none to show).
std::string pasteMoves(Puzzle& p, WindowSystem& window);

// Where moves in notation come from: the clipboard (Paste moves) or the move entry line.
enum class MovesSource { Clipboard, Typed };
// What playing moves in notation did: the status message, or why nothing was played.
struct NotationPlay {
    std::string status;  // empty when there is none to show
    std::string error;   // the refusal to show (the token that does not read, too many moves)
};
// The moves of `text` played as Paste moves plays them (counted, undoable, at once, refused
// whole when one token does not read or on a solved puzzle outside practice); only pasted
// moves mark the game as helped, typed ones are the player's own.
NotationPlay playNotationMoves(Puzzle& p, std::string_view text, MovesSource source);
