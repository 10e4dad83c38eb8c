#pragma once
#include "engine/puzzle.h"

// True for a move the turn code can make: face 0..5, direction 0..11, control 0..2
// and, for a half turn, position 0..3.
// Takes raw numbers: it is what checks a move read from a file or a record.
bool isValidMove(int face, int position, int direction, int control);
// The edge of the face a half turn (position 0..3, direction 0..3) turns about: a
// direction along an edge of the pressed quadrant selects that edge.
int halfTurnEdge(int position, Direction direction);
// Turns the face's eight facets a quarter turn: direction 5 clockwise, 7 counterclockwise.
void rotateFace(Puzzle& p, int face, Direction direction);
// Applies one valid move to the facets (half turn, or whole-cube move when direction > 3
// or control is odd), redrawing each changed facet; on the GL renderer the move's
// animation then plays from the main loop (showTurnAnimation).
void movePieces(Puzzle& p, int face, int position, Direction direction, Control control, MoveMode mode);
// movePieces of a move as recorded (a Move keeps the numbers it was read or made with);
// the caller has checked it with isValidMove.
void movePieces(Puzzle& p, const Move& m, MoveMode mode);
// A counted move: movePieces, PuzzleEvent::Moved, the move sound, and the undo record.
// Rejects an invalid move (returns false, changes nothing).
bool movePuzzle(Puzzle& p, int face, int position, Direction direction, Control control, MoveMode mode);
