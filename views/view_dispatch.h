#pragma once
// The view operations, each forwarded to the renderer registered for `dim` at the moment
// of the call: 2 the flat net, 3 the isometric views, 4 the OpenGL renderer once the
// shell registers it. Any other `dim` draws nothing and picks nothing.
#include <array>

#include "engine/puzzle_view.h"
#include "views/flat/flat_view.h"
#include "views/isometric/isometric_view.h"

class ViewDispatch final : public PuzzleView {
public:
    // Registers the flat view for 2 and the isometric view for 3.
    ViewDispatch();
    // Makes `renderer` (not owned; null to remove) answer for `dim` 2, 3 or 4; other
    // values are ignored.
    void setRenderer(int dim, PuzzleView* renderer);
    // The renderer answering for `dim`, or null.
    PuzzleView* renderer(int dim) const;

    void resizeView(Puzzle& p) override;
    void paintView(Puzzle& p) override;
    void drawFrame(Puzzle& p, bool focused) override;
    void drawCornerFacet(Puzzle& p, int face, int quadrant, bool highlight) override;
    void drawInnerFacet(Puzzle& p, int face, int quadrant) override;
    void drawAllFacets(Puzzle& p) override;
    bool selectFacet(Puzzle& p, int x, int y, int& face, int& quadrant) override;
    bool mapScreenDirection(Puzzle& p, int face, int& direction) override;
    void animateTurn(Puzzle& p, int face, int position, int direction, int control,
                     int mode) override;
    int nextTurnFrame(Puzzle& p) override;
    void endTurnAnimation(Puzzle& p) override;
    // Goes to every registered renderer, shown or not: one shown later draws the new colours.
    void coloursChanged(Puzzle& p) override;
    bool dragView(Puzzle& p, int x0, int y0, int x1, int y1) override;
    bool zoomView(Puzzle& p, int wheelDelta) override;
    void resetView(Puzzle& p) override;

private:
    static constexpr int kFirstDim = 2;
    static constexpr int kLastDim = 4;
    PuzzleView* current(const Puzzle& p) const;

    FlatView flat_;
    IsometricView isometric_;
    std::array<PuzzleView*, kLastDim - kFirstDim + 1> renderers_{};
};
