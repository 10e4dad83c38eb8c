/*
 * Looks up the view for the puzzle's renderer setting afresh on every forwarded call, so a changed
 * setting takes effect at the next one. With no view registered, drawing calls do nothing, queries
 * return false or an empty list, and nextTurnFrame reports no frame. Colour changes and the end of
 * a turn animation go to all registered views instead, because a hidden view may hold state of its
 * own.
 */
#include "views/view_dispatch.h"

#include "views/facet_centres.h"

#include "engine/puzzle.h"

#include <algorithm>

namespace {

// The slot of `renderer` in kRenderers, or kRenderers.size() for any other value.
std::size_t slotOf(Renderer renderer) {
    // find returns the end for an unknown value, which makes the result the array's size, so
    // callers must compare before indexing.
    return static_cast<std::size_t>(std::find(kRenderers.begin(), kRenderers.end(), renderer) - kRenderers.begin());
}

}  // namespace

// The table points at this object's own members, so these entries hold only while the object stays
// in place.
ViewDispatch::ViewDispatch() {
    setRenderer(Renderer::FlatNet, &flat_);
    setRenderer(Renderer::Isometric, &isometric_);
}

// The view must outlive its registration: coloursChanged and endTurnAnimation call it even while
// another is shown.
void ViewDispatch::setRenderer(Renderer renderer, PuzzleView* view) {
    const std::size_t slot = slotOf(renderer);
    if (slot < renderers_.size()) renderers_[slot] = view;
}

PuzzleView* ViewDispatch::renderer(Renderer renderer) const {
    const std::size_t slot = slotOf(renderer);
    return slot < renderers_.size() ? renderers_[slot] : nullptr;
}

PuzzleView* ViewDispatch::current(const Puzzle& p) const { return renderer(p.settings.renderer); }

void ViewDispatch::resizeView(Puzzle& p) {
    if (PuzzleView* v = current(p)) v->resizeView(p);
}
void ViewDispatch::paintView(Puzzle& p) {
    if (PuzzleView* v = current(p)) v->paintView(p);
}
void ViewDispatch::drawFrame(Puzzle& p, bool focused) {
    if (PuzzleView* v = current(p)) v->drawFrame(p, focused);
}
void ViewDispatch::drawCornerFacet(Puzzle& p, int face, int quadrant, bool highlight) {
    if (PuzzleView* v = current(p)) v->drawCornerFacet(p, face, quadrant, highlight);
}
void ViewDispatch::drawInnerFacet(Puzzle& p, int face, int quadrant) {
    if (PuzzleView* v = current(p)) v->drawInnerFacet(p, face, quadrant);
}
void ViewDispatch::drawAllFacets(Puzzle& p) {
    if (PuzzleView* v = current(p)) v->drawAllFacets(p);
}
bool ViewDispatch::selectFacet(Puzzle& p, int x, int y, int& face, int& quadrant) {
    PuzzleView* v = current(p);
    // Without a view, face and quadrant keep the caller's values.
    return v && v->selectFacet(p, x, y, face, quadrant);
}
bool ViewDispatch::mapScreenDirection(Puzzle& p, int face, int& direction) {
    PuzzleView* v = current(p);
    return v && v->mapScreenDirection(p, face, direction);
}
void ViewDispatch::coloursChanged(Puzzle& p) {
    for (PuzzleView* v : renderers_)
        if (v) v->coloursChanged(p);
}
void ViewDispatch::animateTurn(Puzzle& p, int face, int position, Direction direction, Control control,
                               MoveMode mode) {
    if (PuzzleView* v = current(p)) v->animateTurn(p, face, position, direction, control, mode);
}
int ViewDispatch::nextTurnFrame(Puzzle& p) {
    PuzzleView* v = current(p);
    // A missing view counts as a finished animation, so switching to an unregistered renderer also
    // ends what another view began. Views must accept endTurnAnimation when they have no animation
    // running, since this can happen on any idle call.
    const int pauseMs = v ? v->nextTurnFrame(p) : kNoTurnFrame;
    // A renderer switched away from during an animation must not keep it for later.
    if (pauseMs == kNoTurnFrame) endTurnAnimation(p);
    return pauseMs;
}
void ViewDispatch::endTurnAnimation(Puzzle& p) {
    // Every renderer: one that began an animation may no longer be the one shown.
    for (PuzzleView* v : renderers_)
        if (v) v->endTurnAnimation(p);
}
bool ViewDispatch::dragView(Puzzle& p, int x0, int y0, int x1, int y1) {
    PuzzleView* v = current(p);
    return v && v->dragView(p, x0, y0, x1, y1);
}
bool ViewDispatch::zoomView(Puzzle& p, int wheelDelta) {
    PuzzleView* v = current(p);
    return v && v->zoomView(p, wheelDelta);
}
std::vector<FacetCentre> ViewDispatch::facetCentres(Puzzle& p) {
    PuzzleView* v = current(p);
    if (!v) return {};
    // Compares addresses, not the renderer setting: a different view registered for FlatNet or
    // Isometric answers with its own facetCentres.
    if (v == &flat_ || v == &isometric_) return drawnFacetCentres(*v, p);
    return v->facetCentres(p);
}

void ViewDispatch::resetView(Puzzle& p) {
    if (PuzzleView* v = current(p)) v->resetView(p);
}
