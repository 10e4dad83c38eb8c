// The move list and the clipboard commands: the list's lines after moves, undo and redo,
// Copy moves up to the current point, and Paste moves through the window procedure
// (counted and undoable, or nothing played with the bad token named).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/controls.h"
#include "engine/history.h"
#include "engine/notation.h"
#include "engine/puzzle.h"
#include "engine/turns.h"
#include "shell/play/commands.h"
#include "shell/play/message_queue.h"
#include "shell/play/move_list.h"
#include "shell/store/records.h"
#include "shell/present/status_line.h"
#include "shell/control/window_procedure.h"
#include "solver/solver.h"
#include "tests/support/fake_timer.h"
#include "tests/support/fake_window_system.h"

namespace {

// Makes moves on a puzzle and compares the move list, clipboard, title and message boxes with what
// those moves should leave. The helper here plays notation straight into the engine without
// animation, while the fixture's commands and keys go through the queue to the window procedure.
// Both routes change the same history, so a test can prepare a position directly and then exercise
// a command on it. The list tests without the fixture need only a puzzle and its history.
void play(Puzzle& p, const std::string& text) {
    for (const Move& m : parseMoves(text).moves)
        movePuzzle(p, m.face, m.position, m.direction, m.control, kInstant);
}

// A game in practice mode, solved, shown through the fake window; no configuration read.
class MoveListFixture : public ::testing::Test {
protected:
    Puzzle p;
    FakeWindowSystem window;
    MessageQueue queue;
    RecordTable records;
    StatusLine status{records};
    FakeTimer timer;  // plays turns from the loop once handed to the procedure
    // Declared last because it is built from the members above it; they are constructed before it
    // and destroyed after it.
    WindowProcedure procedure{{p, window, queue, status, records}};

    void SetUp() override {
        applyDefaultSettings(p.settings);
        resetPuzzle(p);
        p.seams.window = &window;
        p.seams.events = &status;
        procedure.install();
    }
    void command(Command c) {
        // Posting alone does nothing visible: the queue has to run before a test looks at the
        // result.
        queue.post(commandMessage(c));
        queue.runPending();
    }
    // Types Control and a letter, as the front end reports it.
    void controlKey(char letter) {
        Message m = plainMessage(MessageKind::KeyDown);
        m.key = Key::Character;
        m.character = static_cast<char32_t>(letter);
        m.modifiers.control = true;
        queue.post(m);
        queue.runPending();
    }
    // Needs at least one title to have been set, as back() on an empty list is undefined.
    const std::string& title() const { return window.titles.back(); }
    bool titleEndsWith(const std::string& tail) const {
        // The length test comes first because the subtraction is unsigned and would wrap round for
        // a title shorter than the tail.
        return title().size() >= tail.size() && title().compare(title().size() - tail.size(), tail.size(), tail) == 0;
    }
};

}  // namespace

TEST(MoveList, LinesAfterMovesUndoAndRedo) {
    struct Case {
        const char* moves;
        int undos, redos;
        const char* then;  // moves made after the undos and redos
        std::vector<MoveListLine> lines;
    };
    // The flag is true for a move that is undone and can be redone. In the case with DB, two undos
    // leave UF made and FR and x undone; DB then replaces both, giving two lines rather than four.
    // Undoing five times after two moves simply stops at the start.
    const std::vector<Case> cases = {
        {"", 0, 0, "", {}},
        {"UF FR x", 0, 0, "", {{"1. UF", false}, {"2. FR", false}, {"3. x", false}}},
        {"UF FR x", 2, 0, "", {{"1. UF", false}, {"2. FR", true}, {"3. x", true}}},
        {"UF FR x", 3, 0, "", {{"1. UF", true}, {"2. FR", true}, {"3. x", true}}},
        {"UF FR x", 3, 2, "", {{"1. UF", false}, {"2. FR", false}, {"3. x", true}}},
        {"UF FR x", 1, 1, "", {{"1. UF", false}, {"2. FR", false}, {"3. x", false}}},
        {"UF FR x", 2, 0, "DB", {{"1. UF", false}, {"2. DB", false}}},  // a new move ends the redo part
        {"y' BL", 5, 0, "", {{"1. y'", true}, {"2. BL", true}}},        // more undos than moves
    };
    for (const Case& c : cases) {
        Puzzle p;
        resetPuzzle(p);
        play(p, c.moves);
        for (int i = 0; i < c.undos; ++i) undoMove(p);
        for (int i = 0; i < c.redos; ++i) redoMove(p);
        play(p, c.then);
        EXPECT_EQ(moveListLines(p.game.history), c.lines) << c.moves << " undo " << c.undos << " redo " << c.redos;
    }
}

TEST_F(MoveListFixture, EveryMoveEventTellsTheWindowAndLTogglesThePanel) {
    // Counted from here, so changes reported during set-up do not matter. Two moves, one undo and
    // one redo make the four expected.
    const int before = window.moveListChanges;
    play(p, "UF FR");
    undoMove(p);
    redoMove(p);
    EXPECT_EQ(window.moveListChanges, before + 4);
    Message l = plainMessage(MessageKind::KeyDown);
    l.key = Key::Character;
    l.character = U'l';
    queue.post(l);
    queue.runPending();
    EXPECT_EQ(window.moveListToggles, 1);
}

TEST_F(MoveListFixture, CopyTakesTheMovesUpToTheCurrentPoint) {
    command(Command::CopyMoves);
    EXPECT_TRUE(titleEndsWith(" - No moves to copy")) << title();
    EXPECT_EQ(window.clipboard, "");

    // Four moves less one undone leaves three to copy; DB stays in the list as redoable but is not
    // part of the text.
    play(p, "UF FR x' DB");
    undoMove(p);
    controlKey('c');
    EXPECT_EQ(window.clipboard, "UF FR x'");
    EXPECT_TRUE(titleEndsWith(" - Copied 3 moves")) << title();
}

TEST_F(MoveListFixture, PastedMovesAreCountedUndoableAndMarkTheGame) {
    Puzzle direct;
    resetPuzzle(direct);
    play(direct, "UF FR x' DB");

    // Mixes lower case, a comma, a line break, a typographic apostrophe and the edge DB written as
    // BD. All must read as the same four moves, and the history gives them back in the usual
    // spelling.
    window.clipboard = "uf, FR\nx\u2019 BD";
    controlKey('v');
    EXPECT_EQ(p.game.facets, direct.game.facets);
    EXPECT_EQ(p.game.history.undoList.count(), 4);
    EXPECT_EQ(status.moveCount(), 4);
    // A paste marks the game as helped, which is why the title shows NOT RECORDED beside the
    // count.
    EXPECT_EQ(p.game.cheat, 1);
    EXPECT_TRUE(titleEndsWith("(4/NOT RECORDED) - Pasted 4 moves")) << title();
    EXPECT_EQ(madeMovesText(p.game.history), "UF FR x' DB");

    command(Command::Undo);
    EXPECT_EQ(p.game.history.undoList.count(), 3);
    // The undone move keeps its line and its number 4; only its flag changes.
    EXPECT_EQ(moveListLines(p.game.history).back(), (MoveListLine{"4. DB", true}));
}

TEST_F(MoveListFixture, NothingIsPlayedFromTextThatDoesNotReadWhole) {
    struct Case {
        std::string clipboard;
        std::string named;  // what the box must say
    };
    // The box names the first word that does not read, counting from 1. A very long word is cut
    // short, and control bytes appear as hexadecimal escapes instead of raw. The string with a
    // zero byte is given its length of 5, since a plain literal would end at the zero.
    const std::vector<Case> cases = {
        {"UF FR QQ DB", "\"QQ\" (word 3 of the pasted text)"},
        {"R U R' U'", "\"R\" (word 1 of the pasted text)"},
        {"UF\nturns: 1", "\"turns:\" (word 2 of the pasted text)"},
        {std::string(kPasteMovesMax + 1, 'x'), "\"xxxxxxxxxxxxxxxxxxxxxxxx...\" (word 1"},
        {"UF \x1b]0;PWNED\a\x1b[2J", "\"\\x1b]0;PWNED\\x07\\x1b[2J\" (word 2"},
        {std::string("UF\0FR", 5), "\"UF\\x00FR\" (word 1"},
        {[] {
             // Grows by three bytes until it passes 1048576, so it stops at 349526 * 3 = 1048578,
             // the size named in the message. It also holds far too many moves, so the case shows
             // that the byte limit answers first.
             std::string huge;
             while (huge.size() <= kPasteTextMaxBytes) huge += "UF ";
             return huge;
         }(),
         "The pasted text is 1048578 bytes, more than the 1048576 one paste reads"},
    };
    std::string tooMany;
    // The loop includes its upper bound and so writes 10001 moves, one too many. At 30003 bytes
    // the text is well under the byte limit, leaving the move limit to refuse it.
    for (int i = 0; i <= kPasteMovesMax; ++i) tooMany += "UF ";
    // One move made beforehand gives a refused paste something to disturb: the facets and the undo
    // count of 1 must survive every case.
    play(p, "DL");
    const CubeFacets before = p.game.facets;
    for (const Case& c : cases) {
        window.clipboard = c.clipboard;
        window.boxes.clear();
        command(Command::PasteMoves);
        ASSERT_EQ(window.boxes.size(), 1u) << c.clipboard;
        EXPECT_EQ(window.boxes[0].caption, "Paste moves");
        EXPECT_NE(window.boxes[0].text.find(c.named), std::string::npos) << window.boxes[0].text;
        EXPECT_NE(window.boxes[0].text.find("no move was played"), std::string::npos);
        EXPECT_EQ(p.game.facets, before);
        EXPECT_EQ(p.game.history.undoList.count(), 1);
        EXPECT_EQ(p.game.cheat, 0);
    }
    window.clipboard = tooMany;
    window.boxes.clear();
    command(Command::PasteMoves);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_NE(window.boxes[0].text.find("10001 moves, more than the 10000"), std::string::npos);
    EXPECT_EQ(p.game.history.undoList.count(), 1);

    // Text of blanks alone is answered in the title as nothing to paste.
    window.clipboard = " \n ";
    command(Command::PasteMoves);
    EXPECT_TRUE(titleEndsWith(" - No moves to paste")) << title();
    EXPECT_EQ(p.game.history.undoList.count(), 1);
}

namespace {

// A clipboard holding far more than a paste reads: its text must not even be fetched.
class HugeClipboard final : public FakeWindowSystem {
public:
    int textReads = 0;
    // 100 shifted left by 20 bits is 104857600 bytes, or 100 MiB, a hundred times the limit.
    std::size_t clipboardTextSize() override { return 100u << 20; }
    std::string clipboardText() override {
        ++textReads;
        // A valid move, so a paste that wrongly used this text would also show up in the undo
        // history.
        return "UF";
    }
};

}  // namespace

TEST_F(MoveListFixture, AHugeClipboardIsRefusedByItsSizeUnread) {
    HugeClipboard huge;
    p.seams.window = &huge;
    ::testing::internal::CaptureStderr();
    // Called directly, not through a command. The refusal returns an empty string and reports
    // itself twice, in a box and on the error stream with the program's name in front.
    EXPECT_EQ(pasteMoves(p, huge), "");
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string expected = "The pasted text is 100 MiB, more than the 1 MiB one paste reads; no move was played.";
    ASSERT_EQ(huge.boxes.size(), 1u);
    EXPECT_EQ(huge.boxes[0].text, expected);
    EXPECT_EQ(err, "wgyrel: " + expected + "\n");
    EXPECT_EQ(huge.textReads, 0);
    EXPECT_FALSE(p.game.history.undoList.hasMoves());
}

// Applying the edit to the shown lines gives the new ones, and an undo or a redo in a long
// game touches a single line.
TEST(MoveList, AnEditChangesOnlyTheLinesThatDiffer) {
    struct Step {
        const char* what;
        std::function<void(Puzzle&)> act;
        std::size_t removed, inserted;  // the size of the edit
    };
    // The steps build on one another in a single game. After 501 moves, two undos and a redo leave
    // 500 made and one undone; DB replaces that one. Three undos then leave 498 made, and UL
    // replaces three undone lines with one, so 499 lines remain for the new game to remove.
    const std::vector<Step> steps = {
        {"a first move", [](Puzzle& p) { play(p, "UF"); }, 0, 1},
        {"many moves", [](Puzzle& p) { for (int i = 0; i < 500; ++i) play(p, i % 2 ? "FR" : "x"); }, 0, 500},
        {"an undo", [](Puzzle& p) { undoMove(p); }, 1, 1},
        {"another undo", [](Puzzle& p) { undoMove(p); }, 1, 1},
        {"a redo", [](Puzzle& p) { redoMove(p); }, 1, 1},
        {"a new move ends the redo part", [](Puzzle& p) { play(p, "DB"); }, 1, 1},
        {"three undos and a new move", [](Puzzle& p) { undoMove(p), undoMove(p), undoMove(p), play(p, "UL"); }, 3, 1},
        {"nothing", [](Puzzle&) {}, 0, 0},
        {"a new game", [](Puzzle& p) { resetHistory(p, p.game.history.undoList, true); resetHistory(p, p.game.history.redoList, false); }, 499, 0},
    };
    Puzzle p;
    resetPuzzle(p);
    // Stands for the lines a window already displays; it is changed only by applying the edits,
    // never copied from the new list.
    std::vector<MoveListLine> shown;
    for (const Step& step : steps) {
        step.act(p);
        const std::vector<MoveListLine> now = moveListLines(p.game.history);
        const MoveListEdit edit = moveListEdit(shown, now);
        EXPECT_EQ(edit.removed, step.removed) << step.what;
        EXPECT_EQ(edit.inserted.size(), step.inserted) << step.what;
        EXPECT_EQ(edit.empty(), step.removed == 0 && step.inserted == 0) << step.what;
        // The removal comes before the insertion because both use the same starting index, and the
        // count of removed lines refers to the old list.
        shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(edit.first),
                    shown.begin() + static_cast<std::ptrdiff_t>(edit.first + edit.removed));
        shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(edit.first), edit.inserted.begin(), edit.inserted.end());
        EXPECT_EQ(shown, now) << step.what;
        // The current line is the last move made, counted from 0. With no move made it is -1, as
        // after the new game.
        EXPECT_EQ(currentMoveLine(now), p.game.history.undoList.count() - 1) << step.what;
    }
}

TEST_F(MoveListFixture, OutsidePracticeASolvedPuzzleTakesNoHalfTurnsAndAPastedSolveSetsNoRecord) {
    p.settings.practice = 0;
    window.clipboard = "UF";
    command(Command::PasteMoves);
    EXPECT_EQ(p.game.history.undoList.count(), 0);
    EXPECT_TRUE(titleEndsWith(" - Randomize (z) to start")) << title();

    window.clipboard = "x y'";  // whole-cube turns are never refused
    command(Command::PasteMoves);
    EXPECT_EQ(p.game.history.undoList.count(), 2);

    // A scrambled game outside practice, as after a randomize: the pasted solution solves
    // it, and the solve is named as not made by hand.
    p.settings.practice = 1;
    // Practice is switched on just for these turns, because outside it the solved puzzle would
    // refuse them. The Randomized event then makes the position count as a scramble.
    play(p, "UF FR DB");
    p.settings.practice = 0;
    sendEvent(p, PuzzleEvent::Randomized);
    // Undoes everything played so far in reverse: the three turns, then the earlier x y' as y x'.
    window.clipboard = "DB FR UF y x'";
    command(Command::PasteMoves);
    EXPECT_TRUE(checkSolved(p));
    EXPECT_TRUE(titleEndsWith(" - No cheating guest!!")) << title();
    // Compared with a freshly made table, so the slot must still hold its starting value.
    EXPECT_EQ(records.records[0].moves, RecordTable{}.records[0].moves) << "no record set";
}

TEST_F(MoveListFixture, PasteChosenDuringASolveStopsItAndIsPlayedAfterIt) {
    p.settings.delay = 0;
    play(p, "UF FR DB BL UR");
    const int before = p.game.history.undoList.count();
    window.clipboard = "x";
    procedure.setFrameTimer(&timer);
    command(Command::AutoSolve);
    for (int tick = 0; tick < 3; ++tick) {
        // A true result means a tick was waiting, so the solve is still going; running the queue
        // afterwards lets the loop act on it.
        ASSERT_TRUE(timer.fire());
        queue.runPending();
    }
    command(Command::PasteMoves);  // chosen from the menu
    EXPECT_FALSE(solverRunning());
    // Three ticks were fired, yet four solver turns are expected before the paste adds its own.
    EXPECT_EQ(p.game.history.undoList.count(), before + 4 + 1) << "four solver turns, then the paste";
    // The newest move is the pasted x, a whole-cube turn, so the paste came after the solver's
    // last turn.
    EXPECT_EQ(p.game.history.undoList.newestFirst().front().unpack().control, kWholeCube);
    EXPECT_TRUE(titleEndsWith(" - Pasted 1 move")) << title();
    EXPECT_FALSE(timer.pending());
}
