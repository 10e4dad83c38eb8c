#pragma once
#include <array>
#include <cstdint>

// Face numbers: 0 top, 1 left, 2 front, 3 right, 4 bottom, 5 back.
// Quadrants of a face, clockwise as the face lies in the flat net:
// 0 top-right, 1 bottom-right, 2 bottom-left, 3 top-left.
// Position q (0..3) is the corner facet of quadrant q, 4+q the inner facet.
inline constexpr int kFaces = 6;
inline constexpr int kQuadrants = 4;
inline constexpr int kPositions = 8;

// One facet: the face it belongs to when solved and its quarter turns clockwise.
struct Facet {
    std::int32_t colour = 0;
    std::int32_t rotation = 0;
    friend bool operator==(const Facet&, const Facet&) = default;
};

using FaceFacets = std::array<Facet, kPositions>;
using CubeFacets = std::array<FaceFacets, kFaces>;
// A choice of facets, [face][position].
using FacetSet = std::array<std::array<bool, kPositions>, kFaces>;

// Move directions in the frame of the face concerned.
enum Direction : int {
    kUp = 0, kRight = 1, kDown = 2, kLeft = 3,
    kClockwise = 5, kCounterclockwise = 7,
    kUpperRight = 8, kLowerRight = 9, kLowerLeft = 10, kUpperLeft = 11,
};

// The ten directions a key or the wheel can ask for, in the order of their codes; 4 and 6
// name no direction (a whole-cube move may still carry them, see isValidMove).
inline constexpr std::array<Direction, 10> kDirections{kUp,        kRight,      kDown,      kLeft,     kClockwise,
                                                       kCounterclockwise, kUpperRight, kLowerRight, kLowerLeft, kUpperLeft};
// True when `code` is one of kDirections.
constexpr bool isDirection(int code) {
    for (Direction d : kDirections)
        if (d == code) return true;
    return false;
}

// The edge direction `quarterTurns` quarter turns clockwise from kUp (quarterTurns >= 0):
// how an edge number or a geometry table's entry names a direction.
constexpr Direction edgeDirection(int quarterTurns) { return static_cast<Direction>(quarterTurns % 4); }
// The edge direction opposite an edge direction (kUp..kLeft).
constexpr Direction oppositeDirection(Direction edge) { return edgeDirection(edge + 2); }
// The whole-cube axis-turn code (4..7) of the cube move along an edge direction (kUp..kLeft).
constexpr Direction axisTurnDirection(Direction edge) { return static_cast<Direction>(edge + 4); }

// Control code of a move: plain, whole cube (Control held), Tab/Alt held.
enum Control : int { kPlainMove = 0, kWholeCube = 1, kTabMove = 2 };

// How a move is shown: animated, undo/redo, not animated.
enum MoveMode : int { kAnimated = 1, kHistoryMode = 2, kInstant = 3 };
