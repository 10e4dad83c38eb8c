/*
 * Draws the six faces as a cross of triangles and turns mouse positions and screen directions back
 * into puzzle terms. resizeView has to run after a change of client size, since drawing and hit
 * testing read the layout it leaves in g_. A facet's position goes through slotOf to a slot of
 * that layout, which supplies its triangle and mark point. In landscape the back face appears half
 * a turn round, so drawing, selectFacet and mapScreenDirection apply the same half turn and must
 * stay in step.
 */
#include "views/flat/flat_view.h"

#include <string>

#include "engine/puzzle.h"
#include "engine/text.h"
#include "platform/window_system.h"
#include "views/canvas_drawing.h"
#include "views/facet_colours.h"
#include "views/hint_drawing.h"
#include "views/point_ops.h"

using flat::faceOrigin;
using flat::faceTurned;

namespace {

bool validFace(int face) { return face >= 0 && face < kFaces; }
bool validQuadrant(int quadrant) { return quadrant >= 0 && quadrant < kQuadrants; }

// Quadrant or slot seen half a turn round.
int halfTurned(int quadrant) { return (quadrant + 2) % 4; }

}  // namespace

void FlatView::resizeView(Puzzle& p) {
    // Without a window the client size already stored in the puzzle is used for the layout.
    if (p.seams.window) p.seams.window->clientSize(p.ui.clientWidth, p.ui.clientHeight);
    g_ = flat::computeGeometry(p.ui.clientWidth, p.ui.clientHeight);
    p.ui.portrait = g_.portrait ? 1 : 0;
}

void FlatView::paintView(Puzzle& p) { paintInOrder(*this, p); }

void FlatView::drawFrame(Puzzle& p, bool focused) {
    if (!p.seams.dc) return;
    Canvas& dc = *p.seams.dc;
    const Colour colour = frameColour(p, focused);
    const int x0 = g_.gridX(0), x1 = g_.gridX(1), x2 = g_.gridX(2), x3 = g_.gridX(3),
              x4 = g_.gridX(4);
    const int y0 = g_.gridY(0), y1 = g_.gridY(1), y2 = g_.gridY(2), y3 = g_.gridY(3),
              y4 = g_.gridY(4);
    auto segment = [&](int ax, int ay, int bx, int by) {
        drawSegment(dc, colour, {ax, ay}, {bx, by});
    };
    // These four edges belong to both layouts; the branches below add the lines whose length
    // depends on where the back face sits.
    segment(x1, y0, x2, y0);
    segment(x3, y1, x3, y2);
    segment(x1, y3, x2, y3);
    segment(x0, y1, x0, y2);

    const int half = g_.cell / 2;
    // The labels go in cells (0, 0) and (2, 2), which hold no face in either layout. They keep the
    // border colour whatever the focus.
    dc.text(x0 + half + 5 * g_.lx - g_.delta - 3, y0 + half + g_.ly - 11, "Front", p.settings.pieceBorder);
    dc.text(x2 + half + 4 * g_.lx - g_.delta - 3, y2 + half + g_.ly - 11, "Back", p.settings.pieceBorder);

    if (!g_.portrait) {
        segment(x0, y1, x4, y1);
        segment(x0, y2, x4, y2);
        segment(x1, y0, x1, y3);
        segment(x2, y0, x2, y3);
        segment(x4, y1, x4, y2);
    } else {
        segment(x1, y0, x1, y4);
        segment(x2, y0, x2, y4);
        segment(x0, y1, x3, y1);
        segment(x0, y2, x3, y2);
        segment(x1, y4, x2, y4);
    }
}

void FlatView::drawCornerFacet(Puzzle& p, int face, int quadrant, bool highlight) {
    if (validQuadrant(quadrant)) drawFacet(p, face, quadrant, highlight);
}

// Inner facets are positions 4..7, so quadrant 2 is position 6.
void FlatView::drawInnerFacet(Puzzle& p, int face, int quadrant) {
    if (validQuadrant(quadrant)) drawFacet(p, face, 4 + quadrant, false);
}

void FlatView::drawAllFacets(Puzzle& p) {
    drawFacetsInOrder(*this, p);
    drawHint(p);
}

// The half turn stays within each group of four: on the turned face position 1 goes to slot 3 and
// position 6 to slot 4. Applying it twice gives the position back.
int FlatView::slotOf(int face, int position) const {
    if (!faceTurned(g_, face)) return position;
    return position < 4 ? halfTurned(position) : 4 + halfTurned(position - 4);
}

std::optional<Triangle> FlatView::facetTriangle(int face, int position) const {
    if (!validFace(face) || position < 0 || position >= kPositions) return std::nullopt;
    const auto s = static_cast<std::size_t>(slotOf(face, position));
    const Point first = faceOrigin(g_, face) + g_.start[s];
    const Point second = first + g_.steps[s][0];
    return Triangle{first, second, second + g_.steps[s][1]};
}

void FlatView::drawHint(Puzzle& p) const {
    drawPuzzleHint(p, [this](int face, int position) { return facetTriangle(face, position); });
}

// The position is not checked here: the two public draw methods check their quadrant first, and it
// must be 0..7 because it indexes the facets.
void FlatView::drawFacet(Puzzle& p, int face, int position, bool highlight) const {
    if (!p.seams.dc || !validFace(face)) return;
    const Facet& facet = p.game.facets[static_cast<std::size_t>(face)][static_cast<std::size_t>(position)];
    // A facet without a face colour is left undrawn; this also keeps the index into faceChar below
    // within 0..5.
    if (!isFaceColour(facet.colour)) return;

    const int slot = slotOf(face, position);
    // The mark turns with its face: rotation 1 (right) is drawn as 3 (left) on the turned back
    // face.
    const int rotation = faceTurned(g_, face) ? (facet.rotation + 2) % 4 : facet.rotation;
    const auto s = static_cast<std::size_t>(slot);
    const Point origin = faceOrigin(g_, face);
    // Only the first point is absolute; the other two are steps from the point before, unlike the
    // three absolute points of facetTriangle.
    const Point points[3] = {origin + g_.start[s], g_.steps[s][0], g_.steps[s][1]};
    const FacetColours colours = facetLook(p, face, position, facet.colour, highlight);
    fillPolygon(*p.seams.dc, colours.fill, colours.border, points, 3, false);

    const Point mark = origin + g_.mark[s];
    if (p.settings.mono) {
        const char letter = p.settings.faceChar[static_cast<std::size_t>(facet.colour)];
        p.seams.dc->text(mark.x - 3, mark.y - 11, std::string_view(&letter, 1), colours.letter);
    }
    if (p.settings.orient) drawOrientLine(p, rotation, mark.x - g_.lx, mark.y - g_.ly, colours.mark);
}

// The line starts delta pixels from (x, y) and is half of markLength long: with c = 160,
// markLength is 20, so rotation 0 runs from y - 2 to y - 12.
void FlatView::drawOrientLine(Puzzle& p, int rotation, int x, int y, Colour colour) const {
    const int delta = g_.delta, half = g_.markLength / 2;
    Point nearEnd, farEnd;
    switch (rotation) {
        case 0: nearEnd = {x, y - delta}; farEnd = {x, y - delta - half}; break;
        case 1: nearEnd = {x + delta, y}; farEnd = {x + delta + half, y}; break;
        case 2: nearEnd = {x, y + delta}; farEnd = {x, y + delta + half}; break;
        case 3: nearEnd = {x - delta + 1, y}; farEnd = {x - delta - half + 1, y}; break;
        default:
            // Returning here keeps the unset end points from being drawn.
            if (p.seams.window)
                p.seams.window->messageBox(intCat("drawOrientLine: orient ", rotation), "Warning",
                                     BoxIcon::None);
            return;
    }
    if (p.seams.dc) drawSegment(*p.seams.dc, colour, nearEnd, farEnd);
}

// Finds the cell by floor division and the quarter by comparing the remainder with half a cell.
// The outputs are written only when the result is true.
bool FlatView::selectFacet(Puzzle&, int x, int y, int& face, int& quadrant) {
    const int dx = x - g_.ox, dy = y - g_.oy;
    // Floor division: a point left of or above the net lies in column or row -1, not 0.
    const auto floorDiv = [](int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); };
    const int col = floorDiv(dx, g_.cell), row = floorDiv(dy, g_.cell);
    // With floored cells the remainders lie in 0..cell-1: dx = -5 with a pitch of 50 gives column
    // -1 and xr = 45.
    const int xr = dx - col * g_.cell, yr = dy - row * g_.cell;
    const int half = g_.cell / 2;
    // The boundary row lies one pixel lower in the right half than in the left half.
    int q;
    if (xr > half)
        q = yr <= half + 1 ? 0 : 1;
    else
        q = yr <= half ? 3 : 2;

    // Every face lies in column 1 or row 1, so the other cells can be dismissed at once.
    if (col != 1 && row != 1) return false;
    if (!g_.portrait) {
        if (col == 3 && row == 1) {
            face = 5;
            // The quarter is turned back because drawing turned it: quadrant 1 of the back face is
            // shown in slot 3, so a hit there must report 1.
            quadrant = halfTurned(q);
            return true;
        }
        if (col > 3 || row > 2) return false;
    } else if (col > 2 || row > 3) {
        return false;
    }
    if (col < 0 || row < 0) return false;
    const std::optional<int> found = flat::faceAtCell(g_, col, row);
    if (!found) return false;
    face = *found;
    quadrant = q;
    return true;
}

// Straight and diagonal directions are reversed within their own group of four codes; other codes
// pass unchanged.
bool FlatView::mapScreenDirection(Puzzle&, int face, int& direction) {
    if (!faceTurned(g_, face)) return true;
    if (direction >= kUp && direction <= kLeft)
        direction = (direction + 2) % 4;
    else if (direction >= kUpperRight && direction <= kUpperLeft)
        direction = kUpperRight + (direction - kUpperRight + 2) % 4;
    return true;
}
