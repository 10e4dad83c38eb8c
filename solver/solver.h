#pragma once
// The auto-solver's driver: the command, the solve itself and the one turn step through
// which every solver turn is made.
#include <span>

#include "engine/history.h"
#include "engine/puzzle.h"

// The auto-solve command: nothing on a solved puzzle, EVENT_SOLVE_REFUSED in orient mode,
// otherwise a full solve. Never throws.
void solvePuzzle(Puzzle& p);
// Runs a solve: EVENT_RESET, the corner and inner-facet stages, then the end steps
// (cheat = 1, EVENT_CHEAT, EVENT_COMPUTED). Returns at once (after EVENT_RESET) while a
// solve is already running. Never throws.
void autoSolve(Puzzle& p);
// Plays given turns as a solve does: EVENT_RESET, each turn through solverTurn (counted,
// paused, abandoned on an interrupting message), then the same end steps. Returns at once
// (after EVENT_RESET) while a solve is already running. Never throws.
void playSolverTurns(Puzzle& p, std::span<const Move> turns);
// One solver turn: looks at the first pending message; an interrupting one (or an abort
// request) abandons a running solve before the turn, any other is dispatched. Then makes
// the counted, paused turn. control is 0 for a half turn, 1 for a whole-cube move.
void solverTurn(Puzzle& p, int face, int position, int direction, int control);
// True from the start of a solve until its end steps have run.
bool solverRunning();
// Asks a running solve to stop: no further solver turn is made and the end steps run.
// Does nothing when no solve runs.
void requestSolverAbort();
