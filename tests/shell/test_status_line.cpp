// The status line: the title after every event, the modes it shows as the engine switches
// them, and the judgement of a solved puzzle.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/controls.h"
#include "engine/events.h"
#include "engine/puzzle.h"
#include "engine/puzzle_file.h"
#include "shell/play/commands.h"
#include "shell/store/records.h"
#include "shell/present/status_line.h"
#include "tests/shell/temp_dirs.h"
#include "tests/support/fake_window_system.h"

namespace fs = std::filesystem;

namespace {

// A status line wired to a puzzle and a fake window, as in the running program: events sent to the
// puzzle reach status, which sets the titles that the tests read. status works on table, so table
// is declared before it and may be filled later.
class StatusLineTest : public TempDirsTest {
protected:
    FakeWindowSystem window;
    Puzzle puzzle;
    RecordTable table;
    StatusLine status{table};

    void SetUp() override {
        TempDirsTest::SetUp();
        applyDefaultSettings(puzzle.settings);
        puzzle.seams.window = &window;
        puzzle.seams.events = &status;
    }
    // The scores file in the working directory. A test that wants records in it writes it before
    // start(), which reads them.
    fs::path local() const { return work / "gyrel.scores"; }
    // The creation steps' part: records, record text, first title.
    void start() {
        // The order matters: the records are read first, the record text is made from them, and
        // the title shows that text. The boxes are emptied last, so that a test counts its own
        // alone.
        startRecords(table, puzzle);
        status.setRecordText(puzzle.settings.orient, puzzle.settings.practice);
        status.updateTitle(puzzle);
        window.boxes.clear();
    }
    // A scrambled game, `moves` turns made; a randomize leaves practice mode first.
    void playRandomized(int moves) {
        // The command toggles, so it is called just when practice is on; an unconditional call
        // would switch practice on in a test that had already left it.
        if (puzzle.settings.practice) practicePuzzle(puzzle);
        sendEvent(puzzle, PuzzleEvent::Randomized);
        for (int i = 0; i < moves; ++i) sendEvent(puzzle, PuzzleEvent::Moved);
    }
    // The latest title. At least one must have been set, by start() or by an event, since back()
    // on an empty list is undefined.
    const std::string& title() const { return window.titles.back(); }
};

// A mode's event comes from the engine's command, which switches the mode first; any other
// event is sent as it is.
void sendThroughTheEngine(Puzzle& p, PuzzleEvent code) {
    // Sending a mode event directly would show the title of a mode that was never switched. The
    // default branch passes on everything else, including a code outside the enumeration.
    switch (code) {
    case PuzzleEvent::PracticeToggled: practicePuzzle(p); return;
    case PuzzleEvent::OrientToggled: orientizePuzzle(p); return;
    case PuzzleEvent::ViewChanged: viewPuzzle(p); return;
    case PuzzleEvent::RendererChanged: dimPuzzle(p); return;
    default: sendEvent(p, code); return;
    }
}

}  // namespace

TEST(TitleFormat, RendererTagCounterRecordAndMessage) {
    struct Case {
        int renderer, moves;  // the renderer by its number, as a file may hold any
        std::string record, message, title;
    };
    // Numbers 4 and 3 have tags of their own, and every other number tried, known or not, falls
    // back to the 2d tag. The counter is printed as it is, even when negative, and an empty
    // message leaves the separator and its trailing blank in place.
    const std::vector<Case> cases = {
        {4, 0, "practice", "Welcome", "wgyrelGL: (0/practice) - Welcome"},
        {3, 17, "12 ann", "", "wgyrel3d: (17/12 ann) - "},
        {2, -1, "NEVER noaccess", "Illegal move", "wgyrel2d: (-1/NEVER noaccess) - Illegal move"},
        {0, 5, "x", "y", "wgyrel2d: (5/x) - y"},
        {7, 5, "x", "y", "wgyrel2d: (5/x) - y"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatTitle(rendererFromNumber(c.renderer), c.moves, c.record, c.message), c.title);
}

TEST_F(StatusLineTest, FirstTitleWithDefaultSettingsWelcomes) {
    start();
    EXPECT_EQ(title(), "wgyrelGL: (0/practice) - Welcome");
}

TEST_F(StatusLineTest, TitleAfterEachEvent) {
    // The first line is the record for orient off and the second the one for orient on. The two
    // differ, so a title that picks the wrong one is noticed.
    writeFile(local(), "12 ann\n30 bob\n");
    struct Case {
        const char* name;
        int practice, randomized, orient, moves;
        PuzzleEvent event;
        std::string title;
    };
    // The moves column is the count before the event. From 5, Moved and Redone give 6 and Undone
    // gives 4, while Reset, Cleared, Restored and the two mode switches go to 0. Leaving practice
    // asks for a scramble, and an illegal move does so too when there is none. Events that concern
    // neither the moves nor the modes keep the count and simply clear the message.
    const std::vector<Case> cases = {
        {"moved", 0, 1, 0, 5, PuzzleEvent::Moved, "wgyrelGL: (6/12 ann) - "},
        {"redo", 0, 1, 0, 5, PuzzleEvent::Redone, "wgyrelGL: (6/12 ann) - "},
        {"undo", 0, 1, 0, 5, PuzzleEvent::Undone, "wgyrelGL: (4/12 ann) - "},
        {"reset", 0, 1, 0, 5, PuzzleEvent::Reset, "wgyrelGL: (0/12 ann) - "},
        {"clear", 0, 1, 0, 5, PuzzleEvent::Cleared, "wgyrelGL: (0/12 ann) - "},
        {"restore in practice", 1, 0, 0, 5, PuzzleEvent::Restored, "wgyrelGL: (0/practice) - "},
        {"restore", 0, 1, 0, 5, PuzzleEvent::Restored, "wgyrelGL: (0/12 ann) - "},
        {"illegal at start", 0, 0, 0, 0, PuzzleEvent::IllegalMove, "wgyrelGL: (0/12 ann) - Randomize (z) to start"},
        {"illegal randomized", 0, 1, 0, 3, PuzzleEvent::IllegalMove, "wgyrelGL: (3/12 ann) - Illegal move"},
        {"illegal in practice", 1, 0, 0, 3, PuzzleEvent::IllegalMove, "wgyrelGL: (3/practice) - Illegal move"},
        {"practice on", 0, 1, 0, 5, PuzzleEvent::PracticeToggled, "wgyrelGL: (0/practice) - "},
        {"practice off", 1, 0, 0, 5, PuzzleEvent::PracticeToggled, "wgyrelGL: (0/12 ann) - Randomize (z) to start"},
        {"practice off, orient", 1, 0, 1, 5, PuzzleEvent::PracticeToggled, "wgyrelGL: (0/30 bob) - Randomize (z) to start"},
        {"randomize", 0, 0, 0, 9, PuzzleEvent::Randomized, "wgyrelGL: (0/12 ann) - "},
        {"orientize on", 0, 1, 0, 5, PuzzleEvent::OrientToggled, "wgyrelGL: (0/30 bob) - "},
        {"orientize off", 0, 1, 1, 5, PuzzleEvent::OrientToggled, "wgyrelGL: (0/12 ann) - "},
        {"orientize in practice", 1, 0, 0, 5, PuzzleEvent::OrientToggled, "wgyrelGL: (0/practice) - "},
        {"computed", 0, 1, 0, 5, PuzzleEvent::AutoSolveEnded, "wgyrelGL: (5/12 ann) - Solved by the auto-solver (no record)"},
        {"sound", 0, 1, 0, 5, PuzzleEvent::SoundToggled, "wgyrelGL: (5/12 ann) - "},
        {"cheat", 0, 1, 0, 5, PuzzleEvent::CheatChanged, "wgyrelGL: (5/12 ann) - "},
        {"hide", 0, 1, 0, 5, PuzzleEvent::Hide, "wgyrelGL: (5/12 ann) - "},
        {"view", 0, 1, 0, 5, PuzzleEvent::ViewChanged, "wgyrelGL: (5/12 ann) - "},
        {"dim", 0, 1, 0, 5, PuzzleEvent::RendererChanged, "wgyrel2d: (5/12 ann) - "},
        {"unknown code", 0, 1, 0, 5, static_cast<PuzzleEvent>(999), "wgyrelGL: (5/12 ann) - "},
    };
    startRecords(table, puzzle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        puzzle.settings.practice = c.practice;
        puzzle.settings.orient = c.orient;
        // Set anew for each case, because the "dim" case switches the renderer and would change
        // the tag in the title of the one after it.
        puzzle.settings.renderer = Renderer::SolidModel;
        // Either event zeroes the counter; they differ in whether the game counts as scrambled
        // afterwards.
        sendEvent(puzzle, c.randomized ? PuzzleEvent::Randomized : PuzzleEvent::Reset);
        for (int i = 0; i < c.moves; ++i) sendEvent(puzzle, PuzzleEvent::Moved);
        // Set after the moves, as each of those would clear it. An expected title with nothing
        // after the dash thus shows that the event under test removed the old words.
        status.sayText("old message");
        // The settings were written directly, without the events that would renew the record text,
        // so it has to be brought into line by hand.
        status.setRecordText(c.orient, c.practice);
        sendThroughTheEngine(puzzle, c.event);
        EXPECT_EQ(title(), c.title);
    }
}

TEST_F(StatusLineTest, ModesAreTheEnginesAndOnlyShown) {
    start();
    practicePuzzle(puzzle);
    EXPECT_EQ(puzzle.settings.practice, 0);
    orientizePuzzle(puzzle);
    EXPECT_EQ(puzzle.settings.orient, 1);
    practicePuzzle(puzzle);
    EXPECT_EQ(puzzle.settings.practice, 1);
    EXPECT_EQ(title(), "wgyrelGL: (0/practice) - ");
    // The engine's own scramble leaves practice mode by itself. Sending the Randomized event alone
    // does not, as the loop at the end shows.
    randomizePuzzle(puzzle);
    EXPECT_EQ(puzzle.settings.practice, 0);
    EXPECT_EQ(status.randomized(), 1);
    orientizePuzzle(puzzle);
    EXPECT_EQ(puzzle.settings.orient, 0);
    // Switching orient mode does not make the player scramble again.
    EXPECT_EQ(status.randomized(), 1);
    // The events themselves switch nothing.
    for (PuzzleEvent code : {PuzzleEvent::PracticeToggled, PuzzleEvent::OrientToggled, PuzzleEvent::ViewChanged, PuzzleEvent::RendererChanged, PuzzleEvent::Randomized}) {
        // A copy is taken for each code, so a setting changed by one event is reported for that
        // event and not for a later one.
        const Puzzle before = puzzle;
        sendEvent(puzzle, code);
        EXPECT_EQ(puzzle.settings.practice, before.settings.practice);
        EXPECT_EQ(puzzle.settings.orient, before.settings.orient);
        EXPECT_EQ(puzzle.settings.view, before.settings.view);
        EXPECT_EQ(puzzle.settings.renderer, before.settings.renderer);
    }
}

TEST_F(StatusLineTest, NextEventClearsTheMessage) {
    start();
    // The setting is changed without its event, so the record text is not renewed. That is why the
    // titles below still say "practice" while the messages are those of a game outside it.
    puzzle.settings.practice = 0;
    sendEvent(puzzle, PuzzleEvent::IllegalMove);
    EXPECT_EQ(status.message(), "Randomize (z) to start");
    sendEvent(puzzle, PuzzleEvent::SoundToggled);
    EXPECT_EQ(title(), "wgyrelGL: (0/practice) - ");
    sendEvent(puzzle, PuzzleEvent::IllegalMove);
    sendEvent(puzzle, PuzzleEvent::Moved);
    // The same clearing after a turn: the counter goes to 1 and the words of the illegal move are
    // gone.
    EXPECT_EQ(title(), "wgyrelGL: (1/practice) - ");
}

TEST_F(StatusLineTest, IllegalMoveTextFollowsTheRandomize) {
    start();
    practicePuzzle(puzzle);  // practice off
    sendEvent(puzzle, PuzzleEvent::IllegalMove);
    EXPECT_EQ(status.message(), "Randomize (z) to start");
    playRandomized(3);
    sendEvent(puzzle, PuzzleEvent::IllegalMove);
    EXPECT_EQ(status.message(), "Illegal move");
    // A reset forgets the scramble, so the same illegal turn asks for one again.
    sendEvent(puzzle, PuzzleEvent::Reset);
    sendEvent(puzzle, PuzzleEvent::IllegalMove);
    EXPECT_EQ(status.message(), "Randomize (z) to start");
}

TEST_F(StatusLineTest, HideMinimisesAndRefusedSolveExplains) {
    start();
    sendEvent(puzzle, PuzzleEvent::Hide);
    EXPECT_EQ(window.minimised, 1);
    sendEvent(puzzle, PuzzleEvent::SolveRefused);
    // The single box is that of the refused solve: start() emptied the list, and hiding the window
    // adds none.
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "Auto-solver: sorry, only implemented where orient mode is off.");
    EXPECT_EQ(window.boxes[0].caption, "Auto-solve");
}

TEST_F(StatusLineTest, AnEndedAutoSolveSaysWhetherItSolvedAndSetsNoRecord) {
    writeFile(local(), "12 ann\n-1 noaccess\n");
    start();
    playRandomized(3);
    // One facet of another colour is enough to make the puzzle unsolved. Whether the solver
    // finished is judged from the position, as the event itself does not say.
    puzzle.game.facets[0][0].colour = 1;  // not solved: the solve was stopped
    puzzle.game.cheat = 1;
    sendEvent(puzzle, PuzzleEvent::AutoSolveEnded);
    EXPECT_EQ(title(), "wgyrelGL: (3/12 ann) - Auto-solve stopped");
    // Puts the facets back to the solved position without a Reset event, so the counter keeps its
    // 3 and the second title differs in its message alone.
    resetPuzzle(puzzle);
    sendEvent(puzzle, PuzzleEvent::AutoSolveEnded);
    EXPECT_EQ(title(), "wgyrelGL: (3/12 ann) - Solved by the auto-solver (no record)");
    // Neither outcome touches the records, though 3 moves would have beaten 12.
    EXPECT_EQ(readFile(local()), "12 ann\n-1 noaccess\n");
}

TEST_F(StatusLineTest, TheMenuChecksFollowPracticeOrientAndSound) {
    start();
    const int practice = commandNumber(Command::TogglePractice), orient = commandNumber(Command::ToggleOrient),
              sound = commandNumber(Command::ToggleSound);
    // The whole map is compared, so all three checks must have been set by the first title and no
    // other menu entry may be checked or unchecked along with them.
    EXPECT_EQ(window.checked, (std::map<int, bool>{{practice, true}, {orient, false}, {sound, false}}));
    practicePuzzle(puzzle);
    orientizePuzzle(puzzle);
    // The sound setting is changed by hand and then announced. The two modes above go through
    // engine commands, which do both.
    puzzle.settings.sound = 1;
    sendEvent(puzzle, PuzzleEvent::SoundToggled);
    EXPECT_EQ(window.checked, (std::map<int, bool>{{practice, false}, {orient, true}, {sound, true}}));
}

TEST_F(StatusLineTest, SolvedInPracticeCountsForNothing) {
    writeFile(local(), "12 ann\n-1 noaccess\n");
    start();
    for (int i = 0; i < 5; ++i) sendEvent(puzzle, PuzzleEvent::Moved);
    sendEvent(puzzle, PuzzleEvent::Solved);
    // The five moves are gone from the counter: a solve in practice starts the count over and says
    // nothing.
    EXPECT_EQ(title(), "wgyrelGL: (0/practice) - ");
    EXPECT_EQ(readFile(local()), "12 ann\n-1 noaccess\n");
    EXPECT_TRUE(window.boxes.empty());
}

TEST_F(StatusLineTest, CheatedSolveIsNamedUntilRandomized) {
    // Set before start(), because the player's name is taken over with the records. Without a name
    // the titles say "guest", as in the record tests below.
    puzzle.settings.userName = "player1";
    writeFile(local(), "12 ann\n-1 noaccess\n");
    start();
    playRandomized(4);
    puzzle.game.cheat = 1;
    sendEvent(puzzle, PuzzleEvent::Solved);
    // Four moves would beat the record of 12, so it is the help alone that keeps the record and
    // its holder in place.
    EXPECT_EQ(title(), "wgyrelGL: (4/12 ann) - No cheating player1!!");
    EXPECT_EQ(readFile(local()), "12 ann\n-1 noaccess\n");
    // The scramble is used up by the helped solve as well; clearing the cheat mark is not enough
    // for a record without a new scramble.
    EXPECT_EQ(status.randomized(), 0);
    puzzle.game.cheat = 0;  // a randomize clears it
    playRandomized(5);
    sendEvent(puzzle, PuzzleEvent::Solved);
    EXPECT_EQ(status.message(), "Congratulations player1!!");
}

TEST_F(StatusLineTest, ASolveWithoutARandomizeOrWithoutAMoveSetsNoRecord) {
    writeFile(local(), "12 ann\n-1 noaccess\n");
    start();
    practicePuzzle(puzzle);  // practice off
    struct Case {
        const char* name;
        bool randomize;
        int moved, undone;
        std::string title;
    };
    // A record needs both a scramble and a move count above zero. The second case ends at 3 - 1 =
    // 2 moves without a scramble. The last one has a scramble but ends at 2 - 2 = 0, which would
    // otherwise be an unbeatable record.
    const Case cases[] = {
        {"never randomized", false, 0, 0, "wgyrelGL: (0/12 ann) - Randomize (z) to start"},
        {"never randomized, moves made", false, 3, 1, "wgyrelGL: (2/12 ann) - Randomize (z) to start"},
        {"a randomize that made no move", true, 0, 0, "wgyrelGL: (0/12 ann) - Randomize (z) to start"},
        {"moves undone to the randomized position", true, 2, 2, "wgyrelGL: (0/12 ann) - Randomize (z) to start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with a zero counter and no scramble, since the moves of the case before
        // would add up.
        sendEvent(puzzle, PuzzleEvent::Cleared);
        if (c.randomize) sendEvent(puzzle, PuzzleEvent::Randomized);
        for (int i = 0; i < c.moved; ++i) sendEvent(puzzle, PuzzleEvent::Moved);
        for (int i = 0; i < c.undone; ++i) sendEvent(puzzle, PuzzleEvent::Undone);
        sendEvent(puzzle, PuzzleEvent::Solved);
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(status.randomized(), 0);
        EXPECT_EQ(readFile(local()), "12 ann\n-1 noaccess\n");
    }
}

TEST_F(StatusLineTest, TieIsNotANewRecord) {
    writeFile(local(), "12 ann\n-1 noaccess\n");
    start();
    // Exactly as many moves as the record: it takes fewer to replace it. The solve is still
    // acknowledged, and its scramble is used up.
    playRandomized(12);
    sendEvent(puzzle, PuzzleEvent::Solved);
    EXPECT_EQ(title(), "wgyrelGL: (12/12 ann) - Solved!");
    EXPECT_EQ(readFile(local()), "12 ann\n-1 noaccess\n");
    EXPECT_EQ(status.randomized(), 0);
}

TEST_F(StatusLineTest, FewerMovesSetANewRecordAndRewriteTheFile) {
    writeFile(local(), "12 ann\n-1 noaccess\n");
    start();
    playRandomized(11);
    sendEvent(puzzle, PuzzleEvent::Solved);
    EXPECT_EQ(title(), "wgyrelGL: (11/11 guest) - Congratulations guest!!");
    // The first line is replaced and the second, the record for orient on, is kept as it was. The
    // title already shows the new record, so the record text is renewed before the title is made.
    EXPECT_EQ(readFile(local()), "11 guest\n-1 noaccess\n");
    EXPECT_TRUE(window.boxes.empty());
}

TEST_F(StatusLineTest, FirstRecordInOrientModeSetsBothRecords) {
    writeFile(local(), "-1 noaccess\n-1 noaccess\n");
    // Chosen before start(), so the first record text is that of orient mode.
    puzzle.settings.orient = 1;
    start();
    playRandomized(40);
    sendEvent(puzzle, PuzzleEvent::Solved);
    EXPECT_EQ(title(), "wgyrelGL: (40/40 guest) - Congratulations guest!!");
    // A solve with orient on is the harder one and satisfies the plain puzzle too, so it fills
    // both lines. A count of -1 stands for no record yet, which is why 40 moves can replace it
    // although the number is larger.
    EXPECT_EQ(readFile(local()), "40 guest\n40 guest\n");
}

TEST_F(StatusLineTest, BetterRecordFromAnotherGameTurnsTheSolveIntoAPlainOne) {
    writeFile(local(), "12 ann\n-1 noaccess\n");
    start();
    // Written after start(), so the table in memory still holds 12 while the file says 9. Eleven
    // moves would beat the first but not the second. The file is therefore read again before a
    // record is written, or carl's better one would be lost.
    writeFile(local(), "9 carl\n-1 noaccess\n");
    playRandomized(11);
    sendEvent(puzzle, PuzzleEvent::Solved);
    // The title has taken over the record found in the file, and the solve is announced as a plain
    // one.
    EXPECT_EQ(title(), "wgyrelGL: (11/9 carl) - Solved!");
    EXPECT_EQ(readFile(local()), "9 carl\n-1 noaccess\n");
}

// The saved game's message is typed, and its title words are the ones the command's result
// gives, byte for byte, for each outcome and for a path that needs escaping.
TEST_F(StatusLineTest, SavedGameMessagesSayTheResultsWords) {
    // The tab in the directory name is a control character that must not reach a title unchanged;
    // the last check expects it written as \x09.
    const fs::path dir = work / "odd\tname";
    fs::create_directories(dir);
    const SavedGamePaths paths{(dir / "gyrel.log").string(), (data / "gyrel.log").string()};
    // Directories cannot be created under /proc, so both places fail whatever rights the test runs
    // with.
    const SavedGamePaths unwritable{"/proc/gyrel-none/gyrel.log", "/proc/gyrel-none/data/gyrel.log"};
    std::ostringstream quiet;
    resetPuzzle(puzzle);
    struct Step {
        const char* name;
        SavedGameResult result;
        StatusKind kind;
    };
    std::vector<Step> steps;
    // The steps build on each other and their order must stay. Nothing has been saved yet at this
    // point, so reading finds no game; the load further down needs the save before it.
    steps.push_back({"nothing to read", getPuzzle(puzzle, paths, quiet, quiet), StatusKind::Text});
    // A failure has no kind of its own. It travels as Text, and the words of the result are shown
    // as they are.
    steps.push_back({"not written", writePuzzle(puzzle, unwritable, quiet), StatusKind::Text});
    steps.push_back({"saved", writePuzzle(puzzle, paths, quiet), StatusKind::Saved});
    steps.push_back({"loaded", getPuzzle(puzzle, paths, quiet, quiet), StatusKind::Loaded});
    const std::string whole = readFile(dir / "gyrel.log");
    // Half of a valid file gives a game that begins well and breaks off, which is reported as
    // partly loaded and not as a failure.
    writeFile(dir / "gyrel.log", whole.substr(0, whole.size() / 2));
    steps.push_back({"loaded part", getPuzzle(puzzle, paths, quiet, quiet), StatusKind::LoadedPart});
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const StatusMessage said = savedGameMessage(step.result);
        EXPECT_EQ(said.kind, step.kind);
        EXPECT_EQ(titleWords(said), step.result.status);
    }
    // Index 2 is the "saved" step, whose status contains the path. A step inserted before it would
    // shift the index.
    EXPECT_NE(steps[2].result.status.find("odd\\x09name"), std::string::npos) << steps[2].result.status;
}
