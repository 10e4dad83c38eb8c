#include "engine/events.h"

#include "engine/puzzle.h"

void sendEvent(Puzzle& p, PuzzleEvent code) {
    if (!p.events) return;
    if (code == EVENT_MOVED || code == EVENT_REDO || code == EVENT_UNDO)
        p.events->onMoveEvent(p, code);
    else
        p.events->onPuzzleEvent(p, code);
}
