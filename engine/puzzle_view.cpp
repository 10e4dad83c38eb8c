#include "engine/puzzle_view.h"

#include "engine/puzzle.h"

PuzzleView& viewsOf(Puzzle& p) {
    // The interface's own operations do nothing; it keeps no state, so one serves every puzzle.
    static PuzzleView none;
    return p.seams.views ? *p.seams.views : none;
}

void focusIn(Puzzle& p) {
    p.ui.focus = 1;
    viewsOf(p).drawFrame(p, true);
}

void focusOut(Puzzle& p) {
    p.ui.focus = 0;
    viewsOf(p).drawFrame(p, false);
}
