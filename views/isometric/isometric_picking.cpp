// Picking in the isometric views: which rhombus holds a point, and where in it.
#include <array>

#include "engine/facet.h"
#include "views/isometric/isometric_view.h"

namespace {

// Column and row of the point in the face's own frame, each 0 or 1 inside the rhombus.
struct Cell {
    int col;
    int row;
};

// Which rhombus of its view holds the point at offset (dx, dy) from the view's centre.
int landscapeFace(const isometric::ViewGeometry& g, bool backView, int dx, int dy) {
    // Multiplying out instead of dividing keeps the side test for the slanted edge exact. With a =
    // 9 and h = 4, the front-view offset (-9, 0) gives -36 and so face 1, while (-9, -5) gives 9
    // and so face 0.
    const int a = g.a, h = g.h;
    if (!backView) {
        if (dx < 0) return h * dx - a * dy < 0 ? 1 : 0;
        return a * dy + h * dx >= 0 ? 2 : 0;
    }
    if (dx < 0) return a * dy + h * dx < 0 ? 3 : 4;
    return h * dx - a * dy >= 0 ? 5 : 4;
}

// Landscape's test with x and y exchanged. In both layouts the centre itself passes the >= tests,
// so it belongs to face 2 in front and face 5 behind.
int portraitFace(const isometric::ViewGeometry& g, bool backView, int dx, int dy) {
    const int b = g.b, h = g.h;
    if (!backView) {
        if (dy < 0) return h * dy - b * dx >= 0 ? 1 : 0;
        return b * dx + h * dy >= 0 ? 2 : 1;
    }
    if (dy < 0) return b * dx + h * dy < 0 ? 4 : 3;
    return h * dy - b * dx >= 0 ? 5 : 3;
}

// t follows the slanted edge, so dy - t and dy + t measure the distance from such an edge.
// Division truncates toward zero, so where offsets run negative the + 1 turns quotients 0 and -1
// into 1 and 0. For face 1 with da = 50, dx = -30 gives column 1, -70 gives 0, and -102 gives -1,
// which selectFacet rejects.
Cell landscapeCell(int face, int dx, int dy, int t, int da, int db, int dh) {
    switch (face) {
        case 0: return {(t - dy - 3) / dh, (dy + 1 + t) / dh + 1};
        case 1: return {(dx + 2) / da + 1, (dy - 3 - t) / db};
        case 2: return {(dx - 4) / da, (dy - 6 + t) / db};
        case 3: return {dx / da + 1, (t + dy) / db + 1};
        case 4: return {(9 - dy - t) / dh + 1, (t - dy + 7) / dh + 1};
        default: return {(7 - dx) / da + 1, (t - dy - 4) / db};
    }
}

Cell portraitCell(int face, int dx, int dy, int t, int da, int db, int dh) {
    switch (face) {
        case 0: return {(dx - 2 - t) / da, (dy + 2) / db + 1};
        case 1: return {(dx + 4 + t) / dh + 1, (t - dx - 6) / dh};
        case 2: return {(dx - 4 + t) / da, (dy - 4) / db};
        case 3: return {(t - dx + 5) / dh + 1, (7 - dx - t) / dh + 1};
        case 4: return {(t + dx) / da + 1, (dy - 2) / db + 1};
        default: return {(dx + 2 - t) / da + 1, (dy - 6) / db};
    }
}

// Screen direction -> own direction of the faces shown turned, for the directions
// 0, 1, 2, 3, 5, 7, 8, 9, 10, 11 in that order.
using DirectionRow = std::array<int, 10>;
// Each row is a permutation of the ten directions and leaves 5 and 7, the two rotations, as they
// are.
constexpr DirectionRow kLandscapeFace0 = {8, 9, 10, 11, 5, 7, 1, 2, 3, 0};
constexpr DirectionRow kLandscapeFace4 = {9, 10, 11, 8, 5, 7, 2, 3, 0, 1};
constexpr DirectionRow kLandscapeFace5 = {2, 3, 0, 1, 5, 7, 10, 11, 8, 9};
constexpr DirectionRow kPortraitFace1 = {11, 8, 9, 10, 5, 7, 0, 1, 2, 3};
constexpr DirectionRow kPortraitFace3 = {10, 11, 8, 9, 5, 7, 3, 0, 1, 2};

// Packs 8..11 into columns 6..9, so 10 becomes 8. The caller must have refused 4 and 6 already:
// they would come out as columns 2 and 4 and pick another direction's entry.
int directionColumn(int direction) {
    if (direction <= kLeft) return direction;
    if (direction == kClockwise) return 4;
    if (direction == kCounterclockwise) return 5;
    return direction - kUpperRight + 6;
}

const DirectionRow* turnedFaceRow(bool portrait, int face) {
    if (!portrait) {
        if (face == 0) return &kLandscapeFace0;
        if (face == 4) return &kLandscapeFace4;
        if (face == 5) return &kLandscapeFace5;
    } else {
        if (face == 1) return &kPortraitFace1;
        if (face == 3) return &kPortraitFace3;
    }
    return nullptr;
}

}  // namespace

bool IsometricView::selectFacet(Puzzle&, int x, int y, int& face, int& quadrant) {
    const isometric::ViewGeometry& g = g_;
    const int cx = g.front.x, cy = g.front.y;
    int dx, dy, t, found;
    if (!g.portrait) {
        // A point in the back view is moved over the front one, so that both are measured from the
        // front centre.
        const bool backView = x >= g.ox + g.sx;
        dx = (backView ? x - g.sx : x) - cx;
        dy = y - cy;
        found = landscapeFace(g, backView, dx, dy);
        t = (g.h * dx) / g.a;
    } else {
        const bool backView = y >= g.oy + g.sy;
        dx = x - cx;
        dy = (backView ? y - g.sy : y) - cy;
        found = portraitFace(g, backView, dx, dy);
        t = (g.h * dy) / g.b;
    }
    // Half of a rhombus side, gap included: a = 100 with delta = 4 gives 92 / 2 + 4 = 50. dh is
    // doubled because it divides distances across the slant, where a rhombus spans about 2h.
    const int da = g.aInner / 2 + g.delta;
    const int db = g.bInner / 2 + g.delta;
    const int dh = 2 * (g.hInner / 2 + g.delta);
    const Cell cell = g.portrait ? portraitCell(found, dx, dy, t, da, db, dh)
                                 : landscapeCell(found, dx, dy, t, da, db, dh);
    // face and quadrant are written only after this test, so a miss leaves the caller's values
    // alone.
    if (cell.col < 0 || cell.col > 1 || cell.row < 0 || cell.row > 1) return false;
    face = found;
    if (cell.col == 1)
        quadrant = cell.row == 0 ? 0 : 1;
    else
        quadrant = cell.row == 1 ? 2 : 3;
    return true;
}

bool IsometricView::mapScreenDirection(Puzzle&, int face, int& direction) {
    if (direction < 0 || direction > kUpperLeft || direction == 4 || direction == 6)
        return false;
    if (const DirectionRow* row = turnedFaceRow(g_.portrait, face))
        direction = (*row)[static_cast<std::size_t>(directionColumn(direction))];
    return true;
}
