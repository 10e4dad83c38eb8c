#include "views/flat/flat_geometry.h"

#include <algorithm>

#include "engine/facet.h"

namespace flat {
namespace {

// Cell of each face as a number col + 3*row: the cross with the back face below the
// bottom face. Landscape moves the back face to kLandscapeBackCell.
constexpr std::array<int, kFaces> kCellNumbers = {1, 3, 4, 5, 7, 10};
constexpr int kBackFace = 5;
constexpr NetCell kLandscapeBackCell = {3, 1};

// Mark point codes per slot (x code, y code); the codes' values depend on c.
constexpr std::array<std::array<int, 2>, kSlots> kMarkCodes = {{
    {3, 0}, {3, 3}, {0, 3}, {0, 0}, {2, 1}, {2, 2}, {1, 2}, {1, 1},
}};

int markX(int code, int c) {
    switch (code) {
        case 0: return c / 8 - 2;
        case 1: return 3 * c / 8 - 2;
        case 2: return 5 * c / 8 - 2;
        default: return 7 * c / 8 - 4;
    }
}

int markY(int code, int c) {
    switch (code) {
        case 0: return c / 8 + 6;
        case 1: return 5 * c / 16 + 6;
        case 2: return 13 * c / 20 + 6;
        default: return 7 * c / 8 + 1;
    }
}

}  // namespace

ViewGeometry computeGeometry(int width, int height) {
    ViewGeometry g;
    g.clientWidth = width;
    g.clientHeight = height;
    g.portrait = height >= width;
    const int m = g.portrait ? std::min(height / 4, width / 3) : std::min(height / 3, width / 4);
    g.d = std::max(1, m - 2);
    g.cell = g.d + 1;
    g.c = g.d - 3;
    const int longSide = 4 * g.d + 2, shortSide = 3 * g.d + 2;
    g.puzzleWidth = g.portrait ? shortSide : longSide;
    g.puzzleHeight = g.portrait ? longSide : shortSide;
    g.ox = (width - g.puzzleWidth) / 2;
    g.oy = (height - g.puzzleHeight) / 2;
    g.markLength = g.c / 8;
    g.h = g.c / 2;
    g.e = g.h - 6;

    const int c = g.c, h = g.h, e = g.e;
    // Corner slots have their right angle at the face's corner; inner slots near its centre.
    g.start = {{{h + 3, 1}, {c - 3, h + 3}, {h - 5, c - 4}, {1, h - 5},
                {h + 1, 4}, {c - 5, h + 2}, {h - 3, c - 5}, {3, h - 2}}};
    g.steps = {{
        {{{e, 0}, {0, e}}},   {{{0, e}, {-e, 0}}},  {{{-e, 0}, {0, -e}}}, {{{0, -e}, {e, 0}}},
        {{{e, e}, {-e, 0}}},  {{{-e, e}, {0, -e}}}, {{{-e, -e}, {e, 0}}}, {{{e, -e}, {0, e}}},
    }};
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto& code = kMarkCodes[static_cast<std::size_t>(slot)];
        g.mark[static_cast<std::size_t>(slot)] = {markX(code[0], c), markY(code[1], c)};
    }
    return g;
}

bool faceTurned(const ViewGeometry& g, int face) { return !g.portrait && face == kBackFace; }

NetCell faceCell(const ViewGeometry& g, int face) {
    if (faceTurned(g, face)) return kLandscapeBackCell;
    const int number = kCellNumbers[static_cast<std::size_t>(face)];
    return {number % 3, number / 3};
}

Point faceOrigin(const ViewGeometry& g, int face) {
    const NetCell cell = faceCell(g, face);
    const int inset = 2 * g.delta - 1;
    return {g.ox + inset + cell.col * g.cell, g.oy + inset + cell.row * g.cell};
}

std::optional<int> faceAtCell(const ViewGeometry& g, int col, int row) {
    for (int face = 0; face < kFaces; ++face) {
        const NetCell cell = faceCell(g, face);
        if (cell.col == col && cell.row == row) return face;
    }
    return std::nullopt;
}

}  // namespace flat
