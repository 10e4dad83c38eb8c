/*
 * Checks a scramble by playing it on a scratch puzzle, and writes moves back as notation.
 * readSetUpScramble fills moves, position and text only once each check has passed, so a result
 * with an error carries none of them. canonicalNotation parses and rewrites without playing, so it
 * accepts a scramble that ends solved.
 */
#include "shell/play/setup_scramble.h"

#include "engine/notation.h"
#include "engine/puzzle.h"
#include "engine/turns.h"

SetUpScramble readSetUpScramble(std::string_view text, bool orient) {
    SetUpScramble s;
    const MoveParse parse = parseMoves(text, kSetUpMovesMax);
    if (!parse.ok()) {
        s.error = "Cannot read \"" + parse.badToken + "\" (word " + std::to_string(parse.badIndex) +
                  " of the scramble) as a move; nothing was set up.";
        return s;
    }
    if (parse.total == 0) {
        s.error = "The scramble holds no moves; nothing was set up.";
        return s;
    }
    if (parse.total > kSetUpMovesMax) {
        s.error = "The scramble holds " + std::to_string(parse.total) + " moves, more than the " +
                  std::to_string(kSetUpMovesMax) + " a set-up plays; nothing was set up.";
        return s;
    }
    Puzzle p;
    resetPuzzle(p);
    // Set between resetPuzzle and checkSolved, so that the test judges the position in the asked
    // mode.
    p.settings.orient = orient ? 1 : 0;
    for (const Move& m : parse.moves) movePieces(p, m, kInstant);
    if (checkSolved(p)) {
        s.error = "The scramble leaves the cube solved; nothing was set up.";
        return s;
    }
    s.moves = parse.moves;
    s.position = p.game.facets;
    s.text = scrambleText(s.moves);
    return s;
}

std::string scrambleText(std::span<const Move> moves) {
    std::string text;
    for (const Move& m : moves) {
        if (!text.empty()) text += ' ';
        text += turnName(m);
    }
    return text;
}

CubeFacets positionAfter(std::span<const Move> moves) {
    Puzzle p;
    resetPuzzle(p);
    for (const Move& m : moves) movePieces(p, m, kInstant);
    return p.game.facets;
}

std::optional<std::string> canonicalNotation(std::string_view text, std::size_t maxMoves) {
    const MoveParse parse = parseMoves(text, maxMoves);
    // The total must be compared as well: a text over the cap still parses, and would come back
    // cut short.
    if (!parse.ok() || parse.total > maxMoves) return std::nullopt;
    return scrambleText(parse.moves);
}
