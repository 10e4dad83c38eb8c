/*
 * Turns point lists into canvas calls and fixes the order in which a 2-D view is painted. Polygons
 * and polylines first pass through one helper that resolves offsets, so the canvas receives only
 * pixel positions. The painting steps call back into the view they are given, and later steps lie
 * over earlier ones, which is why the background must come first.
 */
#include "views/canvas_drawing.h"

#include <new>
#include <vector>

#include "engine/out_of_memory.h"
#include "engine/puzzle.h"
#include "engine/puzzle_view.h"

namespace {

// The absolute points of a relative list; a copy of an absolute one.
std::vector<Point> absolutePoints(const Point* points, int count, bool absolute,
                                  const char* outOfMemoryLine) {
    std::vector<Point> result;
    // Must come before points[0] is read. The callers take the empty result as nothing to draw.
    if (count <= 0) return result;
    try {
        result.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        exitOutOfMemory(outOfMemoryLine);
    }
    result[0] = points[0];
    for (int i = 1; i < count; ++i) {
        const Point& step = points[i];
        // Builds on the previous result, which is already absolute: (2, 3), (4, 0), (0, -1) become
        // (2, 3), (6, 3), (6, 2).
        result[i] = absolute ? step : Point{result[i - 1].x + step.x, result[i - 1].y + step.y};
    }
    return result;
}

}  // namespace

void fillPolygon(Canvas& dc, Colour fill, Colour border, const Point* points, int count,
                 bool absolute) {
    const std::vector<Point> pts =
        absolutePoints(points, count, absolute, "Not enough memory (POLYGON), exiting.");
    if (pts.empty()) return;
    dc.polygon(pts, Pen::solid(border), Brush::solid(fill));
}

void drawPolyline(Canvas& dc, Colour colour, const Point* points, int count, bool absolute) {
    const std::vector<Point> pts =
        absolutePoints(points, count, absolute, "Not enough memory (POLYLINE), exiting.");
    if (pts.empty()) return;
    dc.polyline(pts, Pen::solid(colour));
}

void drawSegment(Canvas& dc, Colour colour, Point nearEnd, Point farEnd) {
    // Makes sure the far end is painted even on a canvas whose lines stop one pixel short.
    dc.setPixel(farEnd.x, farEnd.y, colour);
    dc.line(nearEnd, farEnd, Pen::solid(colour));
}

void fillClientArea(Puzzle& p) {
    if (!p.seams.dc) return;
    if (p.ui.clientWidth == 1 && p.ui.clientHeight == 1) p.seams.dc->setPixel(0, 0, p.settings.background);
    p.seams.dc->rectangle(0, 0, p.ui.clientWidth, p.ui.clientHeight, Pen::solid(p.settings.background),
                    Brush::solid(p.settings.background));
}

void drawFacetsInOrder(PuzzleView& view, Puzzle& p) {
    for (int face = 0; face < kFaces; ++face)
        for (int quadrant = 0; quadrant < kQuadrants; ++quadrant) {
            // The corner facet comes second, so its pixels win wherever the two outlines meet.
            view.drawInnerFacet(p, face, quadrant);
            view.drawCornerFacet(p, face, quadrant, false);
        }
}

void paintInOrder(PuzzleView& view, Puzzle& p) {
    if (!p.seams.dc) return;
    fillClientArea(p);
    view.drawFrame(p, p.ui.focus != 0);
    view.drawAllFacets(p);
}
