/*
 * Turns the game history into numbered lines and notation, and plays notation back into the
 * puzzle. moveListLines builds the panel's list, moveListEdit reduces the step from an old list to
 * a new one to a single replaced range, and currentMoveLine finds the last made move in it.
 * pasteMoves checks the clipboard's size and hands the text to playNotationMoves, which settles
 * each refusal before the first turn, so a refused text moves no piece.
 */
#include "shell/play/move_list.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/events.h"
#include "engine/notation.h"
#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "engine/turns.h"
#include "platform/window_system.h"

namespace {

constexpr char kPasteCaption[] = "Paste moves";

std::string numbered(int number, const Move& m) {
    return std::to_string(number) + ". " + std::string(turnName(m));
}

std::string countOf(int n) { return std::to_string(n) + (n == 1 ? " move" : " moves"); }

// A size as a player reads it: bytes, KiB or MiB (one decimal when it is not whole).
std::string byteCount(std::size_t bytes) {
    constexpr std::size_t kKibi = 1024, kMebi = kKibi * kKibi;
    if (bytes < kKibi) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    const bool mebi = bytes >= kMebi;
    const double value = static_cast<double>(bytes) / static_cast<double>(mebi ? kMebi : kKibi);
    char text[32];
    // A whole value prints without a decimal: 1048576 bytes give "1 MiB", 1536 give "1.5 KiB".
    std::snprintf(text, sizeof text, value == static_cast<double>(static_cast<long long>(value)) ? "%.0f %s" : "%.1f %s",
                  value, mebi ? "MiB" : "KiB");
    return text;
}

// A paste that plays nothing is told in a box and on stderr.
void refusePaste(WindowSystem& window, const std::string& text) {
    std::fprintf(stderr, "wgyrel: %s\n", text.c_str());
    window.messageBox(text, kPasteCaption, BoxIcon::Exclamation);
}

// "<size>, more than the <limit>", in bytes where rounded figures could look alike.
std::string sizeAgainstLimit(std::size_t size, std::size_t limit) {
    // Rounded figures are used only when the size is over the limit by more than about a tenth.
    // Dividing before multiplying keeps the product from overflowing. With a limit of 1048576, a
    // size of 1048577 gives 95325 * 10 = 953250, which is not above the limit, so both are shown
    // as exact bytes.
    if (size / 11 * 10 > limit) return byteCount(size) + ", more than the " + byteCount(limit);
    return std::to_string(size) + " bytes, more than the " + std::to_string(limit);
}

}  // namespace

std::vector<MoveListLine> moveListLines(const GameHistory& h) {
    std::vector<MoveListLine> lines;
    lines.reserve(static_cast<std::size_t>(h.undoList.count() + h.redoList.count()));
    int number = 0;
    for (MoveRecord r : h.undoList.oldestFirst()) lines.push_back({numbered(++number, r.unpack()), false});
    for (MoveRecord r : h.redoList.newestFirst()) lines.push_back({numbered(++number, r.unpack()), true});
    return lines;
}

MoveListEdit moveListEdit(std::span<const MoveListLine> shown, std::span<const MoveListLine> now) {
    const std::size_t shorter = std::min(shown.size(), now.size());
    std::size_t same = 0;
    while (same < shorter && shown[same] == now[same]) ++same;
    // The common end may use only the lines the common start left over. For shown A, A and now A,
    // same is 1 and sameEnd must stay 0, which removes one line; counting the same A twice would
    // make the inserted range run backwards.
    std::size_t sameEnd = 0;
    while (sameEnd < shorter - same && shown[shown.size() - 1 - sameEnd] == now[now.size() - 1 - sameEnd]) ++sameEnd;
    MoveListEdit edit;
    edit.first = same;
    // When the last of three made moves is undone, same is 2 and sameEnd 0, so one line is removed
    // and its undone twin inserted.
    edit.removed = shown.size() - same - sameEnd;
    edit.inserted.assign(now.begin() + static_cast<std::ptrdiff_t>(same),
                         now.end() - static_cast<std::ptrdiff_t>(sameEnd));
    return edit;
}

int currentMoveLine(std::span<const MoveListLine> lines) {
    // A binary search, which relies on the made moves standing before the undone ones. With three
    // made and two undone, firstUndone is at index 3 and the result is 2; with none made it is at
    // 0 and the result is -1.
    const auto firstUndone =
        std::partition_point(lines.begin(), lines.end(), [](const MoveListLine& line) { return !line.undone; });
    return static_cast<int>(firstUndone - lines.begin()) - 1;
}

std::string madeMovesText(const GameHistory& h) {
    std::string text;
    for (MoveRecord r : h.undoList.oldestFirst()) {
        if (!text.empty()) text += ' ';
        text += turnName(r.unpack());
    }
    return text;
}

std::string copyMoves(const GameHistory& h, Clipboard& clipboard) {
    if (!h.undoList.hasMoves()) return "No moves to copy";
    clipboard.setClipboardText(madeMovesText(h));
    return "Copied " + countOf(h.undoList.count());
}

std::string pasteMoves(Puzzle& p, WindowSystem& window) {
    // A huge clipboard is refused by its size, before it is converted or read.
    std::size_t size = window.clipboardTextSize();
    std::string text;
    if (size <= kPasteTextMaxBytes) {
        text = window.clipboardText();
        size = text.size();  // it may have changed since it was measured
    }
    // Catches both a clipboard measured as too large, whose text was left empty, and a text that
    // grew between measuring and reading.
    if (size > kPasteTextMaxBytes) {
        refusePaste(window, "The pasted text is " + sizeAgainstLimit(size, kPasteTextMaxBytes) +
                                " one paste reads; no move was played.");
        return {};
    }
    const NotationPlay play = playNotationMoves(p, text, MovesSource::Clipboard);
    if (!play.error.empty()) refusePaste(window, play.error);
    return play.status;
}

NotationPlay playNotationMoves(Puzzle& p, std::string_view text, MovesSource source) {
    const bool typed = source == MovesSource::Typed;
    const std::string whose = typed ? " of the typed moves" : " of the pasted text";
    const MoveParse parse = parseMoves(text, kPasteMovesMax);
    if (!parse.ok())
        return {{}, "Cannot read \"" + parse.badToken + "\" (word " + std::to_string(parse.badIndex) + whose +
                        ") as a move; no move was played."};
    const std::vector<Move>& moves = parse.moves;
    if (moves.empty()) return {typed ? "No moves typed" : "No moves to paste", {}};
    // The parse counts more moves than it returns once the cap is passed, so a difference here
    // means the list was cut short and must not be played.
    if (parse.total > moves.size())
        return {{}, std::string(typed ? "The typed text" : "The pasted text") + " holds " + std::to_string(parse.total) +
                        " moves, more than the " + std::to_string(kPasteMovesMax) +
                        " one paste plays; no move was played."};
    // A text of whole-cube turns alone skips both solved tests below: it plays on a solved puzzle
    // and sends no Solved event from here.
    const bool halfTurns =
        std::any_of(moves.begin(), moves.end(), [](const Move& m) { return m.control == kPlainMove; });
    if (halfTurns && !p.settings.practice && checkSolved(p)) {
        sendEvent(p, PuzzleEvent::IllegalMove);
        // Status and error both stay empty, so pasteMoves shows no box for this refusal.
        return {};
    }
    // Typed moves are the player's own turns, made from the keyboard; pasted ones are not.
    if (!typed) {
        // Set only after the last refusal, so a paste that plays nothing leaves the mark as it
        // was.
        p.game.cheat = 1;
        sendEvent(p, PuzzleEvent::CheatChanged);
    }
    // The views are left out while the moves are made: a long paste would otherwise redraw
    // the whole model once per move.
    PuzzleView* const views = std::exchange(p.seams.views, nullptr);
    for (const Move& m : moves) movePuzzle(p, m.face, m.position, m.direction, m.control, kInstant);
    // Put back before the end position is drawn and before the Solved event goes out.
    p.seams.views = views;
    viewsOf(p).drawAllFacets(p);
    // Looked at once, after the last move; a solved position passed on the way does not count
    // here.
    if (halfTurns && checkSolved(p)) {
        sendEvent(p, PuzzleEvent::Solved);
        return {};
    }
    return {(typed ? "Played " : "Pasted ") + countOf(static_cast<int>(moves.size())), {}};
}
