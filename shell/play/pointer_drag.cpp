/*
 * Routes the left button's press, motion and release to the piece under the pointer or to the
 * camera. pressPointer picks the mode, dragPointer follows it and releasePointer clears it;
 * zoomOnBackground uses no drag state.
 */
#include "shell/play/pointer_drag.h"

#include "engine/controls.h"
#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "engine/turn_preview.h"

void pressPointer(PointerDrag& drag, Puzzle& p, const Message& m) {
    selectPiece(p, m.x, m.y, m.control, m.tab);
    // Must follow selectPiece, whose result is read from currentFace; -1 means no piece.
    drag.mode = p.ui.currentFace == -1 ? PointerDrag::Mode::Camera : PointerDrag::Mode::Piece;
    drag.x = m.x;
    drag.y = m.y;
}

void dragPointer(PointerDrag& drag, Puzzle& p, const Message& m) {
    switch (drag.mode) {
    case PointerDrag::Mode::Piece: previewRelease(p, m.x, m.y, m.control, m.tab); break;
    case PointerDrag::Mode::Camera:
        if (m.x == drag.x && m.y == drag.y) break;
        viewsOf(p).dragView(p, drag.x, drag.y, m.x, m.y);
        // The next move then turns the camera by its own step only.
        drag.x = m.x;
        drag.y = m.y;
        break;
    case PointerDrag::Mode::None: break;
    }
}

void releasePointer(PointerDrag& drag, Puzzle& p, const Message& m) {
    drag.mode = PointerDrag::Mode::None;
    releasePiece(p, m.x, m.y, m.control, m.tab);
}

bool zoomOnBackground(Puzzle& p, int x, int y, int wheelDelta) {
    int face = -1, quadrant = -1;
    if (viewsOf(p).selectFacet(p, x, y, face, quadrant)) return false;
    return viewsOf(p).zoomView(p, wheelDelta);
}
