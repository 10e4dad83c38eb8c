#pragma once
// Scrambles as the randomize command makes them: one draw for the count (24 or 25 half
// turns), then for each turn a face, a position and a parity draw for the direction.
#include "engine/random.h"
#include "engine/turns.h"

inline void scramblePuzzle(Puzzle& p) {
    const int turns = nextRandom() % 2 + 23 + 1;
    for (int i = 0; i < turns; ++i) {
        const int face = nextRandom() % 6;
        const int position = nextRandom() % 4;
        const auto direction = static_cast<Direction>(nextRandom() % 2 == 1 ? (position + 1) % 4 : (position + 3) % 4);
        movePuzzle(p, face, position, direction, kPlainMove, kInstant);
    }
    resetHistory(p, p.game.history.undoList, true);
    resetHistory(p, p.game.history.redoList, false);
}
