#pragma once
// Move notation: a name for each of the twelve half turns and the six whole-cube quarter
// turns, as the player sees the faces in the flat net (U top, L left, F front, R right,
// D bottom, B back). A half turn is named by the two faces whose shared edge it turns
// about, U/D first, then F/B, then R/L ("UF", "FR", "DB"); a whole-cube turn is named
// by its axis as cubers do: x turns the cube as R turns, y as U, z as F; x', y', z' the
// other way.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/history.h"

// The face letters in face-number order: U L F R D B.
inline constexpr std::string_view kFaceLetters = "ULFRDB";

// The name of what the move does: a half turn's or a whole-cube turn's; a recorded
// diagonal is named by the half turn redo makes for it. "?" for a move the turn code
// rejects.
std::string_view turnName(const Move& m);

// The outcome of reading a text of moves: its moves (the first `kept` of them) and how many
// it holds, or the first token that is not a move and its number (1 for the first token),
// with no moves. `badToken` is ready to quote: cut when long, control characters and
// broken UTF-8 escaped (see printableText).
struct MoveParse {
    std::vector<Move> moves;
    std::size_t total = 0;
    std::string badToken;
    int badIndex = 0;
    bool ok() const { return badIndex == 0; }
};

// Reads moves separated by white space or commas. A half turn is read in either face
// order ("UF" or "FU"), a prime as ' or the typographic one, letters in either case.
// Each half turn becomes a plain move on the name's first face, each whole-cube turn a
// control-1 move. Every token is read; only the first `kept` moves are stored.
MoveParse parseMoves(std::string_view text, std::size_t kept = SIZE_MAX);
