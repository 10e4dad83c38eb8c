/*
 * Follows one solve from scramble to result: puzzle events change the counter, the randomized
 * flag, the timer, the scramble's description and the message. Both event handlers empty the
 * message first, apply the event, and call updateTitle last, so the window shows the outcome and
 * never a message left from the event before. A Solved event goes to onSolved, which lets
 * finishSolve log the solve in the statistics file, then has judgeSolve decide on the message and
 * on whether a record is written.
 */
#include "shell/present/status_line.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "engine/puzzle.h"
#include "engine/text.h"
#include "platform/window_system.h"
#include "shell/play/commands.h"
#include "shell/store/record_judgement.h"
#include "shell/store/records.h"
#include "shell/play/setup_scramble.h"
#include "shell/store/statistics.h"
#include "shell/present/status_bar.h"

namespace {

constexpr char kProgramName[] = "wgyrel";

const char* rendererTag(Renderer renderer) {
    if (renderer == Renderer::SolidModel) return "GL";
    if (renderer == Renderer::Isometric) return "3d";
    return "2d";
}

}  // namespace

// For the solid model, 12 moves, the record text "practice" and the message "Illegal move" this
// gives "wgyrelGL: (12/practice) - Illegal move".
std::string formatTitle(Renderer renderer, int moveCount, const std::string& recordText,
                        const std::string& message) {
    return std::string(kProgramName) + rendererTag(renderer) + ": (" + std::to_string(moveCount) + "/" +
           recordText + ") - " + message;
}

std::string titleWords(const StatusMessage& message) {
    switch (message.kind) {
    case StatusKind::Text: return message.text;
    case StatusKind::Welcome: return "Welcome";
    case StatusKind::IllegalMove: return "Illegal move";
    case StatusKind::ScrambleFirst: return "Randomize (z) to start";
    case StatusKind::Solved: return "Solved!";
    case StatusKind::NewRecord: return "Congratulations " + message.text + "!!";
    case StatusKind::SolvedWithHelp: return "No cheating " + message.text + "!!";
    case StatusKind::AutoSolved: return "Solved by the auto-solver (no record)";
    case StatusKind::AutoSolveStopped: return "Auto-solve stopped";
    case StatusKind::Saved: return "Saved to " + message.text;
    case StatusKind::Loaded: return "Loaded " + message.text;
    case StatusKind::LoadedPart: return "Loaded part of corrupt " + message.text;
    }
    return message.text;
}

StatusMessage savedGameMessage(const SavedGameResult& result) {
    switch (result.outcome) {
    // The path is made printable here because the title and the status bar both insert the stored
    // text as it is.
    case SavedGameOutcome::Saved: return {StatusKind::Saved, printableText(result.path)};
    case SavedGameOutcome::Loaded: return {StatusKind::Loaded, printableText(result.path)};
    case SavedGameOutcome::LoadedPart: return {StatusKind::LoadedPart, printableText(result.path)};
    case SavedGameOutcome::NotWritten:
    case SavedGameOutcome::NotRead: break;
    }
    return {StatusKind::Text, {}};
}

void StatusLine::sayText(std::string text) { said_ = {StatusKind::Text, std::move(text)}; }

void StatusLine::say(StatusKind kind) {
    // The player named is the one at the moment of the solve.
    const bool namesPlayer = kind == StatusKind::NewRecord || kind == StatusKind::SolvedWithHelp;
    said_ = {kind, namesPlayer ? records_.playerName : std::string()};
}

void StatusLine::setRecordText(int orient, int practice) {
    // The leading :: is needed: inside the class the plain name finds the member recordText(),
    // which takes no arguments, and the call would not compile.
    recordText_ = ::recordText(records_, orient, practice);
}

void StatusLine::updateTitle(const Puzzle& p) const {
    // Without a window the state is still kept, just not shown.
    if (!p.seams.window) return;
    p.seams.window->setTitle(formatTitle(p.settings.renderer, moveCount_, recordText_, message()));
    p.seams.window->setCommandChecked(commandNumber(Command::TogglePractice), p.settings.practice != 0);
    p.seams.window->setCommandChecked(commandNumber(Command::ToggleOrient), p.settings.orient != 0);
    p.seams.window->setCommandChecked(commandNumber(Command::ToggleSound), p.settings.sound != 0);
    p.seams.window->moveListChanged();
    updateStatusBar(p);
}

void StatusLine::updateStatusBar(const Puzzle& p) const {
    if (p.seams.window) p.seams.window->setStatusFields(statusBarFields(*this, p, records_));
}

// Must come after the Randomized event, whose handler sets RandomTurns and empties the detail and
// the day; called before it, this description would be lost.
void StatusLine::describeScramble(ScrambleKind kind, std::optional<SolveKind> detail, std::string day) {
    scramble_ = kind;
    scrambleDetail_ = detail;
    scrambleDay_ = std::move(day);
}

// Leaves the move counter and the randomized flag alone; callers that need them at zero set them
// themselves.
void StatusLine::forgetScramble() {
    timer_.reset();
    scramble_ = ScrambleKind::None;
    scrambleDetail_.reset();
    scrambleDay_.clear();
}

void StatusLine::onMoveEvent(Puzzle& p, PuzzleEvent code) {
    sayText({});
    if (code == PuzzleEvent::Moved || code == PuzzleEvent::Redone) {
        ++moveCount_;
        // The timer hears of turns only after a randomize, so turning an unscrambled puzzle times
        // nothing. A redone turn counts like a new one: after 5 turns, an undo and a redo take the
        // counter to 4 and back to 5.
        if (randomized_) timer_.turnMade();
    }
    // A practice solve zeroes the counter but keeps the moves to undo: never below 0.
    else if (code == PuzzleEvent::Undone && moveCount_ > 0) --moveCount_;
    updateTitle(p);
}

void StatusLine::onPuzzleEvent(Puzzle& p, PuzzleEvent code) {
    sayText({});
    switch (code) {
    case PuzzleEvent::Hide:
        if (p.seams.window) p.seams.window->minimise();
        break;
    case PuzzleEvent::SolveRefused:
        if (p.seams.window)
            p.seams.window->messageBox("Auto-solver: sorry, only implemented where orient mode is off.",
                                 "Auto-solve", BoxIcon::None);
        break;
    case PuzzleEvent::Restored:
        if (p.settings.practice) recordText_ = "practice";
        moveCount_ = 0;
        randomized_ = 0;
        forgetScramble();
        break;
    case PuzzleEvent::Reset:
    case PuzzleEvent::Cleared:
        moveCount_ = 0;
        randomized_ = 0;
        forgetScramble();
        break;
    case PuzzleEvent::IllegalMove:
        // Outside practice, a refused turn before any randomize is answered with how to start;
        // otherwise the turn itself is the news.
        say(p.settings.practice || randomized_ ? StatusKind::IllegalMove : StatusKind::ScrambleFirst);
        break;
    case PuzzleEvent::Solved:
        onSolved(p);
        break;
    case PuzzleEvent::PracticeToggled:
        moveCount_ = 0;
        randomized_ = 0;
        forgetScramble();
        if (!p.settings.practice) say(StatusKind::ScrambleFirst);  // practice has just ended
        setRecordText(p.settings.orient, p.settings.practice);
        break;
    case PuzzleEvent::Randomized:
        moveCount_ = 0;
        randomized_ = 1;
        // Only armed here: the turns that follow reach the timer through onMoveEvent.
        timer_.arm();
        scramble_ = ScrambleKind::RandomTurns;
        scrambleDetail_.reset();
        scrambleDay_.clear();
        break;
    case PuzzleEvent::OrientToggled:
        moveCount_ = 0;
        forgetScramble();  // the puzzle is back to solved
        setRecordText(p.settings.orient, p.settings.practice);
        break;
    case PuzzleEvent::AutoSolveEnded:
        // The auto-solver has ended: say how; its solve sets no record.
        say(checkSolved(p) ? StatusKind::AutoSolved : StatusKind::AutoSolveStopped);
        break;
    default:
        break;
    }
    updateTitle(p);
}

// A solve that no randomize and no counted move since one led to sets no record (a Tab move,
// which is never refused nor judged, can lead back to the solved puzzle); a better one is
// stored.
void StatusLine::onSolved(Puzzle& p) {
    // Read before the flag is cleared. After a randomize and 30 counted moves the solve is earned;
    // undoing and redoing its last turn solves the puzzle again, but by then the flag is 0 and the
    // second solve earns nothing.
    const bool earned = randomized_ && moveCount_ > 0;
    randomized_ = 0;
    finishSolve(p, earned);
    switch (judgeSolve(records_, p.settings.practice != 0, p.game.cheat != 0, p.settings.orient != 0, earned, moveCount_)) {
    case SolveVerdict::Practice: moveCount_ = 0; return;
    case SolveVerdict::Helped: say(StatusKind::SolvedWithHelp); return;
    case SolveVerdict::NotEarned: say(StatusKind::ScrambleFirst); return;
    case SolveVerdict::NotBetter: say(StatusKind::Solved); return;
    case SolveVerdict::Better: break;
    }
    const bool stored = writeRecords(records_, p.seams.window, moveCount_, p.settings.orient);
    setRecordText(p.settings.orient, 0);
    // When the record could not be stored the player is told of a plain solve, not of a record.
    say(stored ? StatusKind::NewRecord : StatusKind::Solved);
}

void StatusLine::finishSolve(const Puzzle& p, bool earned) {
    // Stopped first, because the test below reads the resulting state: a timer that does not come
    // out as Stopped has no time to log. A solve turned away here also loses its scramble
    // description and its timer is reset.
    timer_.stop();
    if (!earned || p.settings.practice || timer_.state() != SolveTimer::State::Stopped) {
        forgetScramble();
        return;
    }
    HistoryEntry entry;
    // A detail given to describeScramble wins. Without one, only RandomPosition is told apart and
    // any other scramble is logged as RandomTurns.
    entry.kind = scrambleDetail_.value_or(scramble_ == ScrambleKind::RandomPosition ? SolveKind::RandomPosition
                                                                                  : SolveKind::RandomTurns);
    // A solve with help is logged too, with the last field false; help bars it from the records,
    // not from the statistics.
    entry.solve = SolveEntry{utcDate(std::time(nullptr)), moveCount_, timer_.elapsed().count(), p.settings.orient != 0,
                             solveKindName(entry.kind).lineKind, p.game.cheat == 0};
    if (entry.kind == SolveKind::Daily) entry.day = scrambleDay_;
    // A scramble that is unknown or has more than kScrambleMovesMax turns is left out whole, not
    // cut short.
    if (p.game.scrambleKnown && p.game.scrambleTurns.size() <= kScrambleMovesMax) entry.scramble = scrambleText(p.game.scrambleTurns);
    scramble_ = ScrambleKind::None;  // the timer keeps the solve's time on show
    scrambleDetail_.reset();
    scrambleDay_.clear();
    // An empty string means the lines were written. A failure is reported on standard error and in
    // a box, but onSolved goes on to judge the solve and may still store a record.
    const std::string problem = appendSolveLines(statisticsPath(), formatHistoryLines(entry));
    if (problem.empty()) return;
    std::fprintf(stderr, "%s\n", problem.c_str());
    if (p.seams.window) p.seams.window->messageBox(problem, "Warning", BoxIcon::None);
}
