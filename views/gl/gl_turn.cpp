#include "views/gl/gl_turn.h"

#include <algorithm>
#include <limits>

using gl_model::Vec3;

int turnFramesFor(int delay) { return std::min(std::max(delay, 0), 9) + 1; }

TurnAnimation planTurnAnimation(int frames, int mode, bool wholeCube, int delay) {
    const int n = std::max(frames, 1);
    int speed = std::max(mode, 1);
    int count = 0;
    if (n < speed) {
        speed = 1;
        count = n;
    } else {
        count = n / speed;
    }
    const double full = wholeCube ? 90.0 : 180.0;
    TurnAnimation plan;
    for (int i = 1; i <= count; ++i) plan.angles.push_back(i * full / count);
    // In 64 bits: 40 times a delay near INT_MAX overflows int.
    const long long pause = 40LL * (std::max(delay, 0) / (static_cast<long long>(n) * speed));
    plan.pauseMs = static_cast<int>(std::min<long long>(pause, std::numeric_limits<int>::max()));
    return plan;
}

bool isWholeCubeMove(Direction direction, Control control) { return direction > 3 || control % 2 != 0; }

Vec3 directionVector(int face, Direction direction) {
    const auto& frame = gl_model::kFaceFrames[face];
    switch (((direction % 4) + 4) % 4) {
    case 0: return frame.up;
    case 1: return frame.right;
    case 2: return -1.0f * frame.up;
    default: return -1.0f * frame.right;
    }
}

Vec3 wholeCubeAxis(int face, Direction direction) {
    return cross(gl_model::kFaceFrames[face].out, directionVector(face, direction));
}

EdgeTurn halfTurnEdge(int face, int quadrant, Direction direction) {
    const auto& frame = gl_model::kFaceFrames[face];
    const auto signs = gl_model::kQuadrantSigns[quadrant];
    const Vec3 across = direction % 2 == 0 ? signs.a * frame.right : signs.b * frame.up;
    const Vec3 axis = frame.out + across;
    // A point of the face beside the edge moves with velocity axis x point under a
    // positive rotation; the angle grows when that agrees with the move's direction.
    const Vec3 besideEdge = frame.out + 0.5f * across;
    const float along = dot(cross(axis, besideEdge), directionVector(face, direction));
    return {axis, along > 0 ? 1.0f : -1.0f};
}
