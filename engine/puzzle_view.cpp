#include "engine/puzzle_view.h"

#include "engine/puzzle.h"

void resizeView(Puzzle& p) { if (p.views) p.views->resizeView(p); }
void paintView(Puzzle& p) { if (p.views) p.views->paintView(p); }
void drawFrame(Puzzle& p, bool focused) { if (p.views) p.views->drawFrame(p, focused); }
void drawCornerFacet(Puzzle& p, int face, int quadrant, bool highlight) {
    if (p.views) p.views->drawCornerFacet(p, face, quadrant, highlight);
}
void drawInnerFacet(Puzzle& p, int face, int quadrant) {
    if (p.views) p.views->drawInnerFacet(p, face, quadrant);
}
void drawAllFacets(Puzzle& p) { if (p.views) p.views->drawAllFacets(p); }
bool selectFacet(Puzzle& p, int x, int y, int& face, int& quadrant) {
    return p.views && p.views->selectFacet(p, x, y, face, quadrant);
}
bool mapScreenDirection(Puzzle& p, int face, int& direction) {
    return p.views && p.views->mapScreenDirection(p, face, direction);
}
void animateTurn(Puzzle& p, int face, int position, int direction, Control control, MoveMode mode) {
    if (p.views) p.views->animateTurn(p, face, position, direction, control, mode);
}
int nextTurnFrame(Puzzle& p) { return p.views ? p.views->nextTurnFrame(p) : kNoTurnFrame; }
void endTurnAnimation(Puzzle& p) { if (p.views) p.views->endTurnAnimation(p); }
void coloursChanged(Puzzle& p) { if (p.views) p.views->coloursChanged(p); }
bool dragView(Puzzle& p, int x0, int y0, int x1, int y1) {
    return p.views && p.views->dragView(p, x0, y0, x1, y1);
}
bool zoomView(Puzzle& p, int wheelDelta) { return p.views && p.views->zoomView(p, wheelDelta); }
void resetView(Puzzle& p) { if (p.views) p.views->resetView(p); }
std::vector<FacetCentre> facetCentres(Puzzle& p) { return p.views ? p.views->facetCentres(p) : std::vector<FacetCentre>{}; }
void focusIn(Puzzle& p) {
    p.focus = 1;
    drawFrame(p, true);
}
void focusOut(Puzzle& p) {
    p.focus = 0;
    drawFrame(p, false);
}
