#pragma once
// The jumbling model: the cube cut by the cut planes of its 12 edge axes into solids that
// turn by any angle. A turn about an axis rotates every piece wholly on the far side of
// the axis' cut plane (its cap); it is blocked while a piece straddles that plane. A cap
// stops where the cut plane of another axis stops being crossed by any piece.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "jumble/solids.h"
#include "jumble/vector3.h"

namespace jumble {

inline constexpr int kAxes = 12;
// The cut plane of an axis lies this far from the centre: through two face centres.
inline constexpr double kCutOffset = 0.70710678118654752440;
// A piece straddles a plane when vertices lie more than this far on both of its sides.
inline constexpr double kStraddle = 1e-7;

// The unit directions of the 12 edge axes: every vector with two components +-1 and one
// 0, normalised; axis a+1 is the opposite of axis a for even a.
const std::array<Vec3, kAxes>& axisDirections();
// The axis pointing the other way.
constexpr int oppositeAxis(int axis) { return axis ^ 1; }

// One piece: its solid as cut from the solved cube, the rotation carrying it to where it
// is, and its vertices there.
struct Piece {
    Solid home;
    Mat3 rotation;
    std::vector<Vec3> vertices;
};

// A position of the jumbling model: the pieces in a fixed order (the order of the cut).
struct Position {
    std::vector<Piece> pieces;
};

// A turn: an axis and an angle in radians, counter-clockwise seen from the axis' tip.
struct Turn {
    int axis = 0;
    double angle = 0;
};

// The solved cube: the 45 solids that the 12 cut planes cut [-1,1]^3 into.
Position solvedPosition();
// The pieces wholly on the cap side of the axis' cut plane.
std::vector<int> capPieces(const Position& position, int axis);
// The pieces that straddle the axis' cut plane: a turn about it is blocked by them.
std::vector<int> blockingPieces(const Position& position, int axis);
// True when no piece straddles the axis' cut plane.
bool isTurnable(const Position& position, int axis);
// Applies the turn when the axis is turnable (the angle snapped to a known one within
// rounding); false and no change otherwise.
bool applyTurn(Position& position, Turn turn);
// The turn that undoes `turn`.
constexpr Turn inverseOf(Turn turn) { return {turn.axis, -turn.angle}; }
// The rotation of a turn.
Mat3 turnRotation(Turn turn);

// An angle where a cap can stop, and the other axes whose cut planes become free there.
struct StoppingAngle {
    double angle = 0;
    std::vector<int> freedAxes;
};
// The angles in (-pi, pi] other than 0 at which the cut plane of some other axis stops
// being crossed by any piece, plus the half turn (the cap always fits its place again
// there), ascending; empty when the axis is blocked.
std::vector<StoppingAngle> stoppingAngles(const Position& position, int axis);
// Whether the cut plane of `axis` is crossed by no piece once the cap of `turningAxis` is
// turned by `angle` (unchanged position otherwise).
bool planeFreeDuringTurn(const Position& position, int turningAxis, double angle, int axis);

// The canonical key of a position: where every piece's vertices and stickers are, as
// rounded coordinates, sorted, so two positions that look the same have the same key
// (pieces that look alike may trade places).
std::string positionKey(const Position& position);
// True when the pieces of the two positions lie within `tolerance` of each other, piece by piece.
bool samePlacement(const Position& a, const Position& b, double tolerance = 1e-6);
// True when the pieces form the cube again and every face shows one colour.
bool isSolved(const Position& position);
// The faces of a piece where it is now.
std::vector<FacePolygon> placedFaces(const Piece& piece);

// Known angles a computed angle is snapped to: 0, the half turn and the partial angles
// +-arccos(1/3) and +-(pi - arccos(1/3)) of the solved cube.
double snapAngle(double angle);

}  // namespace jumble
