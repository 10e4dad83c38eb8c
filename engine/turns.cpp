#include "engine/turns.h"

#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/playback.h"
#include "engine/puzzle_view.h"
#include "engine/sound_sink.h"

namespace {

Facet turned(Facet f, int quarterTurns) {
    f.rotation = (f.rotation + quarterTurns) % 4;
    return f;
}

// Writes one facet and redraws it at once, as every turn does after each write.
void place(Puzzle& p, int face, int position, Facet f) {
    p.game.facets[face][position] = f;
    if (position < kQuadrants)
        viewsOf(p).drawCornerFacet(p, face, position, false);
    else
        viewsOf(p).drawInnerFacet(p, face, position - kQuadrants);
}

// The half turn about edge b of `face`: the two quadrants on each side of the edge
// swap faces, and the corner pieces' third facets swap too. Ten facets move.
void halfTurn(Puzzle& p, int face, int b) {
    const EdgeLink across = edgeNeighbour[face][b];
    const int a2 = across.face, l = across.edge, hA = across.rotation;
    const int hB = edgeNeighbour[a2][l].rotation;
    const FacetRef c = edgeCorner[face][b];
    const FacetRef d = edgeCorner[a2][l];

    const int qa0 = (b + 3) % 4, qa1 = b, qn0 = (l + 3) % 4, qn1 = l;
    const auto& src = p.game.facets;
    // A half turn moves ten facets: two corner and two inner facets on each of the two
    // faces of the edge, and the edgeCorner facet of each.
    const Facet saved[10] = {
        src[face][qa0], src[face][4 + qa0], src[face][qa1], src[face][4 + qa1],
        src[a2][qn0],   src[a2][4 + qn0],   src[a2][qn1],   src[a2][4 + qn1],
        src[c.face][c.position], src[d.face][d.position],
    };

    place(p, a2, qn0, turned(saved[0], hA));
    place(p, a2, 4 + qn0, turned(saved[1], hA));
    place(p, a2, qn1, turned(saved[2], hA));
    place(p, a2, 4 + qn1, turned(saved[3], hA));
    place(p, d.face, d.position, turned(saved[8], c.rotation));
    place(p, face, qa0, turned(saved[4], hB));
    place(p, face, 4 + qa0, turned(saved[5], hB));
    place(p, face, qa1, turned(saved[6], hB));
    place(p, face, 4 + qa1, turned(saved[7], hB));
    place(p, c.face, c.position, turned(saved[9], d.rotation));
}

// A quarter turn of the whole cube: the two faces on the axis turn in place and the
// four faces of the ring each move one place along it.
void wholeCubeTurn(Puzzle& p, int face, Direction direction) {
    const int d = direction % 4;
    rotateFace(p, cubeTurnAxis[face][d], kClockwise);
    rotateFace(p, cubeTurnAxis[face][(d + 2) % 4], kCounterclockwise);

    FaceFacets carried = p.game.facets[face];
    int f = face, c = d;
    for (int step = 1; step <= 4; ++step) {
        const CycleStep next = cubeTurnCycle[f][c];
        const int n = next.face, q = next.turns;
        c = (c + q) % 4;
        const FaceFacets displaced = p.game.facets[n];
        for (int k = 0; k < kQuadrants; ++k) {
            place(p, n, (q + k) % 4, turned(carried[k], q));
            place(p, n, 4 + (q + k) % 4, turned(carried[4 + k], q));
        }
        carried = displaced;
        f = n;
    }
}

}  // namespace

bool isValidMove(int face, int position, int direction, int control) {
    if (face < 0 || face >= kFaces) return false;
    if (direction < kUp || direction > kUpperLeft) return false;
    if (control < kPlainMove || control > kTabMove) return false;
    const bool halfTurn = direction <= kLeft && control % 2 == 0;
    return !halfTurn || (position >= 0 && position < kQuadrants);
}

int halfTurnEdge(int position, Direction direction) {
    return (direction - position) % 2 != 0 ? position : (position + 1) % 4;
}

void rotateFace(Puzzle& p, int face, Direction direction) {
    const FaceFacets before = p.game.facets[face];
    const bool clockwise = direction == kClockwise;
    for (int i = 0; i < kQuadrants; ++i) {
        const int s = clockwise ? (i + 3) % 4 : (i + 1) % 4;
        place(p, face, i, turned(before[s], direction % 4));
        place(p, face, 4 + i, turned(before[4 + s], direction % 4));
    }
}

void movePieces(Puzzle& p, int face, int position, Direction direction, Control control, MoveMode mode) {
    // The views keep the position before the move to show it turning; the frames follow
    // the move from the main loop.
    const bool animated = p.settings.renderer == Renderer::SolidModel && mode != kInstant;
    if (animated) viewsOf(p).animateTurn(p, face, position, direction, control, mode);
    if (direction > 3 || control % 2 == 1) {
        wholeCubeTurn(p, face, direction);
    } else {
        halfTurn(p, face, halfTurnEdge(position, direction));
    }
    if (animated) showTurnAnimation(p);
    if (mode == kInstant && control % 2 == 0 && p.settings.renderer == Renderer::SolidModel) viewsOf(p).drawAllFacets(p);
}

void movePieces(Puzzle& p, const Move& m, MoveMode mode) {
    movePieces(p, m.face, m.position, m.direction, m.control, mode);
}

bool movePuzzle(Puzzle& p, int face, int position, Direction direction, Control control, MoveMode mode) {
    if (!isValidMove(face, position, direction, control)) return false;
    if (control == kWholeCube) {
        movePieces(p, face, position, direction, kWholeCube, mode);
    } else {
        movePieces(p, face, position, direction, kPlainMove, mode);
        p.ui.currentFace = p.ui.currentPosition = -1;
    }
    sendEvent(p, PuzzleEvent::Moved);
    if (p.settings.sound && p.seams.soundSink) p.seams.soundSink->playSound(p.settings.moveSound);
    p.game.history.undoList.push(Move{face, position, direction, control});
    resetHistory(p, p.game.history.redoList, false);
    return true;
}
