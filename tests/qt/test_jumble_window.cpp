// The jumbling window under an X server: a partial turn, a turn it unlocks, a refused
// blocked turn with its blocking pieces lit, a cap turned by dragging, undo, save and load.
// With GYREL_SCREENSHOT_DIR set, each step leaves a PNG there to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "frontend/qt_jumble_window.h"

namespace {

// Drives the jumbling window through its public calls and through mouse events sent to its GL
// view, then reads the game state back. Each test gets its own window and temporary save
// directory, while one QApplication serves the whole process. Turns are animated, so a test waits
// for settled() before it counts the moves in game().made. The angle below, acos(1/3), is about
// 1.231 radians or 70.5 degrees, the stop where the first partial turn must end.
const double kPartial = std::acos(1.0 / 3.0);

// QApplication keeps a reference to argc and uses argv for its whole life, so all of these are
// static. The application is made on the first call and is not deleted.
QApplication& application() {
    static int argc = 1;
    static char name[] = "test_jumble_window";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class JumbleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        application();
        std::string pattern = (std::filesystem::temp_directory_path() / "gyrel-jumble-window-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer; afterwards pattern
        // holds the real directory name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        window = new QtJumbleWindow({rgb(255, 0, 0), rgb(255, 255, 0), rgb(0, 0, 255), rgb(255, 165, 0),
                                     rgb(255, 255, 255), rgb(0, 160, 0)},
                                    dir + "/jumble.txt");
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // Runs even when SetUp stopped early; window is then still null and deleting it does nothing.
    // The error_code overload keeps a failed removal from throwing.
    void TearDown() override {
        delete window;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    bool settled() {
        return QTest::qWaitFor([&] { return !window->animating(); }, 5000);
    }
    void shot(const char* name) {
        QTest::qWait(50);
        if (const char* shots = std::getenv("GYREL_SCREENSHOT_DIR"))
            window->grab().save(QString::fromStdString(std::string(shots) + "/" + name + ".png"));
    }
    // Mouse events have to go to the GL child widget, not to the window around it.
    QWidget& view() { return *window->findChild<QOpenGLWidget*>(); }

    std::string dir;
    QtJumbleWindow* window = nullptr;
};

}  // namespace

TEST_F(JumbleWindowTest, APartialTurnUnlocksOneTurnAndBlocksAnother) {
    window->chooseAxis(0);
    window->stepAxis(+1);
    ASSERT_TRUE(settled());
    ASSERT_EQ(window->game().made.size(), 1u);
    EXPECT_NEAR(window->game().made[0].turn.angle, kPartial, 1e-12);
    shot("1-partial-turn");

    window->chooseAxis(2);  // perpendicular to axis 0: its cut is crossed now
    window->stepAxis(+1);
    ASSERT_TRUE(settled());
    // The refused turn leaves no entry, so the count stays at one.
    EXPECT_EQ(window->game().made.size(), 1u);
    EXPECT_FALSE(window->litPieces().empty());
    EXPECT_TRUE(window->message().startsWith("Blocked")) << window->message().toStdString();
    shot("2-refused-blocked-turn");

    window->chooseAxis(4);  // freed by the partial turn
    window->stepAxis(+1);
    ASSERT_TRUE(settled());
    ASSERT_EQ(window->game().made.size(), 2u);
    EXPECT_FALSE(jumble::isSolved(window->game().position));
    shot("3-unlocked-turn");

    window->save();
    window->undo();
    window->undo();
    EXPECT_TRUE(jumble::isSolved(window->game().position));
    window->load();
    EXPECT_EQ(window->game().made.size(), 2u) << window->message().toStdString();
    // Undoing twice after the load shows that the file brought back the history, not just the
    // position.
    window->undo();
    window->undo();
    EXPECT_TRUE(jumble::isSolved(window->game().position));
}

TEST_F(JumbleWindowTest, ADraggedCapSettlesAtAStop) {
    QWidget& v = view();
    const QPoint centre = v.rect().center();
    // From the upper-right part of the cube, a long drag sideways.
    const QPoint from = centre + QPoint(v.width() / 10, -v.height() / 6);
    QTest::mousePress(&v, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 12; ++step) {
        // A move event changes no button, hence NoButton, but must report the left one as held to
        // count as a drag. Twelve steps of (12, 2) end at (144, 24), where the release follows.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(step * 12, step * 2)), v.mapToGlobal(QPointF(from + QPoint(step * 12, step * 2))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&v, &move);
    }
    QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, from + QPoint(144, 24));
    ASSERT_TRUE(settled());
    ASSERT_EQ(window->game().made.size(), 1u) << window->message().toStdString();
    EXPECT_FALSE(jumble::isSolved(window->game().position));
    shot("4-dragged-cap");
}

TEST_F(JumbleWindowTest, AScrambleJumblesAndClearSolves) {
    window->scramble();
    // Read without waiting: the 25 turns must be recorded before scramble() returns.
    EXPECT_EQ(window->game().made.size(), 25u);
    EXPECT_FALSE(jumble::isSolved(window->game().position));
    shot("5-scrambled");
    window->reset();
    EXPECT_TRUE(jumble::isSolved(window->game().position));
}
