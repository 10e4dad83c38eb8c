#pragma once
#include <vector>

#include "engine/keyboard_cursor.h"

// The view operations the engine and the shell call. The views library installs an
// implementation that hands each call to the puzzle's `renderer` at that moment; without
// one (headless tools and engine tests) every operation does nothing.

#include "engine/facet.h"

struct Puzzle;

// What nextTurnFrame answers when no animation frame is left to draw.
inline constexpr int kNoTurnFrame = -1;

class PuzzleView {
public:
    virtual ~PuzzleView() = default;
    virtual void resizeView(Puzzle&) {}
    virtual void paintView(Puzzle&) {}
    virtual void drawFrame(Puzzle&, bool /*focused*/) {}
    virtual void drawCornerFacet(Puzzle&, int /*face*/, int /*quadrant*/, bool /*highlight*/) {}
    virtual void drawInnerFacet(Puzzle&, int /*face*/, int /*quadrant*/) {}
    virtual void drawAllFacets(Puzzle&) {}
    // Face and quadrant under client point (x, y); false when the point is on no face.
    virtual bool selectFacet(Puzzle&, int /*x*/, int /*y*/, int& /*face*/, int& /*quadrant*/) { return false; }
    // Rewrites a direction seen on screen into the face's own frame; false to ignore it.
    virtual bool mapScreenDirection(Puzzle&, int /*face*/, int& /*direction*/) { return false; }
    // Turns the renderer's free camera by a pointer drag from (x0, y0) to (x1, y1); false
    // when the renderer has none.
    virtual bool dragView(Puzzle&, int /*x0*/, int /*y0*/, int /*x1*/, int /*y1*/) { return false; }
    // Zooms the renderer's free camera by a wheel turn; false when the renderer has none.
    virtual bool zoomView(Puzzle&, int /*wheelDelta*/) { return false; }
    // Puts the renderer's free camera back to the preset viewing angle `view`.
    virtual void resetView(Puzzle&) {}
    // Begins showing a move turning (GL renderer only): called before the facets change,
    // keeps what it needs of the position before the move; draws nothing.
    virtual void animateTurn(Puzzle&, int /*face*/, int /*position*/, Direction /*direction*/,
                             Control /*control*/, MoveMode /*mode*/) {}
    // Draws the next frame of the animation begun and returns the pause in milliseconds
    // before the one after it; kNoTurnFrame (and back at rest) once every frame was drawn.
    virtual int nextTurnFrame(Puzzle&) { return kNoTurnFrame; }
    // Leaves the animation at once, at rest; draws nothing.
    virtual void endTurnAnimation(Puzzle&) {}
    // The face colours or mono changed while the game runs: a renderer that keeps its
    // colours takes them again (the others read them at every drawing anyway).
    virtual void coloursChanged(Puzzle&) {}
    // The screen centres of the facets the renderer shows now, for the keyboard cursor;
    // none from a renderer that cannot say.
    virtual std::vector<FacetCentre> facetCentres(Puzzle&) { return {}; }
};

// The views installed on the puzzle, or, without any (headless tools and engine tests), a view
// whose every operation does nothing. Callers name the operation on it:
// `viewsOf(p).drawAllFacets(p)`. The installed view in the game is the ViewDispatch
// (views/view_dispatch.h), the one place that hands each operation to a renderer.
PuzzleView& viewsOf(Puzzle& p);
// Focus changes: set `focus` and redraw the frame in the matching colour.
void focusIn(Puzzle& p);
void focusOut(Puzzle& p);
