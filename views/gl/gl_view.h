#pragma once
// The solid-model renderer (Renderer::SolidModel): a lit cube in perspective drawn with the OpenGL 1.1
// fixed pipeline into a GlSurface, seen from one of four angles chosen by `view`.
#include <cstddef>
#include <functional>

#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "views/gl/gl_camera.h"
#include "views/gl/gl_colours.h"
#include "views/gl/gl_turn.h"

class GlSurface;

class GlView final : public PuzzleView {
public:
    explicit GlView(GlSurface* surface = nullptr);

    // The surface to draw into; set once by the window before the first paint.
    void setSurface(GlSurface* surface);

    // Stores the surface size in clientWidth/clientHeight; with a context, sets the
    // viewport and the frustum.
    void resizeView(Puzzle& p) override;
    // First call: creates the context (warning boxes on failure) and the fixed GL state;
    // every call: draws a frame.
    void paintView(Puzzle& p) override;
    // Redraws the whole scene with the current highlight.
    void drawAllFacets(Puzzle& p) override;
    // Face and quadrant under client point (x, y) from the depth of the last frame.
    bool selectFacet(Puzzle& p, int x, int y, int& face, int& quadrant) override;
    // Turns a keypad direction seen on screen into the face's frame for the current view.
    bool mapScreenDirection(Puzzle& p, int face, int& direction) override;
    // Plans a move's frames and keeps the position before it (and the pressed facet, shown
    // in the first frame only); nextTurnFrame draws them. The last frame shows the move
    // complete.
    void animateTurn(Puzzle& p, int face, int position, Direction direction, Control control,
                     MoveMode mode) override;
    // Draws the next frame and returns its pause; kNoTurnFrame, back at rest, after the last.
    int nextTurnFrame(Puzzle& p) override;
    // Back at rest at once (the scene is drawn by the caller).
    void endTurnAnimation(Puzzle& p) override;
    // True from animateTurn until the last frame was drawn or the animation was ended.
    bool animating() const { return animating_; }
    // Takes the colours again (they are otherwise fixed when the context is created),
    // the background's clear colour among them.
    void coloursChanged(Puzzle& p) override;

    // Turns the free camera as a trackball dragged from client point (x0, y0) to (x1, y1)
    // and draws the frame; always true (this renderer has a free camera).
    bool dragView(Puzzle& p, int x0, int y0, int x1, int y1) override;
    // Zooms by a wheel turn of `wheelDelta` within kMinZoom..kMaxZoom and draws the frame.
    bool zoomView(Puzzle& p, int wheelDelta) override;
    // Back to the preset rotation of `view` and the first zoom.
    void resetView(Puzzle& p) override;
    // The centres of the facets the camera shows (views/gl/gl_facet_centres.h).
    std::vector<FacetCentre> facetCentres(Puzzle& p) override;
    // The camera as the next frame uses it: reset to the preset rotation whenever `view`
    // changed since the last reset.
    const GlCamera& camera(const Puzzle& p);

    // Draws one complete frame (clear, model transform, pieces, the hint) and presents it;
    // the first frame of a new hint turns the camera to show its face (turnedToShowFace).
    void drawScene(Puzzle& p);

    const GlTurnState& turnState() const { return turn_; }
    const GlColours& colours() const { return colours_; }
    int turnFrames() const { return turnFrames_; }
    bool ready() const { return glReady_; }

    // Runs after every frame is drawn and before its buffers are swapped (tests read the
    // frame and the turn state there).
    void setFrameObserver(std::function<void(const GlView&)> observer);

private:
    void createContext(Puzzle& p);
    void setFixedState(Puzzle& p);
    void drawTurnOrRest(Puzzle& p);
    void toRest();

    GlSurface* surface_ = nullptr;
    bool contextTried_ = false;
    bool glReady_ = false;
    GlColours colours_{};
    GlTurnState turn_;
    int turnFrames_ = 1;
    int viewAngle_ = 90;
    GlCamera camera_;
    HintMark turnedForHint_{};  // the hint the camera last turned to show
    int turnedForCursorFace_ = -1;  // the keyboard cursor's face the camera last turned to show
    std::function<void(const GlView&)> frameObserver_;
    // The animation in progress: its frames, the next one to draw, and the position before
    // the move with the facet pressed for it, which its frames show turning.
    bool animating_ = false;
    TurnAnimation plan_;
    std::size_t nextFrame_ = 0;
    CubeFacets before_{};
    int pressedFace_ = -1, pressedPosition_ = -1;
};
