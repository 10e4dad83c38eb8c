/*
 * Words the status line's state, the puzzle's settings and the record table as the strings of the
 * status bar. statusBarFields builds every field afresh at each call and keeps nothing between
 * calls, so the bar is only as current as its last call. The message is worded from its kind
 * alone, and a solve message also reads the move counter and the timer at that moment, so both
 * must still hold the solve's values when the text is built.
 */
#include "shell/present/status_bar.h"

#include "engine/puzzle.h"
#include "shell/store/records.h"
#include "shell/present/status_line.h"

namespace {

// " in <moves> moves, <time>" after a solve.
std::string solveSummary(const StatusLine& status) {
    std::string words = " in " + std::to_string(status.moveCount()) + (status.moveCount() == 1 ? " move" : " moves");
    // Only a stopped timer has a solve's final time; in any other state the summary ends after the
    // moves.
    if (status.timer().state() == SolveTimer::State::Stopped) words += ", " + formatSolveTime(status.timer().elapsed());
    return words;
}

std::string timeField(const SolveTimer& timer) {
    switch (timer.state()) {
    case SolveTimer::State::Idle: return "Not timed";
    // Formats a zero duration instead of asking elapsed(), so an armed timer already looks like a
    // time.
    case SolveTimer::State::Armed: return "Time " + formatSolveTime({});
    case SolveTimer::State::Running:
    case SolveTimer::State::Stopped: break;
    }
    const std::string time = "Time " + formatSolveTime(timer.elapsed());
    // The pause is named only for a running time; a stopped one is final, whatever paused() says.
    return timer.paused() && timer.state() == SolveTimer::State::Running ? time + " (paused)" : time;
}

std::string recordField(const Puzzle& p, const RecordTable& records) {
    if (p.settings.practice) return "Practice: no records";
    // Index 1 is the record with orient mode on, 0 with it off; the test turns any non-zero
    // setting into 1.
    const RecordEntry& e = records.records[p.settings.orient ? 1 : 0];
    // A negative count marks an empty entry.
    if (e.moves < 0) return "Record: none yet";
    // The name an empty entry holds is no player's.
    if (e.name.empty() || e.name == kNoRecordHolder) return "Record: " + std::to_string(e.moves) + " moves";
    return "Record: " + std::to_string(e.moves) + " moves (" + e.name + ")";
}

std::string rendererField(Renderer renderer) {
    switch (renderer) {
    case Renderer::FlatNet: return "Flat net";
    case Renderer::Isometric: return "Isometric view";
    case Renderer::SolidModel: return "3-D model";
    case Renderer::None: break;
    }
    return "No view";  // also any number a hand-edited file held
}

}  // namespace

std::string playerMessage(const StatusLine& status) {
    const StatusMessage& said = status.said();
    switch (said.kind) {
    case StatusKind::Text: return said.text;
    case StatusKind::Welcome: return "Welcome! Press Z to scramble and start a timed solve";
    case StatusKind::IllegalMove: return "That turn is not possible";
    case StatusKind::ScrambleFirst: return "Scramble first: press Z or the right mouse button";
    case StatusKind::Solved: return "Solved" + solveSummary(status);
    case StatusKind::NewRecord: return "New record! Solved" + solveSummary(status);
    case StatusKind::SolvedWithHelp: return "Solved with help (a hint, a paste, a solver or a loaded game): no record";
    case StatusKind::AutoSolved: return "The auto-solver solved it (no record)";
    case StatusKind::AutoSolveStopped: return "The auto-solver stopped";
    case StatusKind::Saved: return "Game saved to " + said.text;
    case StatusKind::Loaded: return "Game loaded from " + said.text;
    case StatusKind::LoadedPart: return "The saved game is damaged; loaded what could be read from " + said.text;
    }
    // The switch has no default: a kind without a case of its own ends here and shows its bare
    // text.
    return said.text;
}

StatusFields statusBarFields(const StatusLine& status, const Puzzle& p, const RecordTable& records) {
    StatusFields f;
    f.message = playerMessage(status);
    f.moves = "Moves " + std::to_string(status.moveCount());
    f.time = timeField(status.timer());
    f.record = recordField(p, records);
    f.orient = p.settings.orient ? "Orient on" : "Orient off";
    f.renderer = rendererField(p.settings.renderer);
    f.tables = status.tableBuild();
    return f;
}
