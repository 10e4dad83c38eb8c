#include "shell/present/status_line.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "engine/puzzle.h"
#include "engine/text.h"
#include "platform/window_system.h"
#include "shell/play/commands.h"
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
    case SavedGameOutcome::Saved: return {StatusKind::Saved, printableText(result.path)};
    case SavedGameOutcome::Loaded: return {StatusKind::Loaded, printableText(result.path)};
    case SavedGameOutcome::LoadedPart: return {StatusKind::LoadedPart, printableText(result.path)};
    case SavedGameOutcome::NotWritten:
    case SavedGameOutcome::NotRead: break;
    }
    return {StatusKind::Text, {}};
}

void StatusLine::sayText(std::string text) { said = {StatusKind::Text, std::move(text)}; }

void StatusLine::say(StatusKind kind) {
    // The player named is the one at the moment of the solve.
    const bool namesPlayer = kind == StatusKind::NewRecord || kind == StatusKind::SolvedWithHelp;
    said = {kind, namesPlayer ? records_.playerName : std::string()};
}

void StatusLine::setRecordText(int orient, int practice) {
    recordText = ::recordText(records_, orient, practice);
}

void StatusLine::updateTitle(const Puzzle& p) const {
    if (!p.window) return;
    p.window->setTitle(formatTitle(p.renderer, moveCount, recordText, message()));
    p.window->setCommandChecked(commandNumber(Command::TogglePractice), p.practice != 0);
    p.window->setCommandChecked(commandNumber(Command::ToggleOrient), p.orient != 0);
    p.window->setCommandChecked(commandNumber(Command::ToggleSound), p.sound != 0);
    p.window->moveListChanged();
    updateStatusBar(p);
}

void StatusLine::updateStatusBar(const Puzzle& p) const {
    if (p.window) p.window->setStatusFields(statusBarFields(*this, p, records_));
}

void StatusLine::forgetScramble() {
    timer.reset();
    scramble = ScrambleKind::None;
    scrambleDetail.reset();
    scrambleDay.clear();
}

void StatusLine::onMoveEvent(Puzzle& p, PuzzleEvent code) {
    sayText({});
    if (code == PuzzleEvent::Moved || code == PuzzleEvent::Redone) {
        ++moveCount;
        if (randomized) timer.turnMade();
    }
    // A practice solve zeroes the counter but keeps the moves to undo: never below 0.
    else if (code == PuzzleEvent::Undone && moveCount > 0) --moveCount;
    updateTitle(p);
}

void StatusLine::onPuzzleEvent(Puzzle& p, PuzzleEvent code) {
    sayText({});
    switch (code) {
    case PuzzleEvent::Hide:
        if (p.window) p.window->minimise();
        break;
    case PuzzleEvent::SolveRefused:
        if (p.window)
            p.window->messageBox("Auto-solver: sorry, only implemented where orient mode is off.",
                                 "Auto-solve", BoxIcon::None);
        break;
    case PuzzleEvent::Restored:
        if (p.practice) recordText = "practice";
        moveCount = 0;
        randomized = 0;
        forgetScramble();
        break;
    case PuzzleEvent::Reset:
    case PuzzleEvent::Cleared:
        moveCount = 0;
        randomized = 0;
        forgetScramble();
        break;
    case PuzzleEvent::IllegalMove:
        say(p.practice || randomized ? StatusKind::IllegalMove : StatusKind::ScrambleFirst);
        break;
    case PuzzleEvent::Solved:
        onSolved(p);
        break;
    case PuzzleEvent::PracticeToggled:
        moveCount = 0;
        randomized = 0;
        forgetScramble();
        if (!p.practice) say(StatusKind::ScrambleFirst);  // practice has just ended
        setRecordText(p.orient, p.practice);
        break;
    case PuzzleEvent::Randomized:
        moveCount = 0;
        randomized = 1;
        timer.arm();
        scramble = ScrambleKind::RandomTurns;
        scrambleDetail.reset();
        scrambleDay.clear();
        break;
    case PuzzleEvent::OrientToggled:
        moveCount = 0;
        forgetScramble();  // the puzzle is back to solved
        setRecordText(p.orient, p.practice);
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

// Practice solves count for nothing; a cheated solve is named; a solve that no randomize
// and no counted move since one led to sets no record (a Tab move, which is never refused
// nor judged, can lead back to the solved puzzle); otherwise the solve is compared with
// the mode's record and a better one is stored.
void StatusLine::onSolved(Puzzle& p) {
    const bool earned = randomized && moveCount > 0;
    randomized = 0;
    finishSolve(p, earned);
    if (p.practice) {
        moveCount = 0;
        return;
    }
    if (p.cheat) {
        say(StatusKind::SolvedWithHelp);
        return;
    }
    if (!earned) {
        say(StatusKind::ScrambleFirst);
        return;
    }
    const RecordEntry& record = records_.records[p.orient ? 1 : 0];
    if (record.moves >= 0 && record.moves <= moveCount) {
        say(StatusKind::Solved);
        return;
    }
    const bool stored = writeRecords(records_, p.window, moveCount, p.orient);
    setRecordText(p.orient, 0);
    say(stored ? StatusKind::NewRecord : StatusKind::Solved);
}

void StatusLine::finishSolve(const Puzzle& p, bool earned) {
    timer.stop();
    if (!earned || p.practice || timer.state() != SolveTimer::State::Stopped) {
        forgetScramble();
        return;
    }
    HistoryEntry entry;
    entry.kind = scrambleDetail.value_or(scramble == ScrambleKind::RandomPosition ? SolveKind::RandomPosition
                                                                                  : SolveKind::RandomTurns);
    entry.solve = SolveEntry{utcDate(std::time(nullptr)), moveCount, timer.elapsed().count(), p.orient != 0,
                             solveKindName(entry.kind).lineKind, p.cheat == 0};
    if (entry.kind == SolveKind::Daily) entry.day = scrambleDay;
    if (p.scrambleKnown && p.scrambleTurns.size() <= kScrambleMovesMax) entry.scramble = scrambleText(p.scrambleTurns);
    scramble = ScrambleKind::None;  // the timer keeps the solve's time on show
    scrambleDetail.reset();
    scrambleDay.clear();
    const std::string problem = appendSolveLines(statisticsPath(), formatHistoryLines(entry));
    if (problem.empty()) return;
    std::fprintf(stderr, "%s\n", problem.c_str());
    if (p.window) p.window->messageBox(problem, "Warning", BoxIcon::None);
}
