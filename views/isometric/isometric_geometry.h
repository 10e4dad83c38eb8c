#pragma once
// Layout of the two isometric views, recomputed for every client size.
//
// Rhombi: each view is a hexagon around a centre pixel, split into three rhombi, one per
// face. A face's rhombus is start, start + E1, start + E1 + E2, start + E1 + E2 + E3
// (E3 = -E1), with start the centre of its view: the front view (faces 0, 1, 2) left or
// above, the back view (faces 3, 4, 5) right or below. a and b are the horizontal and
// vertical sizes of the rhombi; h is half the short one. The facets are drawn in the
// rhombus shrunk by the gap delta, whose corners K0..K3 are the corner slots 0..3.
// A face's own quadrant q lies in slot mapTo3D(face, q).
#include <array>
#include <optional>

#include "platform/canvas.h"

class WindowSystem;

namespace isometric {

inline constexpr int kSlots = 4;
inline constexpr int kEdges = 3;

struct FaceVectors {
    Point start;                   // centre of the face's view
    std::array<Point, kEdges> E;   // rhombus edges
    std::array<Point, kEdges> S;   // edges of the shrunk rhombus
    std::array<Point, kEdges> H;   // half edges: the triangles' legs
    std::array<Point, kEdges> Q;   // quarter edges (orientation marks)
    std::array<Point, kEdges> X;   // sixth edges (orientation marks)
    std::array<Point, kSlots> K;   // corners of the shrunk rhombus, by slot
    // Orientation mark of each own rotation 0..3, relative to the facet's mark point.
    std::array<Point, 4> markStart;
    std::array<Point, 4> markEnd;
};

struct ViewGeometry {
    int clientWidth = 0, clientHeight = 0;
    bool portrait = false;
    int delta = 4;
    int a = 9, b = 9, h = 4;
    int sx = 21, sy = 21;          // 2a + 3, 2b + 3
    int puzzleWidth = 0, puzzleHeight = 0;
    int ox = 0, oy = 0;
    Point front;                   // centre of the front view (cx, cy)
    Point back;                    // centre of the back view
    int lx = -2, ly = 3;           // label offset
    int aInner = 1, bInner = 1, hInner = -4;  // a, b, h less 2*delta
    std::array<FaceVectors, 6> faces{};
};

// The layout for a client area of width x height pixels.
ViewGeometry computeGeometry(int width, int height);

// The table routines check `face` (0..5): for any other face they show a "Warning" box
// through `window` (when not null) and return nothing.
// K0, the first corner of the face's shrunk rhombus.
std::optional<Point> diamondOffset3D(const ViewGeometry& g, int face, WindowSystem* window);
// The slot (0..3) that shows the face's own quadrant q (0..3).
std::optional<int> mapTo3D(int face, int quadrant, WindowSystem* window);
// The face's own quadrant shown in slot r (0..3).
std::optional<int> mapFrom3D(int face, int slot, WindowSystem* window);

}  // namespace isometric
