#pragma once
// The auto-solver's driver: the command, the solve worked out on a copy of the puzzle and
// then played from the main loop, and the one turn step through which the stages turn.
#include <functional>
#include <span>
#include <vector>

#include "engine/history.h"
#include "engine/puzzle.h"

// The auto-solve command: nothing on a solved puzzle, PuzzleEvent::SolveRefused in orient mode,
// otherwise a full solve. Never throws.
void solvePuzzle(Puzzle& p);
// The turns a full solve makes from this position, worked out on a copy (the random
// numbers the stages draw are drawn here); the puzzle does not change.
std::vector<Move> autoSolveTurns(const Puzzle& p);
// Runs a solve: PuzzleEvent::Reset, the turns of autoSolveTurns played through the puzzle's
// playback (one per tick, counted, each followed by the turn delay), then the end steps
// (cheat = 1, PuzzleEvent::CheatChanged, PuzzleEvent::AutoSolveEnded). While a solve is already playing: PuzzleEvent::Reset
// only, and no random number is drawn. Without a playback the solve is made at once.
void autoSolve(Puzzle& p);
// Plays given turns as a solve does: PuzzleEvent::Reset, the turns, the same end steps, then
// `afterEnd`. While a solve is already playing: PuzzleEvent::Reset only.
void playSolverTurns(Puzzle& p, std::span<const Move> turns, std::function<void()> afterEnd = {});
// One turn the stages make: counted, not shown (the stages turn a copy of the puzzle).
// control is kPlainMove for a half turn, kWholeCube for a whole-cube move.
void solverTurn(Puzzle& p, int face, int position, Direction direction, Control control);
// True from the start of a solve's playback until its end steps have run.
bool solverRunning();
