#pragma once
// The player's input turned into moves, and the Edit menu's commands. Outside practice
// mode nothing moves while the puzzle is solved; Control asks for a whole-cube move; a move
// made with a modifier held is never followed by the solved test. Mode switches are the
// shell's: these commands only report them with events.
#include <span>

#include "engine/history.h"
#include "engine/puzzle.h"

// Button down at client point (x, y): picks the corner facet under it into currentFace and
// currentPosition and highlights it, unless a plain press on a solved puzzle is refused.
void selectPiece(Puzzle& p, int x, int y, bool control, bool tab);
// What releasing the pressed piece at a point does: nothing (no press, no facet there, the
// pressed facet itself), an illegal drag (PuzzleEvent::IllegalMove), or a turn.
enum class ReleaseKind { Nothing, Illegal, Turn };
struct ReleaseOutcome {
    ReleaseKind kind = ReleaseKind::Nothing;
    Move move{};             // the turn; for a drag onto another face also an illegal one's place
    bool crossFace = false;  // released on another face than the pressed one
};
// The outcome of releasing the pressed piece at (x, y): reads the puzzle, picks through the
// views, changes nothing. The release and the turn preview both decide with it.
ReleaseOutcome releaseOutcome(Puzzle& p, int x, int y, bool control, bool tab);
// Button up at (x, y): turns the pressed piece towards the released facet (same face: the
// neighbouring quadrant; another face: the adjacent face the corner touches), or sends
// PuzzleEvent::IllegalMove for a drag the puzzle cannot make; PuzzleEvent::Solved after a plain move that
// solves it.
void releasePiece(Puzzle& p, int x, int y, bool control, bool tab);
// Keypad, arrow or wheel move of the piece under (x, y), direction as seen on screen.
// Control turns the whole cube; diagonals work only along a corner cut.
void movePuzzleInput(Puzzle& p, int x, int y, Direction onScreen, bool control, bool tab);
// The same move of the piece in `quadrant` of `face` (the keyboard cursor's), as if the
// pointer were on that facet; nothing for a face or quadrant out of range.
void movePuzzleAt(Puzzle& p, int face, int quadrant, Direction onScreen, bool control, bool tab);

// Hide command: PuzzleEvent::Hide.
void hidePuzzle(Puzzle& p);
// Clear command: PuzzleEvent::Cleared.
void clearPuzzle(Puzzle& p);
// Practice command: toggles `practice`, then PuzzleEvent::PracticeToggled.
void practicePuzzle(Puzzle& p);
// Randomize command: clears `cheat`, leaves practice mode, makes 24 or 25 random half
// turns from the current position and makes the result the new starting position with an
// empty history. Events: CheatChanged, [PracticeToggled], Reset, Moved x n, Randomized,
// [Solved].
void randomizePuzzle(Puzzle& p);
// The scramble steps of randomize with given turns: clears `cheat`, leaves practice mode,
// makes the turns (instantly, from the current position) and makes the result the new
// starting position with an empty history. Events as randomize sends them.
void scramblePuzzle(Puzzle& p, std::span<const Move> turns);
// The quadrant a drag that starts on quadrant `pressed` must end on, on the same face, to
// make the half turn (face, pressed, direction) or an equivalent one; -1 when no drag on
// that face makes it.
int sameFaceDragTarget(int pressed, Direction direction);
// Orient command: toggles `orient`, then PuzzleEvent::OrientToggled.
void orientizePuzzle(Puzzle& p);
// View command: the next of the solid model's preset views (from any `view` into
// 0 .. kSolidModelViews - 1), then PuzzleEvent::ViewChanged.
void viewPuzzle(Puzzle& p);
// Speed command: `delay` 5 ms shorter, never below 0.
void speedPuzzle(Puzzle& p);
// Slow command: `delay` 5 ms longer (held at the largest int rather than overflowing).
void slowPuzzle(Puzzle& p);
// Sound command: toggles `sound`, then PuzzleEvent::SoundToggled.
void soundPuzzle(Puzzle& p);
// Renderer command: the flat net and the solid model take turns (the isometric views and
// a number below the flat net's step towards them), then PuzzleEvent::RendererChanged.
void dimPuzzle(Puzzle& p);
// Back to solved with an empty history, then the view laid out again.
void resetAndResize(Puzzle& p);
