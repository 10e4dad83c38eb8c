/*
 * Sends the three counter events to one sink method and every other code to the other.
 */
#include "engine/events.h"

#include "engine/puzzle.h"

void sendEvent(Puzzle& p, PuzzleEvent code) {
    if (!p.seams.events) return;
    if (code == PuzzleEvent::Moved || code == PuzzleEvent::Redone || code == PuzzleEvent::Undone)
        p.seams.events->onMoveEvent(p, code);
    else
        p.seams.events->onPuzzleEvent(p, code);
}
