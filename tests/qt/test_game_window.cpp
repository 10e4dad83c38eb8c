// The whole game in its Qt window: keys through the accelerators, the menu, a drag on the
// flat view, the wheel and the keypad at the pointer, the renderer switch, the About
// dialog and quitting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/puzzle_view.h"
#include "shell/qt/game_app.h"

namespace fs = std::filesystem;

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "test_game_window";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

class GameWindowTest : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("gyrel-qt-" + std::to_string(::getpid()));
    fs::path saved = fs::current_path();
    std::unique_ptr<GameApp> game;

    void SetUp() override {
        application();
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "work");
        std::ofstream(root / "data" / "wgyrel.ini") << "[setup]\ndim=2\ndelay=0\n";
        std::ofstream(root / "data" / "gyrel.scores") << "31 alice\n42 bob\n";
        ::setenv("GYREL_DATA_DIR", (root / "data").c_str(), 1);
        fs::current_path(root / "work");
        game = std::make_unique<GameApp>();
        game->start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&game->window()));
        game->window().activateWindow();
        ASSERT_TRUE(waitForTitle("wgyrel2d: (0/practice) - Welcome"));
    }
    void TearDown() override {
        game.reset();
        fs::current_path(saved);
        fs::remove_all(root);
    }

    QString title() const { return game->window().windowTitle(); }
    bool waitForTitle(const QString& expected, int ms = 3000) {
        const bool ok = QTest::qWaitFor([&] { return title() == expected; }, ms);
        if (!ok) ADD_FAILURE() << "title " << title().toStdString() << " expected " << expected.toStdString();
        return ok;
    }
    QWidget& client() { return game->window().clientArea(); }
    Puzzle& puzzle() { return game->puzzle(); }

    // A client point on (face, quadrant), found through the view's own picking.
    std::optional<QPoint> pointOn(int face, int quadrant) {
        for (int y = 2; y < client().height(); y += 3)
            for (int x = 2; x < client().width(); x += 3) {
                int f = -1, q = -1;
                if (selectFacet(puzzle(), x, y, f, q) && f == face && q == quadrant) {
                    // Prefer a point well inside the facet: three picks around it agree.
                    int f2 = -1, q2 = -1, f3 = -1, q3 = -1;
                    if (selectFacet(puzzle(), x + 6, y + 6, f2, q2) && f2 == face && q2 == quadrant &&
                        selectFacet(puzzle(), x + 12, y + 12, f3, q3) && f3 == face && q3 == quadrant)
                        return QPoint(x + 6, y + 6);
                }
            }
        return std::nullopt;
    }
    void pointerTo(QPoint client_point) {
        QCursor::setPos(client().mapToGlobal(client_point));
        QTest::qWait(50);
    }
    void wheel(QPoint at, int delta) {
        const QPointF local(at);
        QWheelEvent event(local, client().mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&client(), &event);
        QTest::qWait(50);
    }
};

TEST_F(GameWindowTest, MenuBarShowsTheMenusWithMnemonicsAndShortcutTexts) {
    const QList<QAction*> popups = game->window().menuBar()->actions();
    ASSERT_EQ(popups.size(), 3);
    EXPECT_EQ(popups[0]->text(), "&File");
    EXPECT_EQ(popups[1]->text(), "&Edit");
    EXPECT_EQ(popups[2]->text(), "&Help");
    const QList<QAction*> edit = popups[1]->menu()->actions();
    ASSERT_EQ(edit.size(), 12);
    EXPECT_EQ(edit[4]->text(), "Randomi&ze\tF8");
    EXPECT_TRUE(edit[4]->shortcut().isEmpty());  // the shell's table owns the keys
}

TEST_F(GameWindowTest, KeysRandomizeAndToggleModes) {
    QTest::keyClick(&client(), 'z');
    ASSERT_TRUE(waitForTitle("wgyrel2d: (0/31 alice) - "));
    EXPECT_FALSE(checkSolved(puzzle()));
    EXPECT_EQ(puzzle().practice, 0);

    QTest::keyClick(&client(), Qt::Key_F7);  // practice: back to solved
    ASSERT_TRUE(waitForTitle("wgyrel2d: (0/practice) - "));
    EXPECT_TRUE(checkSolved(puzzle()));

    QTest::keyClick(&client(), Qt::Key_F11);  // orient
    EXPECT_TRUE(QTest::qWaitFor([&] { return puzzle().orient == 1; }, 3000));
    const auto front = pointOn(2, 0);
    ASSERT_TRUE(front);
    pointerTo(*front);
    QTest::keyClick(&client(), Qt::Key_F11, Qt::ControlModifier);  // whole cube, not orient
    ASSERT_TRUE(waitForTitle("wgyrel2d: (1/practice) - "));
    EXPECT_EQ(puzzle().orient, 1);
}

TEST_F(GameWindowTest, MenuCommandRandomizes) {
    QAction* randomize = game->window().menuBar()->actions()[1]->menu()->actions()[4];
    randomize->trigger();
    ASSERT_TRUE(waitForTitle("wgyrel2d: (0/31 alice) - "));
    EXPECT_FALSE(checkSolved(puzzle()));
}

TEST_F(GameWindowTest, DragOnTheFlatViewTurnsAPiece) {
    const auto from = pointOn(2, 0), to = pointOn(2, 1);
    ASSERT_TRUE(from && to);
    QTest::mousePress(&client(), Qt::LeftButton, Qt::NoModifier, *from);
    QTest::mouseRelease(&client(), Qt::LeftButton, Qt::NoModifier, *to);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (1/practice) - "));
    EXPECT_FALSE(checkSolved(puzzle()));
    EXPECT_EQ(puzzle().history.undoList.count(), 1);

    // The image shows the turn: the pressed corner facet now has another colour.
    const QImage shown = client().grab().toImage();
    const QColor blue(0, 0, 255);
    EXPECT_NE(shown.pixelColor(*from), blue);

    QTest::keyClick(&client(), 'u');
    ASSERT_TRUE(waitForTitle("wgyrel2d: (0/practice) - "));
    EXPECT_TRUE(checkSolved(puzzle()));
}

TEST_F(GameWindowTest, WheelAndKeypadMoveThePieceUnderThePointer) {
    // Two half turns about different edges (the same edge twice would solve it again).
    const auto lower = pointOn(3, 1), upper = pointOn(2, 0);
    ASSERT_TRUE(lower && upper);
    pointerTo(*lower);
    wheel(*lower, 60);
    wheel(*lower, -60);
    QTest::qWait(100);
    EXPECT_EQ(puzzle().history.undoList.count(), 0);
    wheel(*lower, 120);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (1/practice) - "));
    pointerTo(*upper);
    wheel(*upper, -120);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (2/practice) - "));
    pointerTo(*lower);

    QTest::keyClick(&client(), Qt::Key_8, Qt::KeypadModifier);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (3/practice) - "));
    QTest::keyClick(&client(), Qt::Key_Up);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (4/practice) - "));
}

TEST_F(GameWindowTest, F12SwitchesToTheSolidModelAndBack) {
    QTest::keyClick(&client(), Qt::Key_F12);
    ASSERT_TRUE(waitForTitle("wgyrelGL: (0/practice) - "));
    EXPECT_EQ(puzzle().dim, 4);
    QTest::qWait(300);
    QTest::keyClick(&game->window(), Qt::Key_F12);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (0/practice) - "));
    EXPECT_EQ(puzzle().dim, 2);
}

TEST_F(GameWindowTest, AboutClosesOnlyThroughOk) {
    bool stayedOpenOnEsc = false, closed = false;
    QTimer::singleShot(300, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        QTest::qWait(50);
        stayedOpenOnEsc = dialog->isVisible();
        QTest::keyClick(dialog, Qt::Key_Return);
        QTest::qWait(50);
        closed = !dialog->isVisible();
    });
    QTest::keyClick(&client(), Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 3000));
    EXPECT_TRUE(stayedOpenOnEsc);
}

TEST_F(GameWindowTest, QQuitsWithStatusZero) {
    QTest::keyClick(&client(), 'q');
    ASSERT_TRUE(QTest::qWaitFor([&] { return game->queue().quitCode().has_value(); }, 3000));
    EXPECT_EQ(game->queue().quitCode(), std::optional<int>(0));
}

}  // namespace
