#pragma once
// Scrambles in notation: Edit > Set up scramble reads one (typed or pasted) into the moves
// to play from the solved cube, and Copy scramble writes a game's scramble as notation, so
// that two players can race the same position. Toolkit-free and headless.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/facet.h"
#include "engine/history.h"

// The longest scramble one set-up plays (as many as one paste plays).
inline constexpr std::size_t kSetUpMovesMax = 10000;

// A scramble read for setting up: the moves to hand to scramblePuzzle after resetPuzzle,
// the position they lead to, and their canonical notation; or why it is refused.
struct SetUpScramble {
    std::vector<Move> moves;  // half turns as plain moves, whole-cube turns as control-1 moves
    CubeFacets position{};    // the facets after playing the moves on the solved cube
    std::string text;         // the moves in canonical notation
    std::string error;        // empty when the scramble can be played
    bool ok() const { return error.empty(); }
};

// Reads `text` as a scramble: every token must be a move of the notation (separated by
// white space or commas, as Paste moves reads them). Refused, with the message to show:
// a token that does not read ("Cannot read "<token>" (word N of the scramble) as a move;
// nothing was set up."), no moves, more than kSetUpMovesMax moves, and moves that leave
// the cube solved (in orient mode `orient`, as the game judges a solve).
SetUpScramble readSetUpScramble(std::string_view text, bool orient);

// The moves in notation, one blank between moves ("UF DB x'"); empty for none. This is
// the text Copy scramble puts on the clipboard; reading it back gives the same position.
std::string scrambleText(std::span<const Move> moves);

// The facets after playing `moves` (valid moves) on the solved cube.
CubeFacets positionAfter(std::span<const Move> moves);

// `text` in canonical notation (each move named as scrambleText names it), or nothing when
// a token does not read or there are more than `maxMoves` moves.
std::optional<std::string> canonicalNotation(std::string_view text, std::size_t maxMoves = kSetUpMovesMax);
