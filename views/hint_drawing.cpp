/*
 * Turns facet triangles into the hint's and the keyboard cursor's marks on a 2-D canvas.
 * drawPuzzleHint takes the facets from the puzzle state, asks the view's callback for their
 * triangles and hands them on with the fill they are painted in. The two mark functions derive a
 * pair of contrasting colours from that fill and build their shapes with insetTriangle, incentre
 * and arrowOutline. Geometry is worked out in doubles and rounded to pixels on the way out, and no
 * state is kept between calls.
 */
#include "views/hint_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/puzzle.h"
#include "views/facet_colours.h"

namespace {

struct Vec {
    double x, y;
};
Vec vecOf(Point p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }
// Rounds to the nearest pixel; a plain cast would pull every coordinate towards zero.
Point pointOf(Vec v) { return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))}; }
double distance(Vec a, Vec b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Shares of the arrow's length: the head's length and half width, the shaft's half width.
constexpr double kHeadLength = 0.34, kHeadHalfWidth = 0.2, kShaftHalfWidth = 0.06;
// The thinnest shaft still drawn as a shape of its own, in pixels.
constexpr double kMinShaftHalfWidth = 1.5;

}  // namespace

// Averages the corners, each weighted by the length of the opposite side. For (0,0), (30,0),
// (0,40) the weights are 50, 40 and 30, which gives (10,10).
Point incentre(const Triangle& t) {
    const Vec a = vecOf(t[0]), b = vecOf(t[1]), c = vecOf(t[2]);
    const double la = distance(b, c), lb = distance(c, a), lc = distance(a, b), sum = la + lb + lc;
    // The perimeter is zero only when all three corners coincide, so any of them is the centre.
    if (sum <= 0) return t[0];
    return pointOf({(la * a.x + lb * b.x + lc * c.x) / sum, (la * a.y + lb * b.y + lc * c.y) / sum});
}

Triangle insetTriangle(const Triangle& t, double inset) {
    const Vec a = vecOf(t[0]), b = vecOf(t[1]), c = vecOf(t[2]);
    const double la = distance(b, c), lb = distance(c, a), lc = distance(a, b), sum = la + lb + lc;
    const double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    // A flat triangle has an inradius of zero, which would be a divisor below, so it is returned
    // unchanged.
    if (sum <= 0 || area <= 0) return t;
    const Vec centre{(la * a.x + lb * b.x + lc * c.x) / sum, (la * a.y + lb * b.y + lc * c.y) / sum};
    // The area is half the perimeter times the inradius: (0,0), (30,0), (0,40) has area 600 and
    // perimeter 120, hence 10. An inset of 4 then scales by 0.6 and gives (4,4), (22,4), (4,28).
    // From an inset of 10 on, the scale stays at 0 instead of going negative and mirroring the
    // triangle.
    const double inradius = 2 * area / sum;
    // Scaling about the incentre moves every edge by the same distance.
    const double scale = std::max(0.0, (inradius - inset) / inradius);
    Triangle out;
    for (std::size_t i = 0; i < 3; ++i) {
        const Vec v = vecOf(t[i]);
        out[i] = pointOf({centre.x + (v.x - centre.x) * scale, centre.y + (v.y - centre.y) * scale});
    }
    return out;
}

std::array<Point, 7> arrowOutline(Point from, Point to) {
    const Vec f = vecOf(from), t = vecOf(to);
    const double length = distance(f, t);
    // Without a length there is no direction to divide out, so the outline collapses to one point.
    if (length <= 0) return {from, from, from, from, from, from, from};
    const Vec along{(t.x - f.x) / length, (t.y - f.y) / length}, across{-along.y, along.x};
    // The floor of 1.5 pixels takes over for arrows shorter than 25 pixels; the head is then kept
    // at least three times as wide as the shaft so that it still reads as a head.
    const double shaft = std::max(kMinShaftHalfWidth, kShaftHalfWidth * length);
    const double headWidth = std::max(3 * shaft, kHeadHalfWidth * length);
    const Vec neck{t.x - along.x * kHeadLength * length, t.y - along.y * kHeadLength * length};
    auto at = [&](Vec base, double side) { return pointOf({base.x + across.x * side, base.y + across.y * side}); };
    // Runs up one side, over the tip and back down the other. From (0,0) to (100,0) it gives
    // (0,6), (66,6), (66,20), (100,0), (66,-20), (66,-6), (0,-6).
    return {at(f, shaft), at(neck, shaft), at(neck, headWidth), to, at(neck, -headWidth), at(neck, -shaft),
            at(f, -shaft)};
}

void drawHintMark(Canvas& dc, const Triangle& pressed, const Triangle& target, Colour fill) {
    const Colour ink = contrastingColour(fill);
    const Colour edge = contrastingColour(ink);
    // One-pixel outlines at insets 0 to 3 add up to the thick line, leaving inset 4 for the edge
    // colour.
    for (int inset = 0; inset < kHintOutlineWidth; ++inset)
        dc.polygon(insetTriangle(pressed, inset), Pen::solid(ink), Brush::none());
    // A thin line of the other colour keeps the outline sharp against the facet's fill.
    dc.polygon(insetTriangle(pressed, kHintOutlineWidth), Pen::solid(edge), Brush::none());
    dc.polygon(arrowOutline(incentre(pressed), incentre(target)), Pen::solid(edge), Brush::solid(ink));
}

void drawCursorMark(Canvas& dc, const Triangle& facet, Colour fill) {
    const Colour ink = contrastingColour(fill);
    const Colour edge = contrastingColour(ink);
    for (int inset = 1; inset <= kCursorOutlineWidth; ++inset)
        dc.polygon(insetTriangle(facet, inset), Pen::solid(ink), Brush::none());
    dc.polygon(insetTriangle(facet, kCursorOutlineWidth + 1), Pen::solid(edge), Brush::none());
    // A dot in the middle tells the cursor from the hint's outline at a glance.
    const Point c = incentre(facet);
    dc.rectangle(c.x - kCursorDotRadius, c.y - kCursorDotRadius, c.x + kCursorDotRadius + 1, c.y + kCursorDotRadius + 1,
                 Pen::solid(edge), Brush::solid(ink));
}

void drawPuzzleHint(Puzzle& p, const std::function<std::optional<Triangle>(int face, int position)>& facetTriangle) {
    // The cursor's face and position are range-checked here because they index the facets below.
    // This block comes before the hint's early return, so the cursor appears without a hint, and a
    // hint is painted over it.
    if (p.seams.dc && p.ui.cursorShown && p.ui.cursor.face >= 0 && p.ui.cursor.face < kFaces && p.ui.cursor.position >= 0 &&
        p.ui.cursor.position < kPositions) {
        const auto facet = facetTriangle(p.ui.cursor.face, p.ui.cursor.position);
        const int colour = p.game.facets[static_cast<std::size_t>(p.ui.cursor.face)][static_cast<std::size_t>(p.ui.cursor.position)].colour;
        if (facet && isFaceColour(colour))
            drawCursorMark(*p.seams.dc, *facet, facetLook(p, p.ui.cursor.face, p.ui.cursor.position, colour, false).fill);
    }
    if (!p.seams.dc || !p.ui.hint.shown()) return;
    const auto pressed = facetTriangle(p.ui.hint.face, p.ui.hint.quadrant);
    const auto target = facetTriangle(p.ui.hint.face, p.ui.hint.target);
    const int colour = p.game.facets[static_cast<std::size_t>(p.ui.hint.face)][static_cast<std::size_t>(p.ui.hint.quadrant)].colour;
    // Both ends of the arrow are needed, so a hint with either facet undrawn by the view is left
    // out whole.
    if (!pressed || !target || !isFaceColour(colour)) return;
    drawHintMark(*p.seams.dc, *pressed, *target, facetLook(p, p.ui.hint.face, p.ui.hint.quadrant, colour, false).fill);
}
