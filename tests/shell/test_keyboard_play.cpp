// Playing from the keyboard and sharing games, through the window procedure: typed moves
// against pasted ones, a set-up scramble solved by typed moves in the statistics, Copy
// scramble then Set up scramble, and the keyboard cursor over the flat and isometric views
// (every facet reached, the direction keys turning what it marks as they turn the facet
// under the pointer).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "engine/controls.h"
#include "engine/keyboard_cursor.h"
#include "engine/notation.h"
#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "engine/turns.h"
#include "shell/play/commands.h"
#include "shell/play/message_queue.h"
#include "shell/store/records.h"
#include "shell/store/solve_history.h"
#include "shell/store/statistics.h"
#include "shell/present/status_line.h"
#include "shell/control/window_procedure.h"
#include "tests/shell/temp_dirs.h"
#include "tests/support/fake_window_system.h"
#include "views/gl/gl_view.h"
#include "views/view_dispatch.h"

namespace {

// A game shown through the fake window, in practice mode and solved; its data directory
// is the test's own.
struct Game {
    Puzzle p;
    FakeWindowSystem window;
    MessageQueue queue;
    RecordTable records;
    StatusLine status{records};
    ViewDispatch views;
    GlView solid;  // no surface: its camera answers, it draws nothing
    WindowProcedure procedure{{p, window, queue, status, records}};

    explicit Game(Renderer renderer = Renderer::FlatNet) {
        applyDefaultSettings(p.settings);
        resetPuzzle(p);
        p.seams.window = &window;
        p.seams.events = &status;
        views.setRenderer(Renderer::SolidModel, &solid);
        p.seams.views = &views;
        p.settings.renderer = renderer;
        p.ui.clientWidth = window.clientWidth = 640;
        p.ui.clientHeight = window.clientHeight = 480;
        viewsOf(p).resizeView(p);
        procedure.install();
    }
    void command(int number) {
        queue.post(commandMessage(number));
        queue.runPending();
    }
    void command(Command c) { command(commandNumber(c)); }
    void play(const std::string& text) {
        for (const Move& m : parseMoves(text).moves) movePuzzle(p, m.face, m.position, m.direction, m.control, kInstant);
    }
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class KeyboardPlay : public TempDirsTest {};

}  // namespace

// Typed moves play, undo and are refused exactly as pasted ones; only the words naming
// the source differ, and a refusal shows beside the line instead of in a box.
TEST_F(KeyboardPlay, TypedMovesPlayUndoAndAreRefusedAsPastedOnes) {
    struct Case {
        const char* before;  // moves made first (in practice mode)
        bool practice;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"", true, "UF UR x'"},
        {"UF", true, "fu, ru  y DB'"},
        {"", true, "UF QQ UR"},          // a token that does not read: nothing played
        {"", false, "UF"},               // solved outside practice: refused
        {"", false, "x y"},              // whole-cube turns are never refused
        {"UF", true, ""},                // nothing typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Game pasted, typed;
        for (Game* g : {&pasted, &typed}) {
            g->play(c.before);
            if (!c.practice) g->command(Command::TogglePractice);
        }
        pasted.window.clipboard = c.text;
        pasted.command(Command::PasteMoves);
        typed.window.moveEntry = c.text;
        typed.command(Command::PlayTypedMoves);
        EXPECT_EQ(typed.p.game.facets, pasted.p.game.facets);
        EXPECT_EQ(typed.p.game.history.undoList.count(), pasted.p.game.history.undoList.count());
        EXPECT_EQ(typed.status.moveCount(), pasted.status.moveCount());
        EXPECT_EQ(replaced(replaced(typed.status.message(), "Played", "Pasted"), "No moves typed", "No moves to paste"),
                  pasted.status.message());
        ASSERT_EQ(typed.window.moveEntryResults.size(), 1u);
        const std::string pastedError = pasted.window.boxes.empty() ? "" : pasted.window.boxes.back().text;
        EXPECT_EQ(typed.window.moveEntryResults[0], replaced(pastedError, "the pasted text", "the typed moves"));
        EXPECT_TRUE(typed.window.boxes.empty());
        // Typed moves are the player's own; pasted ones are help.
        EXPECT_EQ(typed.p.game.cheat, 0);
        // Undone one by one, both games go back the same way.
        while (pasted.p.game.history.undoList.hasMoves()) {
            pasted.command(Command::Undo);
            typed.command(Command::Undo);
            EXPECT_EQ(typed.p.game.facets, pasted.p.game.facets);
        }
        EXPECT_FALSE(typed.p.game.history.undoList.hasMoves());
    }
}

// Set up scramble plays the scramble as a randomize does; its inverse typed in solves it,
// and the solve is written to the statistics as a set-up with its scramble, counted.
TEST_F(KeyboardPlay, ASetUpScrambleSolvedByTypedMovesIsCountedAsASetUp) {
    Game g;
    g.window.textAnswer = "uf, UR  x";
    g.command(Command::SetUpScramble);
    ASSERT_TRUE(g.window.boxes.empty()) << g.window.boxes.front().text;
    EXPECT_EQ(g.status.randomized(), 1);
    EXPECT_EQ(g.p.settings.practice, 0);
    EXPECT_FALSE(checkSolved(g.p));
    EXPECT_EQ(g.status.moveCount(), 0);
    g.window.moveEntry = "x' UR UF";
    g.command(Command::PlayTypedMoves);
    EXPECT_TRUE(checkSolved(g.p));
    const SolveHistory history = readSolveHistory(statisticsPath());
    ASSERT_EQ(history.entries.size(), 1u);
    const HistoryEntry& solve = history.entries[0];
    EXPECT_EQ(solve.kind, SolveKind::SetUp);
    EXPECT_EQ(solve.scramble, "UF UR x");
    EXPECT_EQ(solve.solve.moves, 3);
    EXPECT_TRUE(solve.solve.countsForRecords);
    // Today's reader reads the same file whole: the set-up is a solve of random turns there.
    const SolveLog log = readSolveLog(statisticsPath());
    ASSERT_EQ(log.solves.size(), 1u);
    EXPECT_EQ(log.corruptCount, 0u);
    EXPECT_EQ(log.solves[0].scramble, ScrambleKind::RandomTurns);
}

// A scramble that cannot be set up changes nothing and says why in a box; a cancelled box
// does nothing at all.
TEST_F(KeyboardPlay, ARefusedOrCancelledSetUpChangesNothing) {
    for (const char* text : {"UF QQ", "", "UF UF"}) {
        SCOPED_TRACE(text);
        Game g;
        g.play("UR");
        const CubeFacets before = g.p.game.facets;
        g.window.textAnswer = text;
        g.command(Command::SetUpScramble);
        ASSERT_EQ(g.window.boxes.size(), 1u);
        EXPECT_EQ(g.window.boxes[0].caption, "Set up scramble");
        EXPECT_EQ(g.p.game.facets, before);
        EXPECT_EQ(g.status.randomized(), 0);
    }
    Game g;
    g.window.textAnswer.reset();
    g.command(Command::SetUpScramble);
    EXPECT_TRUE(g.window.boxes.empty());
    EXPECT_EQ(g.window.textQuestions.size(), 1u);
    EXPECT_TRUE(checkSolved(g.p));
}

// Copy scramble in one game, Set up scramble of the copied text in a fresh one: the same
// position, however the first game was scrambled (from solved, or again after moves).
TEST_F(KeyboardPlay, CopyScrambleThenSetUpGivesTheSamePosition) {
    struct Case {
        const char* name;
        std::function<void(Game&)> scramble;
    };
    const std::vector<Case> cases = {
        {"randomize", [](Game& g) { g.command(Command::Randomize); }},
        {"randomize twice with turns between",
         [](Game& g) {
             g.command(Command::Randomize);
             g.play("UF RB x");
             g.command(Command::Randomize);
         }},
        {"set up, turned, then randomized",
         [](Game& g) {
             g.window.textAnswer = "DB LF y'";
             g.command(Command::SetUpScramble);
             g.play("UR");
             g.command(Command::Randomize);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game first;
        c.scramble(first);
        first.play("UF");  // a move after the scramble is not part of it
        first.command(Command::CopyScramble);
        ASSERT_FALSE(first.window.clipboard.empty()) << first.status.message();
        Game second;
        second.window.textAnswer = first.window.clipboard;
        second.command(Command::SetUpScramble);
        ASSERT_TRUE(second.window.boxes.empty()) << second.window.boxes.front().text;
        EXPECT_EQ(second.p.game.facets, first.p.game.history.startingPosition);
        EXPECT_EQ(second.p.game.history.startingPosition, first.p.game.history.startingPosition);
    }
}

// The cursor keys reach every facet of the flat net and of the isometric views from where
// the cursor enters, with the screen steps alone and with the facet walk alone.
TEST_F(KeyboardPlay, TheCursorReachesEveryFacetInTheTwoDimensionalViews) {
    for (const Renderer renderer : {Renderer::FlatNet, Renderer::Isometric}) {
        SCOPED_TRACE(rendererNumber(renderer));
        Game g(renderer);
        g.command(cursorStepCommandNumber(0));  // the first key shows the cursor
        ASSERT_TRUE(g.p.ui.cursorShown);
        // Breadth first over the eight steps.
        std::set<std::pair<int, int>> seen{{g.p.ui.cursor.face, g.p.ui.cursor.position}};
        std::queue<FacetPlace> todo;
        todo.push(g.p.ui.cursor);
        while (!todo.empty()) {
            const FacetPlace from = todo.front();
            todo.pop();
            for (int step = 0; step < kCursorSteps; ++step) {
                g.p.ui.cursor = from;
                g.command(cursorStepCommandNumber(step));
                if (seen.insert({g.p.ui.cursor.face, g.p.ui.cursor.position}).second) todo.push(g.p.ui.cursor);
            }
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(kFacetCount));
        // The facet walk visits all 48 and comes back; the face walk keeps the position.
        std::set<std::pair<int, int>> walked;
        const FacetPlace start = g.p.ui.cursor;
        for (int i = 0; i < kFacetCount; ++i) {
            walked.insert({g.p.ui.cursor.face, g.p.ui.cursor.position});
            g.command(Command::CursorNextFacet);
        }
        EXPECT_EQ(walked.size(), static_cast<std::size_t>(kFacetCount));
        EXPECT_EQ(g.p.ui.cursor, start);
        g.command(Command::CursorNextFace);
        EXPECT_EQ(g.p.ui.cursor.position, start.position);
        EXPECT_EQ(g.p.ui.cursor.face, (start.face + 1) % kFaces);
    }
}

// On the solid model the cursor keys reach every facet too: the steps over the faces the
// camera shows, the face keys to the faces turned away, at each preset view.
TEST_F(KeyboardPlay, TheCursorReachesEveryFacetOfTheSolidModel) {
    for (int view = 0; view < kViewAngles; ++view) {
        SCOPED_TRACE(view);
        Game g(Renderer::SolidModel);
        g.command(viewAngleCommandNumber(view));
        g.command(cursorStepCommandNumber(0));
        ASSERT_TRUE(g.p.ui.cursorShown);
        std::set<std::pair<int, int>> seen{{g.p.ui.cursor.face, g.p.ui.cursor.position}};
        std::queue<FacetPlace> todo;
        todo.push(g.p.ui.cursor);
        std::vector<int> keys{commandNumber(Command::CursorNextFace), commandNumber(Command::CursorPreviousFace)};
        for (int step = 0; step < kCursorSteps; ++step) keys.push_back(cursorStepCommandNumber(step));
        while (!todo.empty()) {
            const FacetPlace from = todo.front();
            todo.pop();
            for (const int key : keys) {
                g.p.ui.cursor = from;
                g.command(key);
                if (seen.insert({g.p.ui.cursor.face, g.p.ui.cursor.position}).second) todo.push(g.p.ui.cursor);
            }
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(kFacetCount));
        // Three faces show: the steps alone reach their 24 facets from the entry.
        const std::vector<FacetCentre> shown = viewsOf(g.p).facetCentres(g.p);
        EXPECT_EQ(shown.size(), static_cast<std::size_t>(3 * kPositions));
    }
}

// With the pointer off the cube, a direction key turns what the cursor marks exactly as it
// turns the facet under the pointer: every facet, every direction key, plain and Control.
TEST_F(KeyboardPlay, DirectionKeysTurnWhatTheCursorMarksAsAtThePointer) {
    for (const Renderer renderer : {Renderer::FlatNet, Renderer::Isometric}) {
        SCOPED_TRACE(rendererNumber(renderer));
        Game probe(renderer);
        const std::vector<FacetCentre> centres = viewsOf(probe.p).facetCentres(probe.p);
        ASSERT_EQ(centres.size(), static_cast<std::size_t>(kFacetCount));
        int turned = 0;
        for (const FacetCentre& c : centres)
            for (const Direction direction : kDirections)
                for (const bool control : {false, true}) {
                    Game atPointer(renderer), atCursor(renderer);
                    atPointer.play("UF RB");
                    atCursor.play("UF RB");
                    atPointer.window.cursorX = static_cast<int>(c.x + 0.5);
                    atPointer.window.cursorY = static_cast<int>(c.y + 0.5);
                    atPointer.command(keypadCommandNumber(direction, control));
                    atCursor.p.ui.cursor = c.facet;
                    atCursor.p.ui.cursorShown = true;
                    atCursor.window.cursorX = atCursor.window.cursorY = -1;
                    atCursor.command(keypadCommandNumber(direction, control));
                    ASSERT_EQ(atCursor.p.game.facets, atPointer.p.game.facets)
                        << "facet " << c.facet.face << "/" << c.facet.position << " direction " << direction;
                    turned += atCursor.p.game.history.undoList.count() > 2 ? 1 : 0;
                }
        EXPECT_GT(turned, kFacetCount);  // many of the keys turn something
        // A hidden cursor leaves the keys to the pointer: off the cube they do nothing.
        Game hidden(renderer);
        hidden.play("UF");
        hidden.command(keypadCommandNumber(kRight, false));
        EXPECT_EQ(hidden.p.game.history.undoList.count(), 1);
    }
}
