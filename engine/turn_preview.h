#pragma once
// The turn preview: while a press on a piece is held, the facets that releasing at the
// pointer would turn. It asks the release's own decision (releaseOutcome), so it shows
// exactly what the release then does.
#include <optional>

#include "engine/puzzle.h"

// The facets `move` carries to another place or rotation (none for an invalid move).
FacetSet facetsTurnedBy(const Move& move);
// The move a release at (x, y) would make now, or none (no press, nothing or an illegal
// drag there, or a puzzle that refuses moves).
std::optional<Move> previewedMove(Puzzle& p, int x, int y, bool control, bool tab);
// The pointer moved to (x, y) with the button held: `preview` becomes the facets that move
// turns, and the facets whose look changed are redrawn (the whole scene on the 3-D model).
void previewRelease(Puzzle& p, int x, int y, bool control, bool tab);
// Empties `preview` and redraws what it showed.
void clearTurnPreview(Puzzle& p);
