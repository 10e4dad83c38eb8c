#include "engine/events.h"
#include "engine/turns.h"
#include "platform/message_pump.h"
#include "solver/corner_stages.h"
#include "solver/inner_stages.h"
#include "solver/solver.h"

namespace {

// One solver for the process.
bool solving = false;
bool abortRequested = false;

// Thrown by a solver turn to leave the stages from any depth; caught only by autoSolve.
struct SolveAbandoned {};

[[noreturn]] void abandonSolve() {
    abortRequested = true;
    throw SolveAbandoned{};
}

}  // namespace

bool solverRunning() { return solving; }

void requestSolverAbort() {
    if (solving) abortRequested = true;
}

void solvePuzzle(Puzzle& p) {
    if (checkSolved(p)) return;
    if (p.orient) {
        sendEvent(p, EVENT_SOLVE_REFUSED);
        return;
    }
    autoSolve(p);
}

namespace {

// The frame of every solve: runs `stages` unless a solve is running, then the end steps.
template <class Stages>
void runSolve(Puzzle& p, Stages stages) {
    sendEvent(p, EVENT_RESET);
    if (solving) return;
    solving = true;
    try {
        stages();
    } catch (const SolveAbandoned&) {
        // The turns made so far stay made; the end steps follow as after a full solve.
    }
    abortRequested = false;
    solving = false;
    p.cheat = 1;
    sendEvent(p, EVENT_CHEAT);
    sendEvent(p, EVENT_COMPUTED);
}

}  // namespace

void autoSolve(Puzzle& p) {
    runSolve(p, [&p] {
        solveCorners(p);
        solveInnerFacets(p);
    });
}

void playSolverTurns(Puzzle& p, std::span<const Move> turns) {
    runSolve(p, [&p, turns] {
        for (const Move& t : turns) solverTurn(p, t.face, t.position, t.direction, t.control);
    });
}

void solverTurn(Puzzle& p, int face, int position, int direction, int control) {
    const PendingMessage pending = p.messages ? p.messages->peekPending() : PendingMessage::None;
    if (pending == PendingMessage::Interrupt) {
        // The interrupting message stays queued for the main loop.
        if (solving) abandonSolve();
    } else {
        if (pending == PendingMessage::Other) p.messages->dispatchPending();
        if (solving && abortRequested) abandonSolve();
    }
    movePuzzleDelay(p, face, position, direction, control);
}
