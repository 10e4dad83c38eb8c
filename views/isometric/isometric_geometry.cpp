/*
 * Computes the pixel layout of the cube drawn as two groups of three rhombic faces, and translates
 * between quadrant numbers and the slots of a drawn face. computeGeometry sizes the rhombi to the
 * window, centres the drawing, then fills each face's edge vectors, slot origins and mark offsets.
 * The steps build on each other: sizes come first, then the front corner, then the offsets that
 * depend on both. Nothing is drawn here; a window is used only to report a face number out of
 * range.
 */
#include "views/isometric/isometric_geometry.h"

#include <algorithm>

#include "engine/facet.h"
#include "engine/text.h"
#include "platform/window_system.h"
#include "views/point_ops.h"

namespace isometric {
namespace {

// The square root of 3 as the layout has always used it.
constexpr double kRoot3 = 1.732050808;

// How far the quadrant numbering of each face is turned against the slot numbering:
// slot = (quadrant + kSlotTurn[face]) mod 4.
constexpr std::array<int, kFaces> kSlotTurn = {2, 0, 1, 3, 3, 0};

int truncate(double v) { return static_cast<int>(v); }

// Sizes a and b of the rhombi: limited by the short side, by a tiny window or by the
// long side, keeping the isometric ratio of about 2/sqrt(3) between a - 9 and b - 9.
void computeSizes(ViewGeometry& g, int width, int height) {
    // A 600 x 300 window has t = 346, so the short side limits: n = 138, across = 147, along =
    // 128. A 400 x 400 window has t = 230, so the long side limits: along = 97, across = 110. In
    // every branch both sizes stay at 9 or more, so shrink never divides by zero.
    const int longSide = g.portrait ? height : width;
    const int shortSide = g.portrait ? width : height;
    int along = 9, across = 9;  // size along the long side, size across it
    const int t = truncate((longSide / 2) * 2.0 / kRoot3);
    if (shortSide < t) {
        const int n = std::max(0, (shortSide - 15) / 2 - 4);
        across = n + 9;
        along = truncate(n * kRoot3 * 0.5) + 9;
    } else if (longSide > 51) {
        const int v = (longSide / 2 - 12) / 2;
        along = v + 3;
        across = truncate((along - 9) * 2.0 / kRoot3) + 9;
    }
    g.a = g.portrait ? across : along;
    g.b = g.portrait ? along : across;
}

// Edge vectors E1, E2, E3 of every face's rhombus.
std::array<std::array<Point, kEdges>, kFaces> edgeTable(const ViewGeometry& g) {
    // In each row the third edge is the negative of the first, so the fourth side is the negative
    // of the second. computeMarks relies on this.
    const int a = g.a, b = g.b, h = g.h;
    if (!g.portrait)
        return {{
            {{{-a, -h}, {a, -h}, {a, h}}},
            {{{0, b}, {-a, -h}, {0, -b}}},
            {{{a, -h}, {0, b}, {-a, h}}},
            {{{-a, h}, {0, -b}, {a, -h}}},
            {{{a, h}, {-a, h}, {-a, -h}}},
            {{{0, -b}, {a, h}, {0, b}}},
        }};
    return {{
        {{{-h, -b}, {a, 0}, {h, b}}},
        {{{-h, b}, {-h, -b}, {h, -b}}},
        {{{a, 0}, {-h, b}, {-a, 0}}},
        {{{h, -b}, {h, b}, {-h, b}}},
        {{{-a, 0}, {h, -b}, {a, 0}}},
        {{{h, b}, {-a, 0}, {-h, -b}}},
    }};
}

// The edge less k gaps, each gap scaled to the edge's share of a and b.
Point shrink(const ViewGeometry& g, Point e, int k) {
    // A component of a or b loses exactly k * delta, and one of h about half of that, since h is
    // half of the size it is divided by. Division truncates towards zero, so opposite edges shrink
    // alike.
    return {e.x - (k * g.delta * e.x) / g.a, e.y - (k * g.delta * e.y) / g.b};
}

void warn(WindowSystem* window, const char* routine, int face) {
    if (window) window->messageBox(intCat(routine, face), "Warning", BoxIcon::None);
}

bool validFace(int face) { return face >= 0 && face < kFaces; }

// Because the third edge negates the first, the running sums come to -Q[1]/2, Q[0]/2, Q[1]/2 and
// -Q[0]/2, up to rounding; the ends follow the same pattern with the shorter X. Each step adds to
// the one before, so the loop order matters.
void computeMarks(FaceVectors& f, int face) {
    const auto& Q = f.Q;
    const auto& X = f.X;
    const Point R1 = (Q[0] + Q[1]) / 2, R2 = (Q[2] + Q[1]) / 2, R3 = (Q[2] - Q[1]) / 2;
    const Point Z1 = (X[0] + X[1]) / 2, Z2 = (X[2] + X[1]) / 2, Z3 = (X[2] - X[1]) / 2;
    Point start = -(Q[1] / 2), end = -(X[1] / 2);
    const std::array<Point, 3> startSteps = {R1, R2, R3}, endSteps = {Z1, Z2, Z3};
    // The marks go round the slots 1, 2, 3, 0; each belongs to the rotation shown there.
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            start = start + startSteps[static_cast<std::size_t>(i - 1)];
            end = end + endSteps[static_cast<std::size_t>(i - 1)];
        }
        // Dereferenced unchecked because the caller passes only faces 0 to 5. On face 0, slots 1,
        // 2, 3, 0 give rotations 3, 0, 1, 2.
        const int rotation = *mapFrom3D(face, (i + 1) % 4, nullptr);
        f.markStart[static_cast<std::size_t>(rotation)] = start;
        f.markEnd[static_cast<std::size_t>(rotation)] = end;
    }
}

}  // namespace

ViewGeometry computeGeometry(int width, int height) {
    ViewGeometry g;
    g.clientWidth = width;
    g.clientHeight = height;
    // A square window counts as portrait.
    g.portrait = height >= width;
    computeSizes(g, width, height);
    const int a = g.a, b = g.b;
    g.h = g.portrait ? a / 2 : b / 2;
    g.sx = 2 * a + 3;
    g.sy = 2 * b + 3;
    g.puzzleWidth = g.portrait ? 2 * a + 4 : 4 * a + 7;
    g.puzzleHeight = g.portrait ? 4 * b + 7 : 2 * b + 4;
    // Negative when the window is smaller than the drawing, which then overhangs both sides about
    // equally.
    g.ox = (width - g.puzzleWidth) / 2;
    g.oy = (height - g.puzzleHeight) / 2;
    g.front = {g.ox + a, g.oy + b};
    // Puts the outer edge of the back group on the drawing's last pixel: in landscape, front.x +
    // 2a + 6 + a is ox + 4a + 6, and the width is 4a + 7.
    g.back = g.portrait ? Point{g.front.x, g.front.y + 2 * b + 6}
                        : Point{g.front.x + 2 * a + 6, g.front.y};
    g.aInner = a - 2 * g.delta;
    g.bInner = b - 2 * g.delta;
    g.hInner = g.h - 2 * g.delta;

    const auto edges = edgeTable(g);
    for (int face = 0; face < kFaces; ++face) {
        FaceVectors& f = g.faces[static_cast<std::size_t>(face)];
        f.start = face < 3 ? g.front : g.back;
        f.E = edges[static_cast<std::size_t>(face)];
        for (std::size_t i = 0; i < kEdges; ++i) {
            f.S[i] = shrink(g, f.E[i], 3);
            f.H[i] = shrink(g, f.E[i], 5) / 2;
            f.Q[i] = shrink(g, f.E[i], 5) / 4;
            f.X[i] = shrink(g, f.E[i], 7) / 6;
        }
        // Reads front, delta, sx, sy and portrait from g, so these must be set by now.
        f.K[0] = *diamondOffset3D(g, face, nullptr);
        // Each slot's origin is the previous one moved along a shrunken edge, so the slots go
        // round the rhombus in edge order.
        for (std::size_t i = 1; i < kSlots; ++i) f.K[i] = f.K[i - 1] + f.S[i - 1];
        computeMarks(f, face);
    }
    return g;
}

std::optional<Point> diamondOffset3D(const ViewGeometry& g, int face, WindowSystem* window) {
    if (!validFace(face)) {
        warn(window, "diamondOffset3D: face ", face);
        return std::nullopt;
    }
    // Faces 3 to 5 are also placed from the front corner, shifted by sx or sy; g.back is not used.
    const int cx = g.front.x, cy = g.front.y, d = g.delta, sx = g.sx, sy = g.sy;
    if (!g.portrait) {
        const std::array<Point, kFaces> landscape = {{
            {cx, cy - 2 * d + 1},
            {cx - d - 2, cy + d},
            {cx + 2 * d - 1, cy + d},
            {cx + sx - d + 1, cy - d},
            {cx + sx + d - 1, cy + 2 * d},
            {cx + sx + 2 * d + 2, cy - d},
        }};
        return landscape[static_cast<std::size_t>(face)];
    }
    const std::array<Point, kFaces> portrait = {{
        {cx + d - 1, cy - d - 2},
        {cx - 2 * d, cy},
        {cx + d - 1, cy + 2 * d - 1},
        {cx + 2 * d, cy + sy + d - 1},
        {cx - d + 1, cy + sy - d + 1},
        {cx - 2, cy + sy + 2 * d + 2},
    }};
    return portrait[static_cast<std::size_t>(face)];
}

std::optional<int> mapTo3D(int face, int quadrant, WindowSystem* window) {
    if (!validFace(face)) {
        warn(window, "mapTo3D: face ", face);
        return std::nullopt;
    }
    // On face 3, quadrant 2 lands in slot (2 + 3) % 4 = 1, and mapFrom3D takes slot 1 back to (1 +
    // 4 - 3) % 4 = 2.
    return (quadrant + kSlotTurn[static_cast<std::size_t>(face)]) % 4;
}

std::optional<int> mapFrom3D(int face, int slot, WindowSystem* window) {
    if (!validFace(face)) {
        warn(window, "mapFrom3D: face ", face);
        return std::nullopt;
    }
    // Adding 4 keeps the dividend from going negative, where % would give a negative result.
    return (slot + 4 - kSlotTurn[static_cast<std::size_t>(face)]) % 4;
}

}  // namespace isometric
