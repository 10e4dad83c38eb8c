#pragma once
// The cube seen in parallel projection from its front corner (faces 0, 1, 2) and from
// its back corner (faces 3, 4, 5); each face a rhombus of eight triangles.
#include "engine/puzzle_view.h"
#include "views/isometric/isometric_geometry.h"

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
    void drawAllFacets(Puzzle& p) override;
    // Face under (x, y) and the face's own quadrant holding it; false in the gaps, on
    // the separator and outside the hexagons.
    bool selectFacet(Puzzle& p, int x, int y, int& face, int& quadrant) override;
    // Turns a screen direction back by the angle at which the face is shown; false for
    // the directions 4, 6 and values outside 0..11.
    bool mapScreenDirection(Puzzle& p, int face, int& direction) override;

    const isometric::ViewGeometry& geometry() const { return g_; }

private:
    void drawFacet(Puzzle& p, int face, int quadrant, bool inner, bool highlight) const;

    isometric::ViewGeometry g_ = isometric::computeGeometry(0, 0);
};
