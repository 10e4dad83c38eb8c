// The status bar of the real window: the fields after a randomize and a turn, the time
// running live, the Statistics box pausing the clock and a minimised window too.
#include <QDialog>
#include <QLabel>
#include <QStatusBar>
#include <functional>
#include <vector>

#include "shell/present/status_bar.h"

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
    // True when `label` shows `expected` whole: its text and every line of it within the
    // label's room.
    static bool shownWhole(const QLabel& label, const QString& expected) {
        if (label.text() != expected) return false;
        const QRect room = label.contentsRect();
        const QFontMetrics metrics(label.font());
        const int flags = label.wordWrap() ? Qt::TextWordWrap : 0;
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, expected);
        return needed.width() <= room.width() && needed.height() <= room.height();
    }
    const QLabel& messageField() { return *game->window().findChild<QLabel*>("statusMessage"); }
    QString playerText() { return QString::fromStdString(playerMessage(game->status())); }
    // Makes a turn by dragging from (face, quadrant) to the next quadrant of the face.
    void dragTurn(int face, int quadrant) {
        const auto from = pointOn(face, quadrant), to = pointOn(face, (quadrant + 1) % 4);
        ASSERT_TRUE(from && to);
        QTest::mousePress(&client(), Qt::LeftButton, Qt::NoModifier, *from);
        QTest::mouseRelease(&client(), Qt::LeftButton, Qt::NoModifier, *to);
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
        pausedWhileOpen = game->status().timer().paused() && field("statusTime").endsWith("(paused)");
        dialog->accept();
    });
    key('t');
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caption.isEmpty(); }, 5000)) << "no Statistics box";
    EXPECT_EQ(caption, "Statistics");
    EXPECT_TRUE(pausedWhileOpen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !game->status().timer().paused(); }, 3000));
    EXPECT_TRUE(game->status().timer().ticking());
}

// The first window has room for the message: the welcome whole on its line, a hint whole
// on two; a message too long for two lines ends in an ellipsis and the tool tip has it all.
TEST_F(StatusBarWindowTest, TheFirstWindowShowsTheWholeWelcomeAndHint) {
    const QSize size = game->window().size();
    EXPECT_GE(size.width(), 960);
    EXPECT_GE(size.height(), 720);
    EXPECT_TRUE(playerText().startsWith("Welcome!"));
    EXPECT_TRUE(shownWhole(messageField(), playerText())) << messageField().text().toStdString();
    EXPECT_FALSE(messageField().wordWrap());

    // Tables in memory only: the hint of a position two turns away builds no file.
    game->procedure().searchCommands().setSettings({"-", true});
    dragTurn(2, 0);
    dragTurn(1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return game->status().moveCount() == 2; }, 3000));
    key('h');
    ASSERT_TRUE(QTest::qWaitFor([&] { return playerText().contains(" to solve"); }, 60000))
        << playerText().toStdString();
    settle();
    EXPECT_TRUE(shownWhole(messageField(), playerText())) << messageField().text().toStdString();
    EXPECT_EQ(messageField().toolTip(), playerText());
    // Two lines make the status bar no taller than two lines and the fields' frames need.
    EXPECT_LE(game->window().statusBar()->height(), 4 * messageField().fontMetrics().lineSpacing());

    StatusFields fields;
    for (int i = 0; i < 40; ++i) fields.message += "a long message in many words ";
    game->window().setStatusFields(fields);
    const QString whole = QString::fromStdString(fields.message);
    EXPECT_EQ(messageField().toolTip(), whole);
    EXPECT_TRUE(messageField().text().endsWith(QChar(0x2026))) << messageField().text().toStdString();
    EXPECT_TRUE(shownWhole(messageField(), messageField().text()));
    EXPECT_GE(messageField().height(), 2 * messageField().fontMetrics().lineSpacing());
    EXPECT_LE(game->window().statusBar()->height(), 4 * messageField().fontMetrics().lineSpacing());
}

// Every box or dialog of the game pauses the clock while it is open, the paused mark shown,
// and the clock runs on once it is closed.
TEST_F(StatusBarWindowTest, TheClockIsPausedWhileEachDialogIsOpen) {
    scrambleAndTurn();
    if (HasFatalFailure()) return;
    struct Opener {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Opener> openers = {
        {"Preferences", [&] { key('e'); }},
        {"Features", [&] { key('!'); }},
        {"Description", [&] { key('?'); }},
        {"About", [&] { key(Qt::Key_F1); }},
        {"Statistics", [&] { key('t'); }},
        {"message box", [&] { game->window().messageBox("A message", "Box", BoxIcon::Information); }},
    };
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        bool seen = false, pausedWhileOpen = false, stoodStill = false;
        QTimer::singleShot(300, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = true;
            pausedWhileOpen = game->status().timer().paused() && field("statusTime").endsWith("(paused)");
            const auto atOpen = game->status().timer().elapsed();
            QTest::qWait(250);
            stoodStill = game->status().timer().elapsed() == atOpen;
            dialog->reject();
        });
        opener.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen && !QApplication::activeModalWidget(); }, 5000));
        EXPECT_TRUE(pausedWhileOpen);
        EXPECT_TRUE(stoodStill);
        EXPECT_TRUE(QTest::qWaitFor([&] { return game->status().timer().ticking(); }, 3000));
    }
    // The search progress window is no modal box, but the clock waits while it is shown.
    game->window().showSearchProgress({"Searching", false});
    EXPECT_TRUE(QTest::qWaitFor([&] { return game->status().timer().paused(); }, 3000));
    game->window().hideSearchProgress();
    EXPECT_TRUE(QTest::qWaitFor([&] { return game->status().timer().ticking(); }, 3000));
}

TEST_F(StatusBarWindowTest, MinimisedWindowPausesTheClock) {
    scrambleAndTurn();
    if (HasFatalFailure()) return;
    game->window().showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return game->status().timer().paused(); }, 3000));
    const auto atMinimise = game->status().timer().elapsed();
    QTest::qWait(300);
    EXPECT_EQ(game->status().timer().elapsed(), atMinimise);
    game->window().showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return game->status().timer().ticking(); }, 3000));
}

}  // namespace
