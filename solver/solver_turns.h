#pragma once
// Small building blocks shared by the solver's stages: reading a facet's colour, playing
// fixed turn lists, the six-turn alternation and the random cube-turn direction.
#include <initializer_list>
#include <span>

#include "engine/puzzle.h"

// A half turn as the stages write it: face, position, direction (control 0).
struct SolverMove {
    int face, position;
    Direction direction;
};

// The colour of facet face.position at this moment.
inline int colourAt(const Puzzle& p, int face, int position) {
    return p.game.facets[face][position].colour;
}
// Plays the half turns left to right through solverTurn.
void playTurns(Puzzle& p, std::initializer_list<SolverMove> turns);
void playTurns(Puzzle& p, std::span<const SolverMove> turns);
// One whole-cube move (control 1) through solverTurn.
void playCubeTurn(Puzzle& p, int face, int position, Direction direction);
// alt X / Y: draws one random number r (mod 2) and plays six turns alternating X and Y,
// starting with X when r is 0 and with Y when r is 1.
void alternate(Puzzle& p, SolverMove x, SolverMove y);
// Draws one random number: kRight when it is odd, kLeft when even. The direction of the
// whole-cube moves (1, 0, d) about the axis through faces 0 and 4.
Direction randomCubeDirection();
