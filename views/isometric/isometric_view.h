#pragma once
// The cube seen in parallel projection from its front corner (faces 0, 1, 2) and from
// its back corner (faces 3, 4, 5); each face a rhombus of eight triangles.
#include <optional>

#include "engine/puzzle_view.h"
#include "views/hint_drawing.h"
#include "views/isometric/isometric_geometry.h"

class WindowSystem;

class IsometricView final : public PuzzleView {
public:
    // Reads the client size, stores it with `portrait` in the puzzle and lays out the views.
    void resizeView(Puzzle& p) override;
    // Background, frame (in the current focus colour), then every facet.
    void paintView(Puzzle& p) override;
    // The separator between the views, the labels and the outline of every rhombus.
    void drawFrame(Puzzle& p, bool focused) override;
    void drawCornerFacet(Puzzle& p, int face, int quadrant, bool highlight) override;
    void drawInnerFacet(Puzzle& p, int face, int quadrant) override;
    // Every facet, then the hint when one is shown.
    void drawAllFacets(Puzzle& p) override;
    // Face under (x, y) and the face's own quadrant holding it; false in the gaps, on
    // the separator and outside the hexagons.
    bool selectFacet(Puzzle& p, int x, int y, int& face, int& quadrant) override;
    // Turns a screen direction back by the angle at which the face is shown; false for
    // the directions 4, 6 and values outside 0..11.
    bool mapScreenDirection(Puzzle& p, int face, int& direction) override;

    const isometric::ViewGeometry& geometry() const { return g_; }
    // The pixels of the facet at `position` (0..7) of `face` as the view shows it; nothing
    // for a face or position outside the puzzle.
    std::optional<Triangle> facetTriangle(int face, int position) const;

private:
    // A facet's triangle: the corner at its right angle and the two legs from there.
    struct FacetShape {
        Point corner, u, v;
    };
    // The triangle of a corner or inner facet; nothing (and a warning through `window`
    // for a face outside 0..5) when there is none.
    std::optional<FacetShape> facetShape(int face, int quadrant, bool inner, WindowSystem* window) const;
    // The hint's outline and arrow, when one is shown.
    void drawHint(Puzzle& p) const;
    void drawFacet(Puzzle& p, int face, int quadrant, bool inner, bool highlight) const;

    isometric::ViewGeometry g_ = isometric::computeGeometry(0, 0);
};
