#pragma once
// A jumbling game: the position, the turns made from the solved cube (for undo and for
// saving) and the turns undone (for redo). Toolkit-free; the jumbling window drives it.
#include <cstdint>
#include <vector>

#include "jumble/jumble.h"
#include "jumble/jumble_file.h"

namespace jumble {

// A turn made: its angle and the axis and stop index it is saved as.
struct MadeTurn {
    Turn turn;
    IndexedTurn indexed;
};

struct JumbleGame {
    Position position = solvedPosition();
    std::vector<MadeTurn> made;     // oldest first; undo takes the last
    std::vector<MadeTurn> undone;   // redo takes the last
};

// Makes the turn when it is possible and stops at a stopping angle; clears the redo list.
bool makeTurn(JumbleGame& game, Turn turn);
// Takes back the last turn made; false when there is none.
bool undoTurn(JumbleGame& game);
// Makes the last turn undone again; false when there is none.
bool redoTurn(JumbleGame& game);
// Back to the solved cube with an empty history.
void resetGame(JumbleGame& game);
// From the solved cube, `turns` random possible turns, each to a random stopping angle
// (partial ones among them), as a new history.
void scrambleGame(JumbleGame& game, std::uint32_t seed, int turns);
// The game a read file holds (the read must be ok).
JumbleGame gameOfRead(const JumbleRead& read);
// The saved form of the turns made.
std::vector<IndexedTurn> savedTurns(const JumbleGame& game);

// The stopping angle of the axis nearest `angle`, or 0 (no turn) when that is nearer;
// 0 when the axis is blocked.
double nearestStop(const Position& position, int axis, double angle);
// The first stopping angle of the axis past 0 in the direction of `sign` (+1 or -1);
// 0 when the axis is blocked.
double nextStop(const Position& position, int axis, int sign);

}  // namespace jumble
