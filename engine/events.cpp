#include "engine/events.h"

#include "engine/puzzle.h"

void sendEvent(Puzzle& p, PuzzleEvent code) {
    if (!p.events) return;
    if (code == PuzzleEvent::Moved || code == PuzzleEvent::Redone || code == PuzzleEvent::Undone)
        p.events->onMoveEvent(p, code);
    else
        p.events->onPuzzleEvent(p, code);
}
