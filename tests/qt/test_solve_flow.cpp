// The auto-solver in the real window: S solves a randomized puzzle turn by turn, the title
// counts the solver's turns, undo takes them back one by one, and a key or button press
// during a solve stops it after the turn in progress and is then handled as usual. The
// window repaints and resizes while a solve plays and while a turn animates.
#include <QMenuBar>
#include <QRegularExpression>
#include <functional>

#include "engine/playback.h"
#include "solver/solver.h"
#include "tests/qt/game_fixture.h"

namespace {

// The move counter of a title "wgyrel<tag>: (<count>/<record>) - <message>".
int countIn(const QString& title) {
    static const QRegularExpression counter("^wgyrel..: \\((-?\\d+)/");
    const QRegularExpressionMatch m = counter.match(title);
    return m.hasMatch() ? m.captured(1).toInt() : -1000;
}

class SolveFlow : public GameFixture {
protected:
    bool waitForCount(int count) {
        const bool ok = QTest::qWaitFor([&] { return countIn(title()) == count; }, 3000);
        if (!ok) ADD_FAILURE() << "title " << title().toStdString() << " expected count " << count;
        return ok;
    }
    void randomizeWith(const std::function<void()>& input) {
        const CubeFacets before = puzzle().game.facets;
        input();
        ASSERT_TRUE(QTest::qWaitFor([&] { return puzzle().game.facets != before && countIn(title()) == 0; }, 3000));
        ASSERT_FALSE(checkSolved(puzzle()));
        ASSERT_EQ(puzzle().settings.practice, 0);
    }
    // Presses S and waits until the solve has ended and its messages are handled.
    void solve(int ms = 8000) {
        key('s');
        ASSERT_TRUE(QTest::qWaitFor([&] { return puzzle().game.cheat == 1 && !solverRunning(); }, ms));
        settle();
    }
};

class FlatSolveFlow : public SolveFlow {};

TEST_F(FlatSolveFlow, SolveCountsItsTurnsAndUndoTakesThemBackOneByOne) {
    randomizeWith([&] { key('z'); });
    const CubeFacets scrambled = puzzle().game.facets;

    solve();
    ASSERT_TRUE(checkSolved(puzzle()));
    const int turns = puzzle().game.history.undoList.count();
    ASSERT_GT(turns, 0);
    RecordProperty("solverTurns", turns);
    EXPECT_EQ(title(), QString("wgyrel2d: (%1/31 alice) - Solved by the auto-solver (no record)").arg(turns));
    EXPECT_EQ(puzzle().game.history.redoList.count(), 0);

    for (int left = turns - 1; left >= 0; --left) {
        key('u');
        ASSERT_TRUE(waitForCount(left));
    }
    EXPECT_EQ(puzzle().game.facets, scrambled);
    EXPECT_EQ(puzzle().game.history.redoList.count(), turns);
}

TEST_F(FlatSolveFlow, SolveOnASolvedPuzzleDoesNothingInEitherMode) {
    for (const bool orient : {false, true}) {
        if (orient) {
            key('o');
            ASSERT_TRUE(QTest::qWaitFor([&] { return puzzle().settings.orient == 1; }, 3000));
            settle();
        }
        boxSeen.clear();
        closeNextBox(6);  // a refusal box would be closed and seen here
        const QString before = title();
        key('s');
        settle();
        QTest::qWait(400);
        EXPECT_EQ(title(), before) << "orient " << orient;
        EXPECT_TRUE(boxSeen.isEmpty()) << boxSeen.toStdString();
        EXPECT_EQ(puzzle().game.history.undoList.count(), 0);
        EXPECT_EQ(puzzle().game.cheat, 0);
    }
}

// A pause after every solver turn long enough for input to arrive during the solve.
class SlowSolveFlow : public SolveFlow {
protected:
    std::string configuration() const override { return "[setup]\ndim=2\ndelay=5\n"; }

    // Starts a solve, runs `input` once turns have been made, and waits for the end.
    // Returns the number of solver turns made when the input came.
    int solveInterruptedBy(const std::function<void()>& input) {
        int turnsAtInput = -1;
        bool solvingAtInput = false;
        // The timer fires while the solver looks at pending messages between two turns.
        QTimer::singleShot(150, [&] {
            solvingAtInput = solverRunning();
            turnsAtInput = puzzle().game.history.undoList.count();
            input();
        });
        key('s');
        const bool ended = QTest::qWaitFor([&] { return turnsAtInput >= 0 && !solverRunning(); }, 8000);
        if (!ended) ADD_FAILURE() << "the solve did not end";
        settle();
        if (!solvingAtInput) ADD_FAILURE() << "the input came when no solve was running";
        return turnsAtInput;
    }
};

TEST_F(SlowSolveFlow, KeyPressStopsTheSolveBeforeTheNextTurnAndIsHandled) {
    randomizeWith([&] { key('z'); });
    const int turns = solveInterruptedBy([&] { key('u'); });
    ASSERT_GT(turns, 0);
    RecordProperty("turnsBeforeTheKey", turns);
    EXPECT_FALSE(checkSolved(puzzle()));
    // No turn after the key; the key's own command undid the solver's last turn.
    EXPECT_EQ(puzzle().game.history.undoList.count(), turns - 1);
    EXPECT_EQ(puzzle().game.history.redoList.count(), 1);
    EXPECT_EQ(title(), QString("wgyrel2d: (%1/31 alice) - ").arg(turns - 1));
    EXPECT_EQ(puzzle().game.cheat, 1);

    // Nothing more happens afterwards.
    QTest::qWait(200);
    EXPECT_EQ(puzzle().game.history.undoList.count(), turns - 1);
}

TEST_F(SlowSolveFlow, RightButtonStopsTheSolveAndThenRandomizes) {
    randomizeWith([&] { key('z'); });
    CubeFacets atInput{};
    const int turns = solveInterruptedBy([&] {
        atInput = puzzle().game.facets;
        QTest::mouseClick(&client(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    });
    ASSERT_GT(turns, 0);
    // The randomize ran after the solve had ended: a new scramble with an empty history.
    EXPECT_NE(puzzle().game.facets, atInput);
    EXPECT_FALSE(checkSolved(puzzle()));
    EXPECT_EQ(puzzle().game.history.undoList.count(), 0);
    EXPECT_EQ(puzzle().game.cheat, 0);
    EXPECT_EQ(title(), "wgyrel2d: (0/31 alice) - ");
}

// Quitting while the solver works: the menu's Quit arrives inside a solver turn (it does not
// interrupt by itself), the window's close button as an interrupting close request. Either
// way the solve stops and the loop ends with status 0.
class QuitDuringSolve : public SlowSolveFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(QuitDuringSolve, StopsTheSolveAndEndsTheLoopWithStatusZero) {
    const bool fromMenu = GetParam();
    randomizeWith([&] { key('z'); });
    bool solvingAtQuit = false;
    QTimer::singleShot(150, [&] {
        solvingAtQuit = solverRunning();
        if (fromMenu) {
            game->window().menuAction(commandNumber(Command::Quit))->trigger();  // File > Quit
        } else {
            game->window().close();
        }
    });
    key('s');
    ASSERT_TRUE(QTest::qWaitFor([&] { return game->queue().quitCode().has_value(); }, 8000));
    EXPECT_TRUE(solvingAtQuit);
    EXPECT_FALSE(solverRunning());
    EXPECT_EQ(game->queue().quitCode(), std::optional<int>(0));
    EXPECT_FALSE(checkSolved(puzzle()));  // stopped well before its end
    EXPECT_EQ(puzzle().game.history.undoList.count(), 0);  // the history was released
}

INSTANTIATE_TEST_SUITE_P(MenuAndCloseButton, QuitDuringSolve, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "QuitCommand" : "CloseRequest";
                         });

TEST_F(SlowSolveFlow, ResizingDuringTheSolveDoesNotStopIt) {
    randomizeWith([&] { key('z'); });
    const QSize before = game->window().size();
    const int clientWidth = puzzle().ui.clientWidth;
    bool solvingAtResize = false;
    QTimer::singleShot(150, [&] {
        solvingAtResize = solverRunning();
        game->window().resize(before.width() - 100, before.height() - 60);
    });
    solve();
    EXPECT_TRUE(solvingAtResize);
    EXPECT_TRUE(checkSolved(puzzle()));
    EXPECT_EQ(title(), QString("wgyrel2d: (%1/31 alice) - Solved by the auto-solver (no record)")
                           .arg(puzzle().game.history.undoList.count()));
    // The net was laid out again for the new size.
    EXPECT_EQ(puzzle().ui.clientWidth, clientWidth - 100);
}

// The solid model with no pause: every solver turn is drawn in one frame.
class GlSolveFlow : public SolveFlow {
protected:
    std::string configuration() const override { return "[setup]\ndim=4\ndelay=0\n"; }
};

TEST_F(GlSolveFlow, RightButtonRandomizesAndSolveEndsSolved) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&glSurface()));
    randomizeWith([&] {
        QTest::mouseClick(&glSurface(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    });
    solve(15000);
    ASSERT_TRUE(checkSolved(puzzle()));
    const int turns = puzzle().game.history.undoList.count();
    EXPECT_GT(turns, 0);
    EXPECT_EQ(title(), QString("wgyrelGL: (%1/31 alice) - Solved by the auto-solver (no record)").arg(turns));
    key('u');
    ASSERT_TRUE(waitForCount(turns - 1));
}

// The solid model with the default delay: each turn animates in ten frames 40 ms apart.
class AnimatedSolveFlow : public SolveFlow {
protected:
    std::string configuration() const override { return "[setup]\ndim=4\ndelay=10\n"; }

    struct SeenFrame {
        int width;
        bool animating;
    };
    std::vector<SeenFrame> frames;
    void SetUp() override {
        SolveFlow::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&glSurface()));
        game->glView().setFrameObserver([this](const GlView& view) {
            frames.push_back({puzzle().ui.clientWidth, view.animating()});
        });
    }
    void TearDown() override {
        game->glView().setFrameObserver({});
        SolveFlow::TearDown();
    }
    // Resizes the window now and waits until the view took the new size and drew a frame
    // with it; true when all of that happened while the model was still turning.
    bool resizedAndRedrawnMidTurn() {
        const int width = puzzle().ui.clientWidth;
        const QSize size = game->window().size();
        game->window().resize(size.width() - 80, size.height() - 40);
        const bool redrawn = QTest::qWaitFor(
            [&] { return !frames.empty() && frames.back().width != width; }, 2000);
        return redrawn && frames.back().animating && game->glView().animating();
    }
};

TEST_F(AnimatedSolveFlow, TheWindowRepaintsAndResizesWhileASolveAndATurnAnimateAndAKeyStopsTheSolve) {
    randomizeWith([&] { QTest::mouseClick(&glSurface(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10)); });
    key('s');
    ASSERT_TRUE(QTest::qWaitFor([&] { return puzzle().game.history.undoList.count() >= 2 && game->glView().animating(); }, 5000));
    EXPECT_TRUE(solverRunning());
    EXPECT_TRUE(resizedAndRedrawnMidTurn());
    // A repaint asked of the window in the middle of a turn is drawn at once, mid-turn.
    const std::size_t framesBefore = frames.size();
    game->window().clientArea().update();
    game->queue().post(plainMessage(MessageKind::Paint));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.size() > framesBefore; }, 2000));
    EXPECT_TRUE(solverRunning());

    // A key during the turn stops the solve after that turn, and is then handled.
    const int turns = puzzle().game.history.undoList.count();
    key('u');
    ASSERT_TRUE(QTest::qWaitFor([&] { return !solverRunning(); }, 2000));
    // The undo is the player's own turn: it animates, and the window resizes meanwhile.
    EXPECT_TRUE(game->glView().animating());
    EXPECT_TRUE(resizedAndRedrawnMidTurn());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !playbackBusy(puzzle()); }, 3000));
    settle();
    EXPECT_FALSE(game->glView().animating());
    EXPECT_EQ(puzzle().game.history.undoList.count(), turns - 1);
    EXPECT_EQ(puzzle().game.history.redoList.count(), 1);
    EXPECT_EQ(title(), QString("wgyrelGL: (%1/31 alice) - ").arg(turns - 1));
    QTest::qWait(300);
    EXPECT_EQ(puzzle().game.history.undoList.count(), turns - 1) << "no turn after the key";
}

}  // namespace
