#pragma once
// The turn animation's rules: frame count, angles, pauses, and the axis and sense of the
// rotation that shows a move. Pure functions; GlView plays them.
#include <vector>

#include "engine/facet.h"
#include "views/gl/gl_geometry.h"

// The animation state drawn by each frame. At rest `face` is 7.
struct GlTurnState {
    static constexpr int kRest = 7;
    static constexpr Direction kRestDirection = static_cast<Direction>(-1);  // no move shown
    int face = kRest;
    int position = -1;
    Direction direction = kRestDirection;
    Control control = kPlainMove;  // kWholeCube while a whole-cube move is shown
    double angle = 0.0;  // degrees reached
};

// Frames of one ordinary animated move for a delay in milliseconds: min(delay, 9) + 1.
int turnFramesFor(int delay);

// The frames of one animated move.
struct TurnAnimation {
    std::vector<double> angles;  // degrees of each frame; the last is the full angle
    int pauseMs = 0;             // pause after each frame
};
// Plans a move: `frames` from turnFramesFor, mode 1 (ordinary) or 2 (undo/redo: half the
// frames), whole-cube moves 90 degrees and half turns 180; the pause is
// 40 * (delay / (frames * speed)) ms with integer division, at most INT_MAX.
TurnAnimation planTurnAnimation(int frames, int mode, bool wholeCube, int delay);

// True when a move turns the whole cube rather than one edge (as the engine decides it).
bool isWholeCubeMove(Direction direction, Control control);

// The vector of direction 0 up, 1 right, 2 down, 3 left on a face.
gl_model::Vec3 directionVector(int face, Direction direction);

// Axis of a whole-cube move on `face` in `direction` (only its value modulo 4 counts):
// the face's outward normal crossed with the direction's vector.
gl_model::Vec3 wholeCubeAxis(int face, Direction direction);

// The edge turned by a half turn and the sense in which the angle grows.
struct EdgeTurn {
    gl_model::Vec3 axis;  // edge direction: two components +-1, one 0
    float sign;           // +1 when a positive rotation moves the face the move's way
};
// Half turn of face 0..5, quadrant 0..3, direction 0..3.
EdgeTurn halfTurnEdge(int face, int quadrant, Direction direction);
