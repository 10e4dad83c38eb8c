/*
 * Draws the two cube views from the layout kept in g_. resizeView replaces that layout and the
 * drawing and picking calls only read it, so a new client size takes effect once resizeView has
 * run. A facet's triangle comes from facetShape alone: drawFacet paints it and facetTriangle hands
 * the same pixels to the hint, which keeps the two aligned. Without a device context the frame and
 * the facets are skipped.
 */
#include "views/isometric/isometric_view.h"

#include <string_view>

#include "engine/puzzle.h"
#include "platform/window_system.h"
#include "views/canvas_drawing.h"
#include "views/facet_colours.h"
#include "views/hint_drawing.h"
#include "views/point_ops.h"

namespace {

// Triangle legs (U, V) of the corner facet in each slot, as indices into the face's
// half edges H1, H2 with a sign; the inner facet of the slot uses (-U, -V).
struct Leg {
    int edge;
    int sign;
};
// From its corner, U runs towards the next slot's corner and V back towards the previous one. Each
// row is therefore the row before with (U, V) replaced by (V, -U); another order would turn
// triangles out of their rhombus.
constexpr std::array<std::array<Leg, 2>, isometric::kSlots> kCornerLegs = {{
    {{{0, 1}, {1, 1}}},
    {{{1, 1}, {0, -1}}},
    {{{0, -1}, {1, -1}}},
    {{{1, -1}, {0, 1}}},
}};

Point leg(const isometric::FaceVectors& f, Leg l) {
    const Point v = f.H[static_cast<std::size_t>(l.edge)];
    return l.sign > 0 ? v : -v;
}

}  // namespace

void IsometricView::resizeView(Puzzle& p) {
    // Without a window the size already stored in the puzzle is used. The size must be read before
    // the layout is computed from it.
    if (p.seams.window) p.seams.window->clientSize(p.ui.clientWidth, p.ui.clientHeight);
    g_ = isometric::computeGeometry(p.ui.clientWidth, p.ui.clientHeight);
    p.ui.portrait = g_.portrait ? 1 : 0;
}

void IsometricView::paintView(Puzzle& p) { paintInOrder(*this, p); }

void IsometricView::drawFrame(Puzzle& p, bool focused) {
    if (!p.seams.dc) return;
    Canvas& dc = *p.seams.dc;
    // The separator keeps the frame colour whether or not the window has the focus.
    if (!g_.portrait) {
        // The same column at which selectFacet switches to the back view.
        const int x = g_.ox + g_.sx;
        drawSegment(dc, p.settings.frameColor, {x, 0}, {x, 2 * g_.oy + g_.sy + 1});
    } else {
        const int y = g_.oy + g_.sy;
        drawSegment(dc, p.settings.frameColor, {0, y}, {2 * g_.ox + g_.sx + 1, y});
    }
    const int d = g_.delta;
    dc.text(2 * d - 3, 3 * d + g_.ly - 11, "Front", p.settings.pieceBorder);
    dc.text(p.ui.clientWidth + 12 * g_.lx - 4 * d - 3, p.ui.clientHeight - d - 2 * g_.ly - 11, "Back",
            p.settings.pieceBorder);

    const Colour colour = frameColour(p, focused);
    for (const isometric::FaceVectors& f : g_.faces) {
        // Three edges; the fourth is drawn with the neighbouring face.
        const Point outline[4] = {f.start, f.E[0], f.E[1], f.E[2]};
        // Only the first point is a position; the others are steps, each from the point before.
        drawPolyline(dc, colour, outline, 4, false);
    }
}

void IsometricView::drawCornerFacet(Puzzle& p, int face, int quadrant, bool highlight) {
    drawFacet(p, face, quadrant, false, highlight);
}

void IsometricView::drawInnerFacet(Puzzle& p, int face, int quadrant) {
    drawFacet(p, face, quadrant, true, false);
}

void IsometricView::drawAllFacets(Puzzle& p) {
    drawFacetsInOrder(*this, p);
    // The hint comes last so that no facet is painted over it.
    drawHint(p);
}

std::optional<IsometricView::FacetShape> IsometricView::facetShape(int face, int quadrant, bool inner,
                                                                   WindowSystem* window) const {
    // mapTo3D checks the face, so faces may be indexed only once a slot has come back.
    const std::optional<int> slot = isometric::mapTo3D(face, quadrant, window);
    if (!slot || quadrant < 0 || quadrant >= kQuadrants) return std::nullopt;
    const isometric::FaceVectors& f = g_.faces[static_cast<std::size_t>(face)];
    const auto& legs = kCornerLegs[static_cast<std::size_t>(*slot)];
    Point u = leg(f, legs[0]), v = leg(f, legs[1]);
    Point corner = f.K[static_cast<std::size_t>(*slot)];
    if (inner) {
        u = -u;
        v = -v;
        // The inner triangle's right angle lies near the rhombus centre, opposite the
        // corner across the diamond's midlines.
        const Point centreTwice = (f.S[0] + f.S[1]) / 2 + f.K[0] + corner;
        // Sets the right angle half of U + V beyond the midpoint between corner and rhombus
        // centre, u and v being negated already. With corner (0, 0), centre (20, 20) and legs of
        // 18 along the axes, (20 + 18) / 2 puts it at (19, 19). Halving once, at the end, loses
        // less to truncation.
        corner = (centreTwice - (u + v)) / 2;
    }
    return FacetShape{corner, u, v};
}

std::optional<Triangle> IsometricView::facetTriangle(int face, int position) const {
    if (position < 0 || position >= kPositions) return std::nullopt;
    // Positions from kQuadrants up are inner facets, so 6 is the inner facet of quadrant 2. The
    // null window keeps a bad face from raising a warning box.
    const auto shape = facetShape(face, position % kQuadrants, position >= kQuadrants, nullptr);
    if (!shape) return std::nullopt;
    return Triangle{shape->corner, shape->corner + shape->u, shape->corner + shape->v};
}

void IsometricView::drawHint(Puzzle& p) const {
    drawPuzzleHint(p, [this](int face, int position) { return facetTriangle(face, position); });
}

void IsometricView::drawFacet(Puzzle& p, int face, int quadrant, bool inner,
                              bool highlight) const {
    if (!p.seams.dc) return;
    const std::optional<FacetShape> shape = facetShape(face, quadrant, inner, p.seams.window);
    if (!shape) return;
    // This index relies on facetShape having refused a bad face or quadrant.
    const Facet& facet = p.game.facets[static_cast<std::size_t>(face)]
                                 [static_cast<std::size_t>(inner ? 4 + quadrant : quadrant)];
    // Also guards the faceChar lookup below, which is indexed by colour.
    if (!isFaceColour(facet.colour)) return;

    const isometric::FaceVectors& f = g_.faces[static_cast<std::size_t>(face)];
    const Point corner = shape->corner, u = shape->u, v = shape->v;
    // A start and two steps: corner (10, 10) with u = (6, 0) and v = (0, 6) goes to (16, 10) and
    // then, by v - u, to (10, 16).
    const Point points[3] = {corner, u, v - u};
    const FacetColours colours =
        facetLook(p, face, inner ? 4 + quadrant : quadrant, facet.colour, highlight);
    fillPolygon(*p.seams.dc, colours.fill, colours.border, points, 3, false);

    // The triangle's centroid, shared by the letter and the orientation mark.
    const Point mark = corner + (u + v) / 3;
    if (p.settings.mono) {
        const char letter = p.settings.faceChar[static_cast<std::size_t>(facet.colour)];
        p.seams.dc->text(mark.x + g_.lx - 3, mark.y + g_.ly - 11, std::string_view(&letter, 1),
                   colours.letter);
    }
    if (p.settings.orient && facet.rotation >= 0 && facet.rotation < 4) {
        const auto r = static_cast<std::size_t>(facet.rotation);
        drawSegment(*p.seams.dc, colours.mark, mark + f.markStart[r], mark + f.markEnd[r]);
    }
}
