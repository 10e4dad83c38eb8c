#pragma once
// The left button's drag: a press on a piece previews, while held, the turn its release
// would make at the pointer; a press on the background (no piece under the pointer) turns
// a renderer's free camera instead. The wheel on the background zooms that camera.
#include "platform/message.h"

struct Puzzle;

struct PointerDrag {
    enum class Mode { None, Piece, Camera };
    Mode mode = Mode::None;
    int x = 0, y = 0;  // where the camera drag was last seen
};

// Left button down (message `m`): selects the piece under the pointer; with none there the
// drag turns the camera.
void pressPointer(PointerDrag& drag, Puzzle& p, const Message& m);
// The pointer moved with the button held: the turn preview at the pointer, or the camera
// turned by the move.
void dragPointer(PointerDrag& drag, Puzzle& p, const Message& m);
// Left button up: the piece's release (a turn, an illegal drag or nothing); ends the drag.
void releasePointer(PointerDrag& drag, Puzzle& p, const Message& m);
// A wheel turn of `wheelDelta` with the pointer at (x, y): true when the pointer is on the
// background and the renderer zoomed its camera; false leaves the wheel to the pieces.
bool zoomOnBackground(Puzzle& p, int x, int y, int wheelDelta);
