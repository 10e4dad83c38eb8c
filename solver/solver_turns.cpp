/*
 * Funnels half turns and whole-cube moves alike into solverTurn, one call per turn, so a list's
 * later turns act on the position its earlier ones left.
 */
#include "solver/solver_turns.h"

#include "engine/random.h"
#include "solver/solver.h"

void playTurns(Puzzle& p, std::initializer_list<SolverMove> turns) {
    playTurns(p, std::span<const SolverMove>(turns.begin(), turns.size()));
}

void playTurns(Puzzle& p, std::span<const SolverMove> turns) {
    for (const SolverMove& t : turns) solverTurn(p, t.face, t.position, t.direction, kPlainMove);
}

void playCubeTurn(Puzzle& p, int face, int position, Direction direction) {
    solverTurn(p, face, position, direction, kWholeCube);
}

void alternate(Puzzle& p, SolverMove x, SolverMove y) {
    const bool startWithY = nextRandom() % 2 == 1;
    for (int i = 0; i < 6; ++i) {
        // With startWithY true, i = 0 gives true != true, so y opens and x closes.
        const bool playX = (i % 2 == 0) != startWithY;
        playTurns(p, {playX ? x : y});
    }
}

Direction randomCubeDirection() { return nextRandom() % 2 == 1 ? kRight : kLeft; }
