/*
 * Marks the facets that a release at the pointer would turn. previewRelease gets the move from
 * previewedMove, works out its facets with facetsTurnedBy and hands the set to showPreview, which
 * stores it in p.ui.preview and redraws the differences. An empty set stands for no move, so
 * clearing takes the same path.
 */
#include "engine/turn_preview.h"

#include "engine/controls.h"
#include "engine/puzzle_view.h"
#include "engine/turns.h"

namespace {

bool isEmpty(const FacetSet& set) { return set == FacetSet{}; }

// Shows `next` as the preview, redrawing only the facets whose look changes; the pressed
// corner facet keeps its press highlight.
void showPreview(Puzzle& p, const FacetSet& next) {
    if (next == p.ui.preview) return;
    // The old set is copied before it is overwritten, because the loop needs both to find the
    // facets that differ.
    const FacetSet before = p.ui.preview;
    p.ui.preview = next;
    for (int face = 0; face < kFaces; ++face)
        for (int position = 0; position < kPositions; ++position) {
            if (before[face][position] == next[face][position]) continue;
            // Positions below kQuadrants are corner facets; the rest are inner facets, numbered
            // from 0 for their own draw call.
            if (position < kQuadrants)
                viewsOf(p).drawCornerFacet(p, face, position,
                                face == p.ui.currentFace && position == p.ui.currentPosition);
            else
                viewsOf(p).drawInnerFacet(p, face, position - kQuadrants);
        }
    if (p.settings.renderer == Renderer::SolidModel) viewsOf(p).drawAllFacets(p);
}

}  // namespace

FacetSet facetsTurnedBy(const Move& move) {
    FacetSet turned{};
    if (!isValidMove(move.face, move.position, move.direction, move.control)) return turned;
    // Every facet labelled by its place, turned by the game's own turn code with no view.
    Puzzle scratch;
    // Each label is unique and each rotation starts at 0, so the comparison below catches a facet
    // that only spins in place as well as one that changes place. With the real colours, a facet
    // replaced by one of the same colour could look unmoved.
    for (int face = 0; face < kFaces; ++face)
        for (int position = 0; position < kPositions; ++position)
            scratch.game.facets[face][position] = Facet{face * kPositions + position, 0};
    const CubeFacets before = scratch.game.facets;
    // Controls other than kWholeCube become kPlainMove, the same reduction movePuzzle makes, so
    // the scratch turn matches the played one.
    const Control control = move.control == kWholeCube ? kWholeCube : kPlainMove;
    // kInstant keeps movePieces from starting an animation for the scratch puzzle.
    movePieces(scratch, move.face, move.position, move.direction, control, kInstant);
    for (int face = 0; face < kFaces; ++face)
        for (int position = 0; position < kPositions; ++position)
            turned[face][position] = !(scratch.game.facets[face][position] == before[face][position]);
    return turned;
}

std::optional<Move> previewedMove(Puzzle& p, int x, int y, bool control, bool tab) {
    const ReleaseOutcome outcome = releaseOutcome(p, x, y, control, tab);
    if (outcome.kind != ReleaseKind::Turn) return std::nullopt;
    return outcome.move;
}

void previewRelease(Puzzle& p, int x, int y, bool control, bool tab) {
    const std::optional<Move> move = previewedMove(p, x, y, control, tab);
    showPreview(p, move ? facetsTurnedBy(*move) : FacetSet{});
}

void clearTurnPreview(Puzzle& p) {
    if (!isEmpty(p.ui.preview)) showPreview(p, FacetSet{});
}
