/*
 * Starts searches for the player's commands and turns the worker's reports into progress, a hint
 * mark, played turns or a scramble. A command notes what its answer will need and keeps the id the
 * worker returns; the worker's wake then posts SearchUpdate, and update() takes the newest report
 * and drops it unless its id is the one awaited. searchId_ is 0 when nothing is awaited, so giving
 * up a search means zeroing it, without waiting for the thread. noticeInput() has to see a message
 * before it is handled, so that the old search and hint are gone when a command starts something
 * new.
 */
#include "shell/search_commands/search_commands.h"

#include <cmath>
#include <utility>

#include "engine/controls.h"
#include "engine/notation.h"
#include "engine/playback.h"
#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "engine/random.h"
#include "platform/window_system.h"
#include "shell/play/commands.h"
#include "shell/play/message_queue.h"
#include "shell/present/status_line.h"
#include "solver/solver.h"

namespace {

// A search that ends within this time shows no progress window.
constexpr auto kProgressAfter = std::chrono::milliseconds(400);

// Takes an unsigned count, so callers keep a negative "none yet" value out of it; 0 reads "0
// turns" and 1 reads "1 turn".
std::string turnsText(std::size_t n) { return std::to_string(n) + (n == 1 ? " turn" : " turns"); }

// Input that cancels a search: what the player does to the puzzle or asks of the game.
bool isInput(const Message& m) {
    switch (m.kind) {
    case MessageKind::KeyDown:
    case MessageKind::LeftButtonDown:
    case MessageKind::RightButtonDown:
    case MessageKind::MiddleButtonDown:
    case MessageKind::MouseWheel:
        return true;
    // These three commands belong to the search itself. Counted as input, SearchUpdate would make
    // every report cancel its own search, and the two buttons would find searchId_ already 0 and
    // do nothing.
    case MessageKind::Command:
        return m.command != commandNumber(Command::SearchUpdate) &&
               m.command != commandNumber(Command::PlayBestFound) &&
               m.command != commandNumber(Command::CancelSearch);
    default:
        return false;
    }
}

}  // namespace

SearchCommands::SearchCommands(Puzzle& puzzle, WindowSystem& window, MessageQueue& queue, StatusLine& status,
                               WithDrawing withDrawing)
    : p_(puzzle),
      window_(window),
      queue_(queue),
      status_(status),
      withDrawing_(std::move(withDrawing)),
      worker_([&queue] { queue.postFromWorker(commandMessage(Command::SearchUpdate)); }) {}

// Shows the box itself, so callers test it after their silent reasons to return: a command given
// while the solver runs brings up no box.
bool SearchCommands::refusedInOrientMode(const char* caption) {
    if (!p_.settings.orient) return false;
    window_.messageBox(std::string(caption) + ": sorry, only implemented where orient mode is off.", caption,
                       BoxIcon::None);
    return true;
}

void SearchCommands::showMessage(const std::string& message) {
    status_.sayText(message);
    status_.updateTitle(p_);
}

void SearchCommands::hint() {
    if (solverRunning() || refusedInOrientMode("Hint")) return;
    if (checkSolved(p_)) {
        showMessage("Hint: already solved");
        return;
    }
    // A copy, because the game goes on while the search runs; update() and playBestFound() compare
    // it with the position at that time before they use an answer.
    searchedFacets_ = p_.game.facets;
    // stop() leaves best_ as it was, and showProgress() prints it for a table build of any search,
    // so a solution left from an earlier solve would appear as this one's.
    best_.clear();
    started_ = std::chrono::steady_clock::now();
    searchId_ = worker_.startHint(p_.game.facets);
    showMessage("Hint: thinking...");
}

void SearchCommands::solveFewest() {
    if (solverRunning() || checkSolved(p_) || refusedInOrientMode("Solve in fewest turns")) return;
    searchedFacets_ = p_.game.facets;
    best_.clear();
    started_ = std::chrono::steady_clock::now();
    searchId_ = worker_.startFewest(p_.game.facets);
    showMessage("Looking for the fewest turns...");
}

void SearchCommands::scrambleRandom() {
    if (solverRunning() || refusedInOrientMode("Scramble to a random position")) return;
    // Drawn from the game's generator, so a seeded game scrambles the same way.
    const std::uint64_t seed = (std::uint64_t(nextRandom()) << 31) ^ std::uint64_t(nextRandom());
    best_.clear();
    // An empty day is what tells finishScramble() that this is no daily puzzle; a day left by a
    // daily scramble that was given up would otherwise name this one. The searched position is not
    // noted, since a scramble replaces whatever is there.
    scrambleDay_.clear();
    started_ = std::chrono::steady_clock::now();
    searchId_ = worker_.startScramble(seed);
    showMessage("Scrambling...");
}

void SearchCommands::scrambleDaily(const std::string& day, std::uint64_t seed) {
    if (solverRunning() || refusedInOrientMode("Puzzle of the day")) return;
    best_.clear();
    scrambleDay_ = day;
    started_ = std::chrono::steady_clock::now();
    searchId_ = worker_.startScramble(seed);
    showMessage("Scrambling...");
}

void SearchCommands::setBackgroundBuild(bool on, std::chrono::milliseconds delay) {
    buildShown_ = on;
    if (on) {
        worker_.startBackgroundBuild(delay);
        return;
    }
    worker_.stopBackgroundBuild();
    // With no text on show there is nothing to take away, and the status bar is not redrawn.
    if (status_.tableBuild().empty()) return;
    status_.setTableBuild({});
    status_.updateStatusBar(p_);
}

void SearchCommands::showBuildNews() {
    // Taken even when it will not be shown, so that old news does not wait in the worker until a
    // later build is switched on.
    const std::optional<TableBuildNews> news = worker_.takeBuildNews();
    if (!news || !buildShown_) return;  // a stopped build's last words
    std::string text = tableBuildText(*news);
    // News can arrive with its text unchanged; the status bar is redrawn only for a different
    // text.
    if (text == status_.tableBuild()) return;
    status_.setTableBuild(std::move(text));
    status_.updateStatusBar(p_);
}

void SearchCommands::update() {
    // Searches and the background build share one wake command, so both are asked each time, and
    // either may have nothing to tell.
    showBuildNews();
    std::optional<SearchReport> r = worker_.takeReport();
    if (!r || r->id != searchId_) return;  // news of a search given up since
    if (!r->finished) {
        // Kept here because playBestFound() needs it between reports, when the report itself is
        // gone.
        if (r->purpose == SearchPurpose::SolveFewest) best_ = r->best;
        showProgress(*r);
        return;
    }
    // Comes before the returns below, so the window closes even when the answer is then thrown
    // away.
    if (progressShown_) {
        window_.hideSearchProgress();
        progressShown_ = false;
    }
    // Cleared before the outcome is handled, so searching() is already false while a box is up or
    // turns are being played.
    searchId_ = 0;
    // A search is for the position it started from; the player may have moved since.
    if (r->purpose != SearchPurpose::Scramble && p_.game.facets != searchedFacets_) return;
    // An unreachable position also has solved false, so it must be told apart here, before the
    // finish methods report it as a search without a result.
    if (r->unreachable) {
        window_.messageBox("No turns can solve this position: it cannot come from a solved cube.",
                           "Shortest solution", BoxIcon::Exclamation);
        return;
    }
    switch (r->purpose) {
    case SearchPurpose::Hint: finishHint(*r); break;
    case SearchPurpose::SolveFewest: finishFewest(*r); break;
    case SearchPurpose::Scramble: finishScramble(*r); break;
    }
}

void SearchCommands::showProgress(const SearchReport& r) {
    if (!r.building.empty()) {
        // Rounded down, so 0.999 reads 99 % and 100 % appears only once the whole table is built.
        const int percent = static_cast<int>(std::floor(r.buildFraction * 100));
        const std::string text = "Building the search table \"" + r.building + "\" (only the first time): " +
                                 std::to_string(percent) + " %";
        // Every command shows a table build, which may take minutes, with its Cancel.
        window_.showSearchProgress({text + (best_.empty() ? "" : "\nBest found: " + turnsText(best_.size())),
                                    !best_.empty()});
        progressShown_ = true;
        return;
    }
    if (r.purpose != SearchPurpose::SolveFewest) return;
    // The time is looked at only when a report comes in: one after 300 ms opens no window, one
    // after 450 ms does. Once the window is open, each later report refreshes it.
    if (!progressShown_ && std::chrono::steady_clock::now() - started_ < kProgressAfter) return;
    std::string text = "Looking for the fewest turns.";
    // -1 means no length is ruled out yet and must not reach the unsigned parameter of
    // turnsText(); 7 reads "No solution in 7 turns or fewer."
    if (r.ruledOut >= 0) text += "\nNo solution in " + turnsText(r.ruledOut) + " or fewer.";
    if (!best_.empty()) text += "\nBest found: " + turnsText(best_.size()) + ".";
    window_.showSearchProgress({text, !best_.empty()});
    progressShown_ = true;
}

void SearchCommands::finishHint(const SearchReport& r) {
    // The test for an empty list also protects front() below, which needs at least one turn.
    if (!r.solved || r.turns.empty()) {
        showMessage("Hint: no solution found");
        return;
    }
    // A solve helped by a hint is kept apart from the player's own: no record, not counted.
    p_.game.cheat = 1;
    sendEvent(p_, PuzzleEvent::CheatChanged);
    const Move& first = r.turns.front();
    const int target = sameFaceDragTarget(first.position, first.direction);
    // Set before drawHint(), which does nothing without it. The position is stored too, so that
    // afterPaint() can tell when the mark no longer fits.
    hint_ = ShownHint{p_.game.facets, first.face, first.position, target};
    drawHint(true);
    // The corners count 0 to 3 and wrap round: from corner 3, target 0 equals (3 + 1) % 4 and is
    // clockwise, while target 2 is counterclockwise.
    const char* way = target == (first.position + 1) % 4 ? "clockwise" : "counterclockwise";
    showMessage("Hint: " + std::string(turnName(first)) + ", drag the outlined corner " + way + " to the next corner; " +
                turnsText(r.turns.size()) + " to solve" + (r.proven ? " (the fewest)" : " (fewer may do)"));
}

void SearchCommands::finishFewest(const SearchReport& r) {
    if (r.solved) play(r.turns, r.proven);
    else showMessage("Search stopped");
}

void SearchCommands::finishScramble(const SearchReport& r) {
    if (!r.solved) {
        showMessage("Scramble stopped");
        return;
    }
    withDrawing_([&] {
        // The order matters: a running playback belongs to the old position and has to end first,
        // and the turns found lead from the solved cube, so the reset must come before them.
        stopPlayback(p_);
        resetPuzzle(p_);
        scramblePuzzle(p_, r.turns);
    });
    status_.describeScramble(ScrambleKind::RandomPosition);
    // The reset is not drawn, only the turns: the whole position is painted again.
    queue_.post(plainMessage(MessageKind::Paint));
    if (!scrambleDay_.empty()) {
        // Hands the day over and empties the member in one step, which is why the title below
        // reads the day back from the status line.
        status_.describeScramble(ScrambleKind::RandomPosition, SolveKind::Daily, std::exchange(scrambleDay_, {}));
        showMessage("Puzzle of " + status_.scrambleDay());
        return;
    }
    showMessage("Scrambled to a random position");
}

void SearchCommands::play(const std::vector<Move>& turns, bool proven) {
    // Built now and captured by value, so the callback needs neither `turns` nor any other local
    // of this call.
    const std::string solved =
        "Solved in " + turnsText(turns.size()) + (proven ? ", the fewest possible" : "") + " (no record)";
    withDrawing_([&] {
        playSolverTurns(p_, turns, [this, solved] {
            // Playing the turns does not by itself prove success: the message appears only if the
            // puzzle is solved when the callback runs.
            if (checkSolved(p_)) showMessage(solved);
        });
    });
}

void SearchCommands::playBestFound() {
    if (searchId_ == 0 || best_.empty()) return;
    const std::vector<Move> best = best_;
    // Ends the proof and closes its window before any turn is played; searchedFacets_ survives
    // this, so the test below still works.
    stop();
    // The solution fits only the position searched. It is passed as not proven, since the proof
    // was cut short and a shorter one may exist.
    if (p_.game.facets == searchedFacets_) play(best, false);
}

void SearchCommands::cancelSearch() {
    if (searchId_ == 0) return;
    stop();
    showMessage("Search stopped");
}

// Does not wait for the thread. The cancelled search may still send a last report, which update()
// then drops because its id no longer matches.
void SearchCommands::stop() {
    worker_.cancel();
    searchId_ = 0;
    if (progressShown_) {
        window_.hideSearchProgress();
        progressShown_ = false;
    }
}

void SearchCommands::noticeInput(const Message& m) {
    if (!isInput(m)) return;
    // A scramble is when a hint is likely soon: have the tables ready for it.
    if (m.kind == MessageKind::RightButtonDown || (m.kind == MessageKind::Command && m.command == commandNumber(Command::Randomize)))
        worker_.warmUp();
    // Happens before the message is acted on, so a command that asks for a search again starts
    // from a clean state instead of being cancelled by its own key press.
    if (searchId_ != 0) stop();
    clearHint();
}

void SearchCommands::drawHint(bool shown) {
    if (!hint_) return;
    withDrawing_([&] {
        // Every renderer draws the hint from the puzzle, at this drawing and at every paint.
        p_.ui.hint = shown ? HintMark{hint_->face, hint_->quadrant, hint_->target} : HintMark{};
        // Redraws every facet, which also paints over the old outline when the mark has just been
        // emptied.
        viewsOf(p_).drawAllFacets(p_);
    });
}

void SearchCommands::clearHint() {
    if (!hint_) return;
    // The drawing has to come first, because drawHint() returns at once when hint_ is empty and
    // the mark would stay on the puzzle.
    drawHint(false);
    hint_.reset();
}

void SearchCommands::afterPaint() {
    // A hint is for the position it was found for; input takes it away before any turn.
    if (hint_ && p_.game.facets != hint_->facets) clearHint();
}
