// The status bar's fields for the game's main states, and that the window gets them
// whenever the title changes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/controls.h"
#include "engine/events.h"
#include "engine/puzzle.h"
#include "shell/store/records.h"
#include "shell/present/status_bar.h"
#include "shell/present/status_line.h"
#include "tests/shell/temp_dirs.h"
#include "tests/support/fake_window_system.h"

namespace {

using namespace std::chrono_literals;

// Keeps every set of fields it is given, in order. The last one is what the player would see, and
// the number of them can be compared with the number of titles.
class StatusBarWindow : public FakeWindowSystem {
public:
    std::vector<StatusFields> fields;
    void setStatusFields(const StatusFields& f) override { fields.push_back(f); }
};

// The order matters: the test below compares with >= Running to pick the states in which a first
// turn has been made. A new state has to go on the right side of Running.
enum class Clock { Idle, Armed, Running, Paused, Stopped };

TEST(StatusBarFields, MainStates) {
    // message is what the title says and expected.message what the status bar says for the same
    // typed message. Both are checked, because they are worded separately and one can change
    // without the other.
    struct Case {
        const char* name;
        int practice, orient, renderer, moves;  // the renderer by its number
        Clock clock;
        StatusMessage said;
        std::string message;  // the title's words
        StatusFields expected;
    };
    // The time depends on the clock's state and not on the move count: an armed clock shows
    // 0:00.0, while an idle one shows "Not timed" even after moves, as in "illegal" with its 3.
    // The record depends on practice first and then on orient.
    const std::vector<Case> cases = {
        {"first start", 1, 0, 4, 0, Clock::Idle, {StatusKind::Welcome, ""}, "Welcome",
         {"Welcome! Press Z to scramble and start a timed solve", "Moves 0", "Not timed",
          "Practice: no records", "Orient off", "3-D model"}},
        {"scrambled", 0, 0, 2, 0, Clock::Armed, {StatusKind::Text, ""}, "",
         {"", "Moves 0", "Time 0:00.0", "Record: 31 moves (alice)", "Orient off", "Flat net"}},
        {"solving", 0, 0, 3, 7, Clock::Running, {StatusKind::Text, ""}, "",
         {"", "Moves 7", "Time 1:23.4", "Record: 31 moves (alice)", "Orient off", "Isometric view"}},
        {"box open", 0, 1, 2, 7, Clock::Paused, {StatusKind::Text, ""}, "",
         {"", "Moves 7", "Time 1:23.4 (paused)", "Record: none yet", "Orient on", "Flat net"}},
        {"solved", 0, 0, 4, 40, Clock::Stopped, {StatusKind::Solved, ""}, "Solved!",
         {"Solved in 40 moves, 1:23.4", "Moves 40", "Time 1:23.4", "Record: 31 moves (alice)", "Orient off",
          "3-D model"}},
        {"new record", 0, 1, 4, 1, Clock::Stopped, {StatusKind::NewRecord, "ann"}, "Congratulations ann!!",
         {"New record! Solved in 1 move, 1:23.4", "Moves 1", "Time 1:23.4", "Record: none yet", "Orient on",
          "3-D model"}},
        {"refused turn", 0, 0, 2, 0, Clock::Idle, {StatusKind::ScrambleFirst, ""}, "Randomize (z) to start",
         {"Scramble first: press Z or the right mouse button", "Moves 0", "Not timed",
          "Record: 31 moves (alice)", "Orient off", "Flat net"}},
        {"illegal", 1, 0, 2, 3, Clock::Idle, {StatusKind::IllegalMove, ""}, "Illegal move",
         {"That turn is not possible", "Moves 3", "Not timed", "Practice: no records", "Orient off", "Flat net"}},
        {"helped", 0, 0, 2, 9, Clock::Stopped, {StatusKind::SolvedWithHelp, "ann"}, "No cheating ann!!",
         {"Solved with help (a hint, a paste, a solver or a loaded game): no record", "Moves 9", "Time 1:23.4",
          "Record: 31 moves (alice)", "Orient off", "Flat net"}},
        {"auto-solver", 0, 0, 2, 0, Clock::Idle, {StatusKind::AutoSolved, ""}, "Solved by the auto-solver (no record)",
         {"The auto-solver solved it (no record)", "Moves 0", "Not timed", "Record: 31 moves (alice)",
          "Orient off", "Flat net"}},
        {"saved", 1, 0, 2, 5, Clock::Idle, {StatusKind::Saved, "./gyrel.log"}, "Saved to ./gyrel.log",
         {"Game saved to ./gyrel.log", "Moves 5", "Not timed", "Practice: no records", "Orient off", "Flat net"}},
        {"loaded", 1, 0, 2, 0, Clock::Idle, {StatusKind::Loaded, "/d/gyrel.log"}, "Loaded /d/gyrel.log",
         {"Game loaded from /d/gyrel.log", "Moves 0", "Not timed", "Practice: no records", "Orient off",
          "Flat net"}},
        {"loaded damaged", 1, 0, 2, 0, Clock::Idle, {StatusKind::LoadedPart, "./gyrel.log"}, "Loaded part of corrupt ./gyrel.log",
         {"The saved game is damaged; loaded what could be read from ./gyrel.log", "Moves 0", "Not timed",
          "Practice: no records", "Orient off", "Flat net"}},
        {"unknown message as it is", 1, 0, 0, 0, Clock::Idle, {StatusKind::Text, "Something else"}, "Something else",
         {"Something else", "Moves 0", "Not timed", "Practice: no records", "Orient off", "No view"}},
    };
    RecordTable records;
    // Slot 0 is the record for orient off. Slot 1 is left untouched, which is why the cases with
    // orient on expect "Record: none yet".
    records.records[0] = {31, "alice"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::chrono::steady_clock::time_point now{};
        SolveTimer timer([&now] { return now; });
        // The clock goes through the steps of a real game: armed by the scramble, started by the
        // first turn, then paused or stopped. Idle skips them all.
        if (c.clock != Clock::Idle) timer.arm();
        if (c.clock >= Clock::Running) {
            timer.turnMade();
            // 83,499 ms is 1:23.499. The expected 1:23.4 shows that tenths are cut off and not
            // rounded, since rounding would give 1:23.5.
            now += 83'499ms;
        }
        if (c.clock == Clock::Paused) timer.pause(TimerPause::ModalBox);
        if (c.clock == Clock::Stopped) timer.stop();
        // Five more seconds pass on a clock that is no longer running. If it still counted, the
        // field would read 1:28.4.
        if (c.clock == Clock::Paused || c.clock == Clock::Stopped) now += 5s;  // the time stays
        StatusLine status(records, timer);
        Puzzle counted;  // no window: the counter's events draw nothing
        // The counter has no setter in use here, so the moves are made by sending that many
        // events. This has to come before the message is said, because the next event clears it.
        for (int i = 0; i < c.moves; ++i) status.onMoveEvent(counted, PuzzleEvent::Moved);
        status.say(c.said);
        EXPECT_EQ(status.message(), c.message);
        Puzzle p;
        // The modes are set on a puzzle of their own. The fields for practice, orient and view
        // come from the puzzle passed in, while moves, time and message come from the status line.
        p.settings.practice = c.practice;
        p.settings.orient = c.orient;
        // Number 0 is no renderer that draws, and the last case expects "No view" for it.
        p.settings.renderer = rendererFromNumber(c.renderer);
        const StatusFields f = statusBarFields(status, p, records);
        EXPECT_EQ(f.message, c.expected.message);
        EXPECT_EQ(f.moves, c.expected.moves);
        EXPECT_EQ(f.time, c.expected.time);
        EXPECT_EQ(f.record, c.expected.record);
        EXPECT_EQ(f.orient, c.expected.orient);
        EXPECT_EQ(f.renderer, c.expected.renderer);
    }
}

// Through the events as the engine sends them: the window's status bar follows the title.
// The background build's words have a field of their own, empty when there is nothing to say;
// the title never shows them.
TEST(StatusBarFields, TheTableBuildHasAFieldOfItsOwnAndStaysOutOfTheTitle) {
    RecordTable records;
    StatusLine status(records);
    StatusBarWindow window;
    Puzzle p;
    p.seams.window = &window;
    status.updateTitle(p);
    EXPECT_EQ(window.fields.back().tables, "");
    // Kept from before the build's words exist, so the comparison at the end shows that they
    // change nothing in the title.
    const std::string title = window.titles.back();
    status.setTableBuild("Building search tables: 42 %");
    // setTableBuild is followed by an explicit update of the bar; the words are looked for in the
    // fields that this update sends.
    status.updateStatusBar(p);
    EXPECT_EQ(window.fields.back().tables, status.tableBuild());
    // The build's progress does not push out the message: the welcome is still in its own field.
    EXPECT_EQ(window.fields.back().message, "Welcome! Press Z to scramble and start a timed solve");
    // The title is made again while the build's words are set. Comparing without this would look
    // at the old title and prove nothing.
    status.updateTitle(p);
    EXPECT_EQ(window.titles.back(), title);
}

TEST(StatusBarFields, FollowTheTitleThroughAScrambleAndASolve) {
    StatusBarWindow window;
    RecordTable records;
    std::chrono::steady_clock::time_point now{};
    StatusLine status(records, SolveTimer([&now] { return now; }));
    Puzzle p;
    applyDefaultSettings(p.settings);
    p.seams.window = &window;
    p.seams.events = &status;
    p.settings.renderer = Renderer::FlatNet;
    // This command toggles, and the defaults start in practice mode, so one call switches it off.
    // A scramble is timed outside practice.
    practicePuzzle(p);  // practice off
    sendEvent(p, PuzzleEvent::Randomized);
    EXPECT_EQ(status.scramble(), ScrambleKind::RandomTurns);
    // Each new title comes with one set of fields. The equal counts are checked again at the end,
    // after turns and a reset.
    ASSERT_EQ(window.fields.size(), window.titles.size());
    EXPECT_EQ(window.fields.back().time, "Time 0:00.0");
    sendEvent(p, PuzzleEvent::Moved);
    // The first turn started the clock at zero, so the second one falls at 2.345 s and is shown as
    // 0:02.3.
    now += 2'345ms;
    sendEvent(p, PuzzleEvent::Moved);
    EXPECT_EQ(window.fields.back().moves, "Moves 2");
    EXPECT_EQ(window.fields.back().time, "Time 0:02.3");
    sendEvent(p, PuzzleEvent::Reset);  // the auto-solver starts over: no solve to time
    EXPECT_EQ(window.fields.back().time, "Not timed");
    EXPECT_EQ(status.scramble(), ScrambleKind::None);
    EXPECT_EQ(window.fields.size(), window.titles.size());
}

// Through the events, for any player name (even one that reads like a message): the title
// keeps its exact words, and the status bar never shows the title's own words, the record
// holder of an empty entry, nor the name.
// The solves write the records and the statistics into fresh directories.
using StatusBarSolves = TempDirsTest;

TEST_F(StatusBarSolves, NeverShowTheTitlesOwnWords) {
    // The awkward names are those that equal or resemble the program's own words, such as the
    // marker for an empty record entry or the start of a message. Code that recognised a message
    // by searching its text would be misled by them.
    for (const std::string name : {"Ann_Lee", "noaccess", "Saved to x", "Solved!"}) {
        SCOPED_TRACE(name);
        StatusBarWindow window;
        RecordTable records;
        records.playerName = name;
        // Removes the record set under the previous name. That solve took 1 move, and the next one
        // would merely tie with it and not be a new record.
        std::filesystem::remove(data / "gyrel.scores");
        records.recordPath = (data / "gyrel.scores").string();
        // An entry with a number but no real holder: 12 can be beaten by the one-move solve, and
        // the holder's marker must not reach the status bar.
        records.records[0] = {12, kNoRecordHolder};
        StatusLine status(records);
        Puzzle p;
        applyDefaultSettings(p.settings);
        p.seams.window = &window;
        p.seams.events = &status;
        p.settings.renderer = Renderer::FlatNet;
        practicePuzzle(p);  // practice off
        // The text made here follows the switch out of practice, so the titles below start from
        // the record and not from the practice label.
        status.setRecordText(p.settings.orient, p.settings.practice);
        auto solveAfter = [&](int cheat) {
            sendEvent(p, PuzzleEvent::Randomized);
            sendEvent(p, PuzzleEvent::Moved);
            // Set after the scramble and the turn, immediately before the event that judges the
            // solve.
            p.game.cheat = cheat;
            sendEvent(p, PuzzleEvent::Solved);
        };
        // The helped solve goes first and leaves the record of 12 standing. The second solve, made
        // without help, then beats it with one move.
        solveAfter(1);
        // The record part of the expected title is asked from the status line after the event, so
        // this check is about the message and the player's name.
        EXPECT_EQ(window.titles.back(), formatTitle(Renderer::FlatNet, 1, status.recordText(), "No cheating " + name + "!!"));
        const std::vector<StatusFields> helped = window.fields;
        EXPECT_EQ(helped.back().message, "Solved with help (a hint, a paste, a solver or a loaded game): no record");
        solveAfter(0);
        EXPECT_EQ(window.titles.back(), formatTitle(Renderer::FlatNet, 1, status.recordText(), "Congratulations " + name + "!!"));
        EXPECT_EQ(window.fields.back().message.rfind("New record! Solved in 1 move", 0), 0u) << window.fields.back().message;
        // Goes through all fields sent since the window was made, including those between scramble
        // and solve, so a word that shows up just briefly is caught as well.
        for (const StatusFields& f : window.fields) {
            for (const std::string& text : {f.message, f.record, f.moves, f.time})
                for (const char* internal : {"No cheating", "Congratulations", "!!", "NEVER", "noaccess", "NOT RECORDED"})
                    EXPECT_EQ(text.find(internal), std::string::npos) << text;
            // The name is searched for in the message alone; the other fields are held to the list
            // of words above. For the player "Solved!" this works because the bar says "Solved
            // in", without the mark.
            EXPECT_EQ(f.message.find(name), std::string::npos) << f.message;
        }
    }
}

}  // namespace
