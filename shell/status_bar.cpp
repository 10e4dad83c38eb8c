/*
 * Builds the texts of the status bar from the status line, the puzzle and the records, changing
 * none of them. The message is derived from the one made for the title: playerMessage looks up its
 * start in kMessageWords and swaps in other words, so a title message that is reworded needs its
 * table entry changed too. The remaining fields are computed from the current state at each call.
 */
#include "shell/status_bar.h"

#include <array>
#include <string_view>

#include "engine/puzzle.h"
#include "shell/records.h"
#include "shell/status_line.h"

namespace {

struct MessageWords {
    std::string_view titleStart;  // the title's message starts with this
    std::string_view words;       // what the status bar says instead
    bool keepRest = false;        // the rest of the title's message (a path) follows the words
    bool solveSummary = false;    // " in <moves> moves, <time>" follows the words
};

// First match wins: "Loaded part of corrupt " before "Loaded ".
constexpr std::array<MessageWords, 11> kMessageWords{{
    {"Welcome", "Welcome! Press Z to scramble and start a timed solve"},
    {"Illegal move", "That turn is not possible"},
    {"Randomize (z) to start", "Scramble first: press Z or the right mouse button"},
    {"Solved!", "Solved", false, true},
    {"Congratulations ", "New record! Solved", false, true},
    {"No cheating ", "Solved, but with help (auto-solver or a loaded game): no record"},
    {"Solved by the auto-solver", "The auto-solver solved it (no record)"},
    {"Auto-solve stopped", "The auto-solver stopped"},
    {"Saved to ", "Game saved to ", true},
    {"Loaded part of corrupt ", "The saved game is damaged; loaded what could be read from ", true},
    {"Loaded ", "Game loaded from ", true},
}};

std::string timeField(const SolveTimer& timer) {
    switch (timer.state()) {
    case SolveTimer::State::Idle: return "Not timed";
    case SolveTimer::State::Armed: return "Time " + formatSolveTime({});
    case SolveTimer::State::Running:
    case SolveTimer::State::Stopped: break;
    }
    const std::string time = "Time " + formatSolveTime(timer.elapsed());
    // The pause is mentioned for a running timer alone; a stopped one shows its time plain,
    // whatever paused() says.
    return timer.paused() && timer.state() == SolveTimer::State::Running ? time + " (paused)" : time;
}

std::string recordField(const Puzzle& p, const RecordTable& records) {
    if (p.practice) return "Practice: no records";
    // Entry 1 belongs to orient mode on, entry 0 to orient mode off; a negative move count marks
    // an entry without a record.
    const RecordEntry& e = records.records[p.orient ? 1 : 0];
    if (e.moves < 0) return "Record: none yet";
    return "Record: " + std::to_string(e.moves) + " moves (" + e.name + ")";
}

std::string rendererField(int dim) {
    switch (dim) {
    case 2: return "Flat net";
    case 3: return "Isometric view";
    case 4: return "3-D model";
    default: return "No view";
    }
}

}  // namespace

std::string playerMessage(const StatusLine& status) {
    const std::string& message = status.message;
    for (const MessageWords& m : kMessageWords) {
        if (!message.starts_with(m.titleStart)) continue;
        std::string words(m.words);
        // The matched start is dropped and the rest kept: "Saved to /a/b" loses its first nine
        // characters and becomes "Game saved to /a/b".
        if (m.keepRest) words += message.substr(m.titleStart.size());
        if (m.solveSummary) {
            // The count comes from the status line, not from the title's text: "Solved!" with
            // moveCount 1 and a timer that is not stopped gives "Solved in 1 move".
            words += " in " + std::to_string(status.moveCount) + (status.moveCount == 1 ? " move" : " moves");
            if (status.timer.state() == SolveTimer::State::Stopped)
                words += ", " + formatSolveTime(status.timer.elapsed());
        }
        return words;
    }
    // A message without an entry is shown as it stands, and an empty one stays empty.
    return message;
}

StatusFields statusBarFields(const StatusLine& status, const Puzzle& p, const RecordTable& records) {
    StatusFields f;
    f.message = playerMessage(status);
    f.moves = "Moves " + std::to_string(status.moveCount);
    f.time = timeField(status.timer);
    f.record = recordField(p, records);
    f.orient = p.orient ? "Orient on" : "Orient off";
    f.renderer = rendererField(p.dim);
    return f;
}
