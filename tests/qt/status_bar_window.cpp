// The status bar of the real window: the fields after a randomize and a turn, the time
// running live, the Statistics box pausing the clock and a minimised window too.
#include <QDialog>
#include <QLabel>
#include <QStatusBar>

#include "tests/qt/game_fixture.h"

namespace {

class StatusBarWindowTest : public GameFixture {
protected:
    QString field(const char* name) {
        const auto* label = game->window().findChild<QLabel*>(name);
        return label ? label->text() : QString("<no %1>").arg(name);
    }
    bool waitForField(const char* name, const QString& expected) {
        const bool ok = QTest::qWaitFor([&] { return field(name) == expected; }, 3000);
        if (!ok) ADD_FAILURE() << name << " shows " << field(name).toStdString() << ", expected " << expected.toStdString();
        return ok;
    }
    // Scrambles and makes one turn by a drag on the flat net.
    void scrambleAndTurn() {
        key('z');
        ASSERT_TRUE(waitForField("statusTime", "Time 0:00.0"));
        const auto from = pointOn(2, 0), to = pointOn(2, 1);
        ASSERT_TRUE(from && to);
        QTest::mousePress(&client(), Qt::LeftButton, Qt::NoModifier, *from);
        QTest::mouseRelease(&client(), Qt::LeftButton, Qt::NoModifier, *to);
        ASSERT_TRUE(waitForField("statusMoves", "Moves 1"));
    }
};

TEST_F(StatusBarWindowTest, ShowsTheFieldsAndTheRunningTimeAfterARandomizeAndATurn) {
    ASSERT_TRUE(game->window().statusBar()->isVisible());
    EXPECT_EQ(field("statusRecord"), "Practice: no records");
    EXPECT_EQ(field("statusTime"), "Not timed");
    EXPECT_EQ(field("statusOrient"), "Orient off");
    EXPECT_EQ(field("statusRenderer"), "Flat net");
    EXPECT_TRUE(field("statusMessage").startsWith("Welcome!"));
    scrambleAndTurn();
    EXPECT_EQ(field("statusRecord"), "Record: 31 moves (alice)");
    // The title keeps its format beside the status bar.
    EXPECT_EQ(title(), "wgyrel2d: (1/31 alice) - ");
    // The display ticks without any further input.
    EXPECT_TRUE(QTest::qWaitFor([&] { return field("statusTime") >= "Time 0:00.3"; }, 3000))
        << field("statusTime").toStdString();
    EXPECT_TRUE(field("statusTime").startsWith("Time 0:0"));
}

TEST_F(StatusBarWindowTest, StatisticsBoxOpensOnTAndPausesTheClock) {
    scrambleAndTurn();
    if (HasFatalFailure()) return;
    QString caption;
    bool pausedWhileOpen = false;
    QTimer::singleShot(300, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        caption = dialog->windowTitle();
        pausedWhileOpen = game->status().timer.paused() && field("statusTime").endsWith("(paused)");
        dialog->accept();
    });
    key('t');
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caption.isEmpty(); }, 5000)) << "no Statistics box";
    EXPECT_EQ(caption, "Statistics");
    EXPECT_TRUE(pausedWhileOpen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !game->status().timer.paused(); }, 3000));
    EXPECT_TRUE(game->status().timer.ticking());
}

TEST_F(StatusBarWindowTest, MinimisedWindowPausesTheClock) {
    scrambleAndTurn();
    if (HasFatalFailure()) return;
    game->window().showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return game->status().timer.paused(); }, 3000));
    const auto atMinimise = game->status().timer.elapsed();
    QTest::qWait(300);
    EXPECT_EQ(game->status().timer.elapsed(), atMinimise);
    game->window().showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return game->status().timer.ticking(); }, 3000));
}

}  // namespace
