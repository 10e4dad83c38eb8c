#pragma once
// The one place the view operations are forwarded: each to the renderer registered for the
// puzzle's `renderer` at the moment of the call (the flat net, the isometric views, and the
// solid model once the shell registers it); any other value draws nothing and picks nothing.
// The game installs it as `Seams::views`, and every caller reaches it through viewsOf.
#include <array>

#include "engine/puzzle_view.h"
#include "platform/renderer.h"
#include "views/flat/flat_view.h"
#include "views/isometric/isometric_view.h"

class ViewDispatch final : public PuzzleView {
public:
    // Registers the flat view and the isometric view.
    ViewDispatch();
    // Makes `view` (not owned; null to remove) answer for `renderer`, one of the three;
    // other values are ignored.
    void setRenderer(Renderer renderer, PuzzleView* view);
    // The view answering for `renderer`, or null.
    PuzzleView* renderer(Renderer renderer) const;

    void resizeView(Puzzle& p) override;
    void paintView(Puzzle& p) override;
    void drawFrame(Puzzle& p, bool focused) override;
    void drawCornerFacet(Puzzle& p, int face, int quadrant, bool highlight) override;
    void drawInnerFacet(Puzzle& p, int face, int quadrant) override;
    void drawAllFacets(Puzzle& p) override;
    bool selectFacet(Puzzle& p, int x, int y, int& face, int& quadrant) override;
    bool mapScreenDirection(Puzzle& p, int face, int& direction) override;
    void animateTurn(Puzzle& p, int face, int position, Direction direction, Control control,
                     MoveMode mode) override;
    int nextTurnFrame(Puzzle& p) override;
    void endTurnAnimation(Puzzle& p) override;
    // Goes to every registered renderer, shown or not: one shown later draws the new colours.
    void coloursChanged(Puzzle& p) override;
    bool dragView(Puzzle& p, int x0, int y0, int x1, int y1) override;
    bool zoomView(Puzzle& p, int wheelDelta) override;
    void resetView(Puzzle& p) override;
    // The flat and isometric views' centres as they draw the facets; the renderer's own for 4.
    std::vector<FacetCentre> facetCentres(Puzzle& p) override;

private:
    PuzzleView* current(const Puzzle& p) const;

    FlatView flat_;
    IsometricView isometric_;
    std::array<PuzzleView*, kRenderers.size()> renderers_{};  // in the order of kRenderers
};
