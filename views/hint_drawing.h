#pragma once
// The hint on the flat and isometric views: a bold outline inside the corner facet to press,
// in black or white, whichever stands out on the facet (its own colour stays), and an arrow
// from that facet to the corner facet the drag ends on.
#include <array>
#include <functional>
#include <optional>

#include "platform/canvas.h"
#include "platform/colour.h"

struct Puzzle;

using Triangle = std::array<Point, 3>;

// Pixels of the outline inside the facet's edges.
inline constexpr int kHintOutlineWidth = 4;

// The centre of the circle inside `t` (the point furthest from its edges).
Point incentre(const Triangle& t);
// `t` with every edge moved `inset` pixels towards the inside (rounded to pixels); a
// triangle too small for it shrinks to its incentre.
Triangle insetTriangle(const Triangle& t, double inset);
// The arrow from `from` to `to` as one closed outline of 7 points: a shaft and a head
// whose sizes follow the arrow's length.
std::array<Point, 7> arrowOutline(Point from, Point to);
// Draws the hint: the outline inside `pressed` (the facet filled with `fill`) and the arrow
// from the middle of `pressed` to the middle of `target`.
void drawHintMark(Canvas& dc, const Triangle& pressed, const Triangle& target, Colour fill);
// The keyboard cursor's outline: thinner than the hint's, a pixel inside the facet's edges.
inline constexpr int kCursorOutlineWidth = 3;
inline constexpr int kCursorDotRadius = 3;
// Draws the keyboard cursor on `facet` (filled with `fill`): an outline and a dot.
void drawCursorMark(Canvas& dc, const Triangle& facet, Colour fill);
// Draws the keyboard cursor when it is shown, then the puzzle's hint, when one is shown, on a 2-D view whose facet triangles
// `facetTriangle(face, position)` gives (nothing for a facet the view does not draw).
void drawPuzzleHint(Puzzle& p, const std::function<std::optional<Triangle>(int face, int position)>& facetTriangle);
