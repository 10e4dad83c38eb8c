/*
 * Carries out typed moves, scramble set-up and copying, and keyboard cursor commands on the puzzle
 * passed in, and reports the outcome as text or a flag. Cursor commands pass a filter first, then
 * a destination is worked out from the facets shown and the cursor kept in p.ui. That state also
 * decides whether direction keys belong to the cursor or to the facet under the pointer.
 */
#include "shell/control/keyboard_play.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "engine/controls.h"
#include "engine/keyboard_cursor.h"
#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "platform/window_system.h"
#include "shell/play/commands.h"
#include "shell/play/move_list.h"
#include "shell/play/setup_scramble.h"
#include "shell/store/solve_history.h"
#include "shell/present/status_line.h"

namespace {

std::string turnsText(std::size_t n) { return std::to_string(n) + (n == 1 ? " turn" : " turns"); }

// Where a cursor command sends the cursor, given the facets shown now.
std::optional<FacetPlace> cursorDestination(Puzzle& p, int command) {
    const std::vector<FacetCentre> shown = viewsOf(p).facetCentres(p);
    // The first key shows the cursor where it is, or in the middle of the view when its
    // facet is not shown; only the keys after it move it.
    if (!p.ui.cursorShown) {
        for (const FacetCentre& c : shown)
            if (c.facet == p.ui.cursor) return p.ui.cursor;
        // Reached when the cursor's facet is not among those shown; if there is no entry facet
        // either, the cursor keeps its place.
        if (std::optional<FacetPlace> entry = cursorEntry(shown)) return entry;
        return p.ui.cursor;
    }
    switch (static_cast<Command>(command)) {
    case Command::CursorNextFacet: return cycleFacet(p.ui.cursor, true);
    case Command::CursorPreviousFacet: return cycleFacet(p.ui.cursor, false);
    case Command::CursorNextFace: return cycleFace(p.ui.cursor, true);
    case Command::CursorPreviousFace: return cycleFace(p.ui.cursor, false);
    default: break;
    }
    // Step commands are numbered in a row, so the distance from the first one is the index into
    // kAllSteps; the range check must come before that index is used.
    const int step = command - cursorStepCommandNumber(0);
    if (step < 0 || step >= kCursorSteps) return std::nullopt;
    if (std::optional<FacetPlace> to = cursorTarget(shown, p.ui.cursor, kAllSteps[static_cast<std::size_t>(step)]))
        return to;
    return p.ui.cursor;  // nothing that way: the cursor stays
}

bool isCursorCommand(int command) {
    switch (static_cast<Command>(command)) {
    case Command::CursorNextFacet:
    case Command::CursorPreviousFacet:
    case Command::CursorNextFace:
    case Command::CursorPreviousFace: return true;
    default: break;
    }
    // The upper bound is one past the last step, the same range cursorDestination accepts.
    return command >= cursorStepCommandNumber(0) && command < cursorStepCommandNumber(kCursorSteps);
}

}  // namespace

std::string playTypedMoves(Puzzle& p, WindowSystem& window) {
    const std::string text = window.moveEntryText();
    // Oversized text is refused before any of it is read as moves; the message goes to the entry
    // line and the returned status is empty.
    if (text.size() > kPasteTextMaxBytes) {
        const std::string error = "The typed text is longer than one paste reads; no move was played.";
        window.showMoveEntryResult(error);
        return {};
    }
    const NotationPlay play = playNotationMoves(p, text, MovesSource::Typed);
    if (!play.error.empty()) std::fprintf(stderr, "wgyrel: %s\n", play.error.c_str());
    // Called on success too, with an empty error.
    window.showMoveEntryResult(play.error);
    return play.status;
}

SetUpOutcome setUpScramble(Puzzle& p, StatusLine& status, std::string_view text) {
    // The text is read before the game is touched, so a refusal leaves it as it was. The reset
    // then has to precede the scramble, whose turns start from the solved cube.
    const SetUpScramble scramble = readSetUpScramble(text, p.settings.orient != 0);
    if (!scramble.ok()) return {{}, scramble.error};
    resetPuzzle(p);
    scramblePuzzle(p, scramble.moves);
    status.describeScramble(status.scramble(), SolveKind::SetUp);
    return {"Set up a scramble of " + turnsText(scramble.moves.size()), {}};
}

std::string copyScramble(const Puzzle& p, WindowSystem& window) {
    // Tested before the empty list, which would otherwise be reported as a start from the solved
    // cube. Neither refusal touches the clipboard.
    if (!p.game.scrambleKnown) return "The scramble of a game read from a file is not known";
    if (p.game.scrambleTurns.empty()) return "No scramble to copy: the game started from the solved cube";
    window.setClipboardText(scrambleText(p.game.scrambleTurns));
    return "Copied the scramble (" + turnsText(p.game.scrambleTurns.size()) + ")";
}

bool moveKeyboardCursor(Puzzle& p, int command) {
    if (!isCursorCommand(command)) return false;
    if (std::optional<FacetPlace> to = cursorDestination(p, command)) p.ui.cursor = *to;
    // Set only after cursorDestination has run, which reads the old value to tell the first key
    // from later ones; set earlier, the first key would already move the cursor.
    p.ui.cursorShown = true;
    return true;
}

bool cursorTakesDirectionKeys(Puzzle& p, int x, int y) {
    if (!p.ui.cursorShown) return false;
    // selectFacet needs somewhere to put the face and quadrant, but only its result counts here.
    int face = -1, quadrant = -1;
    return !viewsOf(p).selectFacet(p, x, y, face, quadrant);
}
