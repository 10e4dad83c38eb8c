/*
 * Measures where facets lie by letting the view draw them one at a time into a canvas that
 * averages polygon corners. The view reaches its canvas through p.seams.dc, so that pointer is
 * swapped for the loop and put back afterwards.
 */
#include "views/facet_centres.h"

#include <utility>

#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "platform/canvas.h"

namespace {

// Notes the centroid of the last polygon drawn; draws nothing.
class CentroidCanvas final : public Canvas {
public:
    // Tells a facet that was not drawn from one centred at (0, 0); it is reset before each facet,
    // or the last centre would be reported again.
    bool seen = false;
    double x = 0, y = 0;

    void polygon(std::span<const Point> points, Pen, Brush) override {
        if (points.empty()) return;
        double sx = 0, sy = 0;
        for (const Point& pt : points) sx += pt.x, sy += pt.y;
        x = sx / static_cast<double>(points.size());
        y = sy / static_cast<double>(points.size());
        seen = true;
    }
    void polyline(std::span<const Point>, Pen) override {}
    void line(Point, Point, Pen) override {}
    void rectangle(int, int, int, int, Pen, Brush) override {}
    void setPixel(int, int, Colour) override {}
    void text(int, int, std::string_view, Colour) override {}
};

}  // namespace

std::vector<FacetCentre> drawnFacetCentres(PuzzleView& view, Puzzle& p) {
    std::vector<FacetCentre> centres;
    CentroidCanvas canvas;
    Canvas* const saved = std::exchange(p.seams.dc, &canvas);
    for (int face = 0; face < kFaces; ++face)
        for (int position = 0; position < kPositions; ++position) {
            canvas.seen = false;
            // Positions below kQuadrants are corner facets, the rest inner ones: position 6 is
            // inner quadrant 2.
            if (position < kQuadrants)
                view.drawCornerFacet(p, face, position, false);
            else
                view.drawInnerFacet(p, face, position - kQuadrants);
            if (canvas.seen) centres.push_back(FacetCentre{{face, position}, canvas.x, canvas.y});
        }
    p.seams.dc = saved;
    return centres;
}
