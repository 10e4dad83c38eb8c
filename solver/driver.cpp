#include <utility>
#include <vector>

#include "engine/events.h"
#include "engine/playback.h"
#include "engine/turns.h"
#include "solver/corner_stages.h"
#include "solver/inner_stages.h"
#include "solver/solver.h"

namespace {

// One solve plays at a time, from its first turn until its end steps have run.
bool solving = false;

// The stages work on a copy of the settings and the position, without seams: nothing is
// drawn, sent or heard, and the turns they make are read back from the copy's own (fresh)
// undo list.
std::vector<Move> computeTurns(const Puzzle& p) {
    Puzzle copy;
    copy.settings = p.settings;
    copy.game.facets = p.game.facets;
    solveCorners(copy);
    solveInnerFacets(copy);
    std::vector<Move> turns;
    for (MoveRecord r : copy.game.history.undoList.oldestFirst()) turns.push_back(r.unpack());
    return turns;
}

// The frame of every solve: plays `turns` unless a solve is playing, then the end steps
// and `afterEnd`.
void runSolve(Puzzle& p, std::span<const Move> turns, std::function<void()> afterEnd) {
    sendEvent(p, PuzzleEvent::Reset);
    if (solving) return;
    solving = true;
    playTurns(p, turns, [&p, afterEnd = std::move(afterEnd)] {
        // The turns made so far stay made, whether all were made or the solve was stopped.
        solving = false;
        p.game.cheat = 1;
        sendEvent(p, PuzzleEvent::CheatChanged);
        sendEvent(p, PuzzleEvent::AutoSolveEnded);
        if (afterEnd) afterEnd();
    });
}

}  // namespace

bool solverRunning() { return solving; }

void solvePuzzle(Puzzle& p) {
    if (checkSolved(p)) return;
    if (p.settings.orient) {
        sendEvent(p, PuzzleEvent::SolveRefused);
        return;
    }
    autoSolve(p);
}

std::vector<Move> autoSolveTurns(const Puzzle& p) { return computeTurns(p); }

void autoSolve(Puzzle& p) {
    if (solving) {
        sendEvent(p, PuzzleEvent::Reset);
        return;
    }
    const std::vector<Move> turns = computeTurns(p);
    runSolve(p, turns, {});
}

void playSolverTurns(Puzzle& p, std::span<const Move> turns, std::function<void()> afterEnd) {
    runSolve(p, turns, std::move(afterEnd));
}

void solverTurn(Puzzle& p, int face, int position, Direction direction, Control control) {
    movePuzzle(p, face, position, direction, control, kInstant);
}
