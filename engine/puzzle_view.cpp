#include "engine/puzzle_view.h"

#include "engine/puzzle.h"

PuzzleView& viewsOf(Puzzle& p) {
    // The interface's own operations do nothing; it keeps no state, so one serves every puzzle.
    static PuzzleView none;
    return p.views ? *p.views : none;
}

void focusIn(Puzzle& p) {
    p.focus = 1;
    viewsOf(p).drawFrame(p, true);
}

void focusOut(Puzzle& p) {
    p.focus = 0;
    viewsOf(p).drawFrame(p, false);
}
