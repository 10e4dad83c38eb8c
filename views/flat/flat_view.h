#pragma once
// The flat net: the six faces unfolded into a cross, each facet a filled triangle.
#include <optional>

#include "engine/puzzle_view.h"
#include "views/flat/flat_geometry.h"
#include "views/hint_drawing.h"

class FlatView final : public PuzzleView {
public:
    // Reads the client size, stores it with `portrait` in the puzzle and lays out the net.
    void resizeView(Puzzle& p) override;
    // Background, frame (in the current focus colour), then every facet.
    void paintView(Puzzle& p) override;
    // Outlines of the net's cells in the focus colour, and the labels "Front" and "Back".
    void drawFrame(Puzzle& p, bool focused) override;
    void drawCornerFacet(Puzzle& p, int face, int quadrant, bool highlight) override;
    void drawInnerFacet(Puzzle& p, int face, int quadrant) override;
    // Every facet, then the hint when one is shown.
    void drawAllFacets(Puzzle& p) override;
    // Face and own quadrant of the cell quarter holding (x, y); false outside the cross.
    bool selectFacet(Puzzle& p, int x, int y, int& face, int& quadrant) override;
    // Turns a screen direction back for the face shown turned; always true.
    bool mapScreenDirection(Puzzle& p, int face, int& direction) override;

    // Orientation mark for `rotation` (0 up .. 3 left) beside the reference point (x, y);
    // any other rotation draws nothing and warns.
    void drawOrientLine(Puzzle& p, int rotation, int x, int y, Colour colour) const;

    const flat::ViewGeometry& geometry() const { return g_; }
    // The pixels of the facet at `position` (0..7) of `face` as the net shows it; nothing
    // for a face or position outside the puzzle.
    std::optional<Triangle> facetTriangle(int face, int position) const;

private:
    // The slot of the net's face cell that shows `position` of `face`.
    int slotOf(int face, int position) const;
    // The hint's outline and arrow, when one is shown.
    void drawHint(Puzzle& p) const;
    void drawFacet(Puzzle& p, int face, int position, bool highlight) const;

    flat::ViewGeometry g_ = flat::computeGeometry(0, 0);
};
