#pragma once
// Layout of the flat net, recomputed for every client size.
//
// Net cells: the six faces lie in a cross of square cells on a grid of pitch `cell`
// pixels. Grid line k is at x = ox + k*cell and y = oy + k*cell; cell (col, row) spans
// the grid lines col..col+1 and row..row+1. A face's triangles are placed relative to its
// origin, 2*delta - 1 pixels inside the top-left corner of its cell. In landscape the
// back face sits right of the right face, turned half a turn; in portrait it sits below
// the bottom face, upright.
#include <array>
#include <optional>

#include "platform/canvas.h"

namespace flat {

inline constexpr int kSlots = 8;  // 0..3 corner facets, 4..7 inner facets, by quadrant

struct NetCell {
    int col = 0;
    int row = 0;
};

struct ViewGeometry {
    int clientWidth = 0, clientHeight = 0;
    bool portrait = false;
    int d = 1;            // unit: cell pitch minus one
    int cell = 2;         // pitch of the grid
    int c = -2;           // side of the square holding a face's triangles
    int delta = 2;
    int puzzleWidth = 0, puzzleHeight = 0;
    int ox = 0, oy = 0;   // top-left grid line crossing
    int lx = -2, ly = 4;  // label offset
    int markLength = 0;   // L
    int h = 0;            // c/2
    int e = 0;            // leg of every triangle
    // Per slot, relative to the face origin: the triangle's first point, its two relative
    // steps, and the mark point where the letter and the orientation mark go.
    std::array<Point, kSlots> start{};
    std::array<std::array<Point, 2>, kSlots> steps{};
    std::array<Point, kSlots> mark{};

    int gridX(int k) const { return ox + k * cell; }
    int gridY(int k) const { return oy + k * cell; }
};

// The layout for a client area of width x height pixels.
ViewGeometry computeGeometry(int width, int height);
// The cell that shows `face` (0..5) in this layout.
NetCell faceCell(const ViewGeometry& g, int face);
// True for the face drawn turned half a turn (the back face in landscape).
bool faceTurned(const ViewGeometry& g, int face);
// Pixel to which the face's slot start points and mark points are relative.
Point faceOrigin(const ViewGeometry& g, int face);
// The face shown in cell (col, row), if any.
std::optional<int> faceAtCell(const ViewGeometry& g, int col, int row);

}  // namespace flat
