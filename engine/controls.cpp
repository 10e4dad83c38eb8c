#include "engine/controls.h"

#include <array>
#include <climits>
#include <vector>

#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/history.h"
#include "engine/puzzle_view.h"
#include "engine/random.h"
#include "engine/turn_preview.h"
#include "engine/turns.h"

namespace {

// sameFaceDirection[pressed quadrant][released quadrant]: the way from one quadrant to its
// neighbour on the same face; -1 for the quadrant itself and the opposite one.
constexpr std::array<std::array<int, kQuadrants>, kQuadrants> sameFaceDirection = {{
    {{-1, kDown, -1, kLeft}},
    {{kUp, -1, kLeft, -1}},
    {{-1, kRight, -1, kUp}},
    {{kRight, -1, kDown, -1}},
}};

// A randomize makes this many half turns, or one more when its first draw is odd: enough
// to leave no trace of the solved state, and the count the saved records were set with.
constexpr int kScrambleTurns = 24;
constexpr int kScrambleTurnChoices = 2;  // 24 or 25

// Outside practice mode a solved puzzle takes no moves until it is randomized.
bool refusesMoves(const Puzzle& p) { return !p.settings.practice && checkSolved(p); }

// The face and quadrant under (x, y). A renderer's answer outside the cube's numbering is
// treated as no face, so it can never index the tables.
bool facetUnder(Puzzle& p, int x, int y, int& face, int& quadrant) {
    face = quadrant = -1;
    if (!viewsOf(p).selectFacet(p, x, y, face, quadrant)) return false;
    return face >= 0 && face < kFaces && quadrant >= 0 && quadrant < kQuadrants;
}

bool hasSelection(const Puzzle& p) {
    return p.ui.currentFace >= 0 && p.ui.currentFace < kFaces && p.ui.currentPosition >= 0 &&
           p.ui.currentPosition < kQuadrants;
}

// Ends a drag: no piece pressed; the GL scene shows the selection itself, so redraw it.
void finishDrag(Puzzle& p) {
    p.ui.currentFace = -1;
    if (p.settings.renderer == Renderer::SolidModel) viewsOf(p).drawAllFacets(p);
}

// The flat net and the solid model take turns; the isometric pair is left for the model.
// A number below the flat net's (from a hand-edited file) steps up by one towards it.
Renderer nextRenderer(Renderer renderer) {
    const int number = rendererNumber(renderer);
    if (number < rendererNumber(Renderer::FlatNet)) return rendererFromNumber(number + 1);
    return number < rendererNumber(Renderer::SolidModel) ? Renderer::SolidModel : Renderer::FlatNet;
}

}  // namespace

void selectPiece(Puzzle& p, int x, int y, bool control, bool tab) {
    clearTurnPreview(p);
    int face, quadrant;
    if (!facetUnder(p, x, y, face, quadrant)) {
        p.ui.currentPosition = -1;
        finishDrag(p);
        return;
    }
    p.ui.currentFace = face;
    p.ui.currentPosition = quadrant;
    // The selection stays, so that the release reports the refused move.
    if (!control && !tab && refusesMoves(p)) return;
    viewsOf(p).drawCornerFacet(p, face, quadrant, true);
    if (p.settings.renderer == Renderer::SolidModel) viewsOf(p).drawAllFacets(p);
}

ReleaseOutcome releaseOutcome(Puzzle& p, int x, int y, bool control, bool tab) {
    ReleaseOutcome outcome;
    if (!hasSelection(p)) return outcome;
    const int pressedFace = p.ui.currentFace, pressed = p.ui.currentPosition;
    if (!control && !tab && refusesMoves(p)) {
        outcome.kind = ReleaseKind::Illegal;
        return outcome;
    }
    int face, quadrant;
    if (!facetUnder(p, x, y, face, quadrant)) return outcome;
    const Control k = tab ? kTabMove : control ? kWholeCube : kPlainMove;
    if (face == pressedFace) {
        if (quadrant == pressed) return outcome;
        const int direction = sameFaceDirection[pressed][quadrant];
        // The diagonally opposite quadrant names no turn.
        outcome.kind = direction < 0 ? ReleaseKind::Illegal : ReleaseKind::Turn;
        outcome.move = Move{face, pressed, direction < 0 ? kUp : edgeDirection(direction), k};
        return outcome;
    }
    // The half turn about the corner piece's edge that does not lie on the pressed face.
    const int direction = releaseDirection[pressedFace][face];
    const int position = releasePosition[pressedFace][face][pressed];
    outcome.crossFace = true;
    const bool legal = position >= 0 && direction >= 0;
    outcome.kind = legal ? ReleaseKind::Turn : ReleaseKind::Illegal;
    outcome.move = Move{face, position, legal ? edgeDirection(direction) : kUp, k};
    return outcome;
}

void releasePiece(Puzzle& p, int x, int y, bool control, bool tab) {
    clearTurnPreview(p);
    if (p.ui.currentFace == -1) return;
    if (!hasSelection(p)) {
        finishDrag(p);
        return;
    }
    viewsOf(p).drawCornerFacet(p, p.ui.currentFace, p.ui.currentPosition, false);
    const ReleaseOutcome outcome = releaseOutcome(p, x, y, control, tab);
    const Move move = outcome.move;
    // A drag onto another face leaves its place as the selection until the drag ends.
    if (outcome.crossFace) {
        p.ui.currentFace = move.face;
        p.ui.currentPosition = move.position;
    }
    if (outcome.kind != ReleaseKind::Turn) {
        if (outcome.kind == ReleaseKind::Illegal) sendEvent(p, PuzzleEvent::IllegalMove);
        finishDrag(p);
        return;
    }
    p.ui.currentFace = p.ui.currentPosition = -1;
    movePuzzle(p, move.face, move.position, move.direction, move.control, kAnimated);
    if (move.control == kPlainMove && checkSolved(p)) sendEvent(p, PuzzleEvent::Solved);
    p.ui.currentFace = -1;
}

void movePuzzleInput(Puzzle& p, int x, int y, Direction onScreen, bool control, bool tab) {
    if (!control && !tab && refusesMoves(p)) {
        sendEvent(p, PuzzleEvent::IllegalMove);
        return;
    }
    int face, quadrant;
    if (!facetUnder(p, x, y, face, quadrant)) return;
    movePuzzleAt(p, face, quadrant, onScreen, control, tab);
}

void movePuzzleAt(Puzzle& p, int face, int quadrant, Direction onScreen, bool control, bool tab) {
    if (!control && !tab && refusesMoves(p)) {
        sendEvent(p, PuzzleEvent::IllegalMove);
        return;
    }
    if (face < 0 || face >= kFaces || quadrant < 0 || quadrant >= kQuadrants) return;
    if (!isKnownRenderer(p.settings.renderer)) return;
    // The views rewrite the raw code into the face's own frame; it is checked before it
    // becomes a Direction again.
    int mapped = onScreen;
    if (!viewsOf(p).mapScreenDirection(p, face, mapped)) return;
    if (mapped < 0 || mapped > kUpperLeft) return;
    Direction direction = static_cast<Direction>(mapped);

    if (control) {
        if (direction > kCounterclockwise) return;  // no diagonal whole-cube moves
        const Control k = tab ? kTabMove : kWholeCube;
        if (direction == kClockwise || direction == kCounterclockwise) {
            // The whole cube turns about the axis through the pointed face.
            const FaceDirection turn = faceAxisTurn[face];
            face = turn.face;
            const Direction along = edgeDirection(turn.direction);
            direction = axisTurnDirection(direction == kClockwise ? along : oppositeDirection(along));
        }
        movePuzzle(p, face, quadrant, direction, k, kAnimated);
        return;
    }

    if (direction > kLeft && direction < kUpperRight) return;  // turns need Control
    if (direction >= kUpperRight) {
        // Only a diagonal along the corner facet's cut names a half turn.
        if ((quadrant + direction) % 2 == 0) return;
        const TurnRef turn = diagonalTurn[face][quadrant][(direction / 2) % 2];
        face = turn.face;
        quadrant = turn.position;
        direction = edgeDirection(turn.direction);
    }
    if (tab) {
        movePuzzle(p, face, quadrant, direction, kTabMove, kAnimated);
        return;
    }
    movePuzzle(p, face, quadrant, direction, kPlainMove, kAnimated);
    if (checkSolved(p)) sendEvent(p, PuzzleEvent::Solved);
}

void hidePuzzle(Puzzle& p) { sendEvent(p, PuzzleEvent::Hide); }

void clearPuzzle(Puzzle& p) { sendEvent(p, PuzzleEvent::Cleared); }

void practicePuzzle(Puzzle& p) {
    p.settings.practice = p.settings.practice ? 0 : 1;
    sendEvent(p, PuzzleEvent::PracticeToggled);
}

void randomizePuzzle(Puzzle& p) {
    const int r = nextRandom();
    std::vector<Move> turns(static_cast<std::size_t>(kScrambleTurns + r % kScrambleTurnChoices));
    for (Move& turn : turns) {
        const int face = nextRandom() % kFaces;
        const int position = nextRandom() % kQuadrants;
        // Both directions name edge `position`; the draw only changes what is recorded.
        const Direction direction = edgeDirection(nextRandom() % 2 == 1 ? position + 1 : position + 3);
        turn = Move{face, position, direction, kPlainMove};
    }
    scramblePuzzle(p, turns);
}

void scramblePuzzle(Puzzle& p, std::span<const Move> turns) {
    // The new start is the old start, the moves made since and the turns; from the solved
    // cube it is the turns alone.
    if (checkSolved(p)) {
        p.game.scrambleTurns.clear();
        p.game.scrambleKnown = true;
    } else if (p.game.scrambleKnown) {
        for (const MoveRecord& made : p.game.history.undoList.oldestFirst()) p.game.scrambleTurns.push_back(made.unpack());
    }
    p.game.scrambleTurns.insert(p.game.scrambleTurns.end(), turns.begin(), turns.end());
    if (p.game.scrambleTurns.size() > kScrambleTurnsKept) {
        p.game.scrambleTurns.clear();
        p.game.scrambleKnown = false;
    }
    p.game.cheat = 0;
    sendEvent(p, PuzzleEvent::CheatChanged);
    if (p.settings.practice) practicePuzzle(p);
    sendEvent(p, PuzzleEvent::Reset);
    for (const Move& turn : turns) movePuzzle(p, turn.face, turn.position, turn.direction, turn.control, kInstant);
    resetHistory(p, p.game.history.undoList, true);
    resetHistory(p, p.game.history.redoList, false);
    sendEvent(p, PuzzleEvent::Randomized);
    if (checkSolved(p)) sendEvent(p, PuzzleEvent::Solved);
}

int sameFaceDragTarget(int pressed, Direction direction) {
    if (pressed < 0 || pressed >= kQuadrants || direction < 0 || direction >= 4) return -1;
    // A half turn about edge `pressed` is named by either direction beside it.
    const bool aboutPressedEdge = direction == (pressed + 1) % 4 || direction == (pressed + 3) % 4;
    for (int q = 0; q < kQuadrants; ++q) {
        const int d = sameFaceDirection[pressed][q];
        if (d == direction || (aboutPressedEdge && (d == (pressed + 1) % 4 || d == (pressed + 3) % 4)))
            return q;
    }
    return -1;
}

void orientizePuzzle(Puzzle& p) {
    p.settings.orient = p.settings.orient ? 0 : 1;
    sendEvent(p, PuzzleEvent::OrientToggled);
}

void viewPuzzle(Puzzle& p) {
    // Stays in range even from a configured value outside it.
    p.settings.view = ((p.settings.view + 1) % kSolidModelViews + kSolidModelViews) % kSolidModelViews;
    sendEvent(p, PuzzleEvent::ViewChanged);
}

void speedPuzzle(Puzzle& p) { p.settings.delay = p.settings.delay > 5 ? p.settings.delay - 5 : 0; }

void slowPuzzle(Puzzle& p) {
    if (p.settings.delay < 0) p.settings.delay = 0;
    p.settings.delay = p.settings.delay > INT_MAX - 5 ? INT_MAX : p.settings.delay + 5;
}

void soundPuzzle(Puzzle& p) {
    p.settings.sound = !p.settings.sound;
    sendEvent(p, PuzzleEvent::SoundToggled);
}

void dimPuzzle(Puzzle& p) {
    p.settings.renderer = nextRenderer(p.settings.renderer);
    sendEvent(p, PuzzleEvent::RendererChanged);
}

void resetAndResize(Puzzle& p) {
    resetPuzzle(p);
    viewsOf(p).resizeView(p);
}
