// The whole game in its Qt window: keys through the accelerators, the menu, a drag on the
// flat view, the wheel and the keypad at the pointer, the renderer switch, the About
// dialog and quitting.
#include <QMenuBar>

#include "tests/qt/game_fixture.h"

namespace {

class GameWindowTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitForTitle("wgyrel2d: (0/practice) - Welcome"));
    }
};

TEST_F(GameWindowTest, MenuBarShowsTheMenusWithMnemonicsAndShortcutTexts) {
    const QList<QAction*> popups = game->window().menuBar()->actions();
    ASSERT_EQ(popups.size(), 3);
    EXPECT_EQ(popups[0]->text(), "&File");
    EXPECT_EQ(popups[1]->text(), "&Edit");
    EXPECT_EQ(popups[2]->text(), "&Help");
    const QList<QAction*> edit = popups[1]->menu()->actions();
    ASSERT_EQ(edit.size(), 21);
    EXPECT_EQ(edit[20]->text(), "&Jumbling...\tJ");
    EXPECT_EQ(edit[4]->text(), "Randomi&ze\tZ, F8");
    EXPECT_TRUE(edit[4]->shortcut().isEmpty());  // the shell's table owns the keys
    EXPECT_EQ(popups[0]->menu()->actions()[0]->text(), "&Get\tG, F3");
    EXPECT_EQ(popups[2]->menu()->actions()[3]->text(), "&About\tA, F1");
    // The mode switches carry check marks showing the modes (practice is on at the start).
    struct Toggle { int index; const char* text; bool checked; };
    for (const Toggle t : {Toggle{3, "&Practice\tP, F7", true}, Toggle{6, "&Orientize\tO, F11", false},
                           Toggle{9, "&Sound\t@", false}}) {
        EXPECT_EQ(edit[t.index]->text(), t.text);
        EXPECT_TRUE(edit[t.index]->isCheckable()) << t.text;
        EXPECT_EQ(edit[t.index]->isChecked(), t.checked) << t.text;
    }
    EXPECT_FALSE(edit[4]->isCheckable());
    QTest::keyClick(&client(), 'o');
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit[6]->isChecked(); }, 3000));
    edit[3]->trigger();  // practice off through the menu
    EXPECT_TRUE(QTest::qWaitFor([&] { return puzzle().practice == 0; }, 3000));
    EXPECT_FALSE(edit[3]->isChecked());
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

TEST_F(GameWindowTest, HeldDragOnTheFlatViewShowsTheTurnBeforeTheRelease) {
    const auto from = pointOn(2, 0), to = pointOn(2, 1), opposite = pointOn(2, 2);
    ASSERT_TRUE(from && to && opposite);
    const QColor blue(0, 0, 255);
    QTest::mousePress(&client(), Qt::LeftButton, Qt::NoModifier, *from);
    QTest::mouseMove(&client(), *to);
    ASSERT_TRUE(QTest::qWaitFor([&] { return puzzle().preview != FacetSet{}; }, 3000));
    // The released-on facet turns too: it is shown shaded, not in its plain blue.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client().grab().toImage().pixelColor(*to) != blue; }, 3000));
    EXPECT_EQ(puzzle().history.undoList.count(), 0) << "nothing turns before the release";

    QTest::mouseMove(&client(), *opposite);  // no turn there: nothing shown
    ASSERT_TRUE(QTest::qWaitFor([&] { return puzzle().preview == FacetSet{}; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return client().grab().toImage().pixelColor(*to) == blue; }, 3000));

    QTest::mouseMove(&client(), *to);
    QTest::mouseRelease(&client(), Qt::LeftButton, Qt::NoModifier, *to);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (1/practice) - "));
    EXPECT_EQ(puzzle().preview, FacetSet{});
}

TEST_F(GameWindowTest, TabMarksMovesOnlyWhileHeldAndIsForgottenWhenTheWindowLosesIt) {
    const auto from = pointOn(2, 0), to = pointOn(2, 1);
    ASSERT_TRUE(from && to);
    QWidget& window = game->window();
    // A drag on the flat view; returns the control code recorded for it.
    const auto dragControl = [&] {
        const int before = puzzle().history.undoList.count();
        QTest::mousePress(&client(), Qt::LeftButton, Qt::NoModifier, *from);
        QTest::mouseRelease(&client(), Qt::LeftButton, Qt::NoModifier, *to);
        settle();
        EXPECT_EQ(puzzle().history.undoList.count(), before + 1);
        return puzzle().history.undoList.newestFirst().front().unpack().control;
    };

    QTest::keyPress(&window, Qt::Key_Tab);
    EXPECT_EQ(dragControl(), kTabMove);
    QTest::keyRelease(&window, Qt::Key_Tab);
    EXPECT_EQ(dragControl(), kPlainMove);

    // Held while another window takes the focus, released there.
    QTest::keyPress(&window, Qt::Key_Tab);
    {
        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        QTest::keyRelease(&other, Qt::Key_Tab);
    }
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    settle();
    EXPECT_EQ(dragControl(), kPlainMove);

    // Held while a message box is open, released there.
    QTest::keyPress(&window, Qt::Key_Tab);
    closeNextBox();
    key('?');
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxSeen.isEmpty(); }, 5000));
    settle();
    EXPECT_EQ(dragControl(), kPlainMove);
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
