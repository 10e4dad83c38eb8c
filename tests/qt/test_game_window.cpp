// The whole game in its Qt window: keys through the accelerators, the menu, a drag on the
// flat view, the wheel and the keypad at the pointer, the renderer switch, the About
// dialog and quitting.
#include <QDialog>
#include <QListWidget>
#include <fstream>
#include <sstream>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "tests/qt/game_fixture.h"

namespace {

// Plays the game through real key, mouse, wheel and menu events and judges it by what a player
// could see or what the puzzle then holds: the window title, menu check marks, image pixels,
// settings and undo history. Input is handled by the game's message loop some time after it is
// sent, so tests wait for a result, mostly a title such as "wgyrel2d: (1/practice) - ", before
// they read other state. Moves add up within a test, and later expected counts build on earlier
// ones. Facet positions come from the fixture's picking helper, so a point must be looked up
// before it is pressed or pointed at.
class GameWindowTest : public GameFixture {
protected:
    // A fatal assertion in the base SetUp returns only from that function, so its failure has to
    // be tested here before going on. The base accepts any title ending in " - Welcome"; this one
    // also fixes the starting state as flat net, no moves and practice on.
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitForTitle("wgyrel2d: (0/practice) - Welcome"));
    }
};

TEST_F(GameWindowTest, MenuBarShowsTheMenusWithMnemonicsAndShortcutTexts) {
    const QList<QAction*> popups = game->window().menuBar()->actions();
    ASSERT_EQ(popups.size(), 4);
    EXPECT_EQ(popups[0]->text(), "&File");
    EXPECT_EQ(popups[1]->text(), "&Edit");
    EXPECT_EQ(popups[2]->text(), "&View");
    EXPECT_EQ(popups[3]->text(), "&Help");
    QAction& randomize = menuItem(Command::Randomize);
    EXPECT_EQ(randomize.text(), "Randomi&ze\tZ, F8");
    EXPECT_TRUE(randomize.shortcut().isEmpty());  // the shell's table owns the keys
    QAction& jumbling = menuItem(Command::Jumbling);
    EXPECT_EQ(jumbling.text(), "&Jumbling...\tJ");
    EXPECT_EQ(popups[0]->menu()->actions()[0]->text(), "&Get\tG, F3");
    EXPECT_EQ(popups[3]->menu()->actions()[3]->text(), "&About\tA, F1");
    // The Edit menu: twenty-one items in groups between separators.
    int items = 0, separators = 0;
    // The conditional yields one of the two counters itself, not a copy, so += 1 raises separators
    // for a separator and items for anything else.
    for (QAction* a : popups[1]->menu()->actions()) (a->isSeparator() ? separators : items) += 1;
    EXPECT_EQ(items, 21);
    EXPECT_EQ(separators, 7);
    // The mode switches carry check marks showing the modes (practice is on at the start).
    struct Toggle { Command command; const char* text; bool checked; };
    for (const Toggle t : {Toggle{Command::TogglePractice, "&Practice\tP, F7", true},
                           Toggle{Command::ToggleOrient, "&Orientize\tO, F11", false},
                           Toggle{Command::ToggleSound, "Sou&nd\t@", false},
                           Toggle{Command::ToggleStatusBar, "Status &bar\tK", true}}) {
        QAction& item = menuItem(t.command);
        EXPECT_EQ(item.text(), t.text);
        EXPECT_TRUE(item.isCheckable()) << t.text;
        EXPECT_EQ(item.isChecked(), t.checked) << t.text;
    }
    EXPECT_FALSE(randomize.isCheckable());
    QTest::keyClick(&client(), 'o');
    EXPECT_TRUE(QTest::qWaitFor([&] { return menuItem(Command::ToggleOrient).isChecked(); }, 3000));
    // Triggering a checkable action flips its mark at once, before the game has handled the
    // command. The mark is therefore read only after the setting has changed, to show that the two
    // still agree.
    menuItem(Command::TogglePractice).trigger();  // practice off through the menu
    EXPECT_TRUE(QTest::qWaitFor([&] { return puzzle().settings.practice == 0; }, 3000));
    EXPECT_FALSE(menuItem(Command::TogglePractice).isChecked());
}

// The View menu switches to each renderer and viewing angle and shows which is in use;
// M still steps between the flat net and the 3-D model.
TEST_F(GameWindowTest, ViewMenuSwitchesToEachRenderer) {
    struct Step { Renderer renderer; const char* titleStart; };
    // The game starts on the flat net, so each step is a real change of renderer. Ending on the
    // flat net also matters: M is pressed further down and is expected to lead from there to the
    // solid model.
    for (const Step step : {Step{Renderer::Isometric, "wgyrel3d: "}, Step{Renderer::SolidModel, "wgyrelGL: "},
                            Step{Renderer::FlatNet, "wgyrel2d: "}}) {
        SCOPED_TRACE(rendererNumber(step.renderer));
        menuItem(rendererCommandNumber(step.renderer)).trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return puzzle().settings.renderer == step.renderer; }, 3000));
        // The wait above ends the moment the setting changes. The title and the check marks are
        // read only once the rest of the posted work is done.
        settle();
        EXPECT_TRUE(title().startsWith(step.titleStart)) << title().toStdString();
        // Every renderer's item is looked at, not just the chosen one, so a mark left behind on
        // the previous renderer fails the test too.
        for (Renderer renderer : kRenderers)
            EXPECT_EQ(menuItem(rendererCommandNumber(renderer)).isChecked(), renderer == step.renderer)
                << rendererNumber(renderer);
        if (step.renderer == Renderer::SolidModel) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&glSurface()));
        }
    }
    menuItem(viewAngleCommandNumber(2)).trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return puzzle().settings.view == 2; }, 3000));
    EXPECT_TRUE(menuItem(viewAngleCommandNumber(2)).isChecked());
    key('m');
    ASSERT_TRUE(QTest::qWaitFor([&] { return puzzle().settings.renderer == Renderer::SolidModel; }, 3000));
    EXPECT_TRUE(menuItem(rendererCommandNumber(Renderer::SolidModel)).isChecked());
    // The status bar hides and comes back.
    key('k');
    // isHidden() tells whether the bar itself was hidden, whatever the state of the window around
    // it; isVisible() would also be false with the parent window hidden.
    EXPECT_TRUE(QTest::qWaitFor([&] { return game->window().statusBar()->isHidden(); }, 3000));
    EXPECT_FALSE(menuItem(Command::ToggleStatusBar).isChecked());
    menuItem(Command::ToggleStatusBar).trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !game->window().statusBar()->isHidden(); }, 3000));
}

TEST_F(GameWindowTest, KeysRandomizeAndToggleModes) {
    QTest::keyClick(&client(), 'z');
    // Randomizing leaves practice mode, so the title now shows the record for orient off, the "31
    // alice" line of the fixture's records file, with the move count still at 0.
    ASSERT_TRUE(waitForTitle("wgyrel2d: (0/31 alice) - "));
    EXPECT_FALSE(checkSolved(puzzle()));
    EXPECT_EQ(puzzle().settings.practice, 0);

    QTest::keyClick(&client(), Qt::Key_F7);  // practice: back to solved
    ASSERT_TRUE(waitForTitle("wgyrel2d: (0/practice) - "));
    EXPECT_TRUE(checkSolved(puzzle()));

    QTest::keyClick(&client(), Qt::Key_F11);  // orient
    EXPECT_TRUE(QTest::qWaitFor([&] { return puzzle().settings.orient == 1; }, 3000));
    const auto front = pointOn(2, 0);
    ASSERT_TRUE(front);
    // A key event carries no position, so the pointer has to rest on a facet before the key is
    // sent.
    pointerTo(*front);
    QTest::keyClick(&client(), Qt::Key_F11, Qt::ControlModifier);  // whole cube, not orient
    ASSERT_TRUE(waitForTitle("wgyrel2d: (1/practice) - "));
    // Still 1: had Ctrl+F11 been taken for plain F11, orient would have been switched off again
    // and no move counted.
    EXPECT_EQ(puzzle().settings.orient, 1);
}

TEST_F(GameWindowTest, MenuCommandRandomizes) {
    QAction* randomize = &menuItem(Command::Randomize);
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
    EXPECT_EQ(puzzle().game.history.undoList.count(), 1);

    // The image shows the turn: the pressed corner facet now has another colour.
    const QImage shown = client().grab().toImage();
    // Plain blue is the colour of face 2 while the puzzle is solved, so any other colour at the
    // pressed point means a facet from elsewhere has arrived there.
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
    // An empty FacetSet stands for no preview. The preview is set first and painted later, which
    // is why the pixel gets a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return puzzle().ui.preview != FacetSet{}; }, 3000));
    // The released-on facet turns too: it is shown shaded, not in its plain blue.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client().grab().toImage().pixelColor(*to) != blue; }, 3000));
    EXPECT_EQ(puzzle().game.history.undoList.count(), 0) << "nothing turns before the release";

    QTest::mouseMove(&client(), *opposite);  // no turn there: nothing shown
    ASSERT_TRUE(QTest::qWaitFor([&] { return puzzle().ui.preview == FacetSet{}; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return client().grab().toImage().pixelColor(*to) == blue; }, 3000));

    // Going back to the first target before releasing makes the release complete a turn again; the
    // visit to the opposite quadrant must not have spoiled the drag.
    QTest::mouseMove(&client(), *to);
    QTest::mouseRelease(&client(), Qt::LeftButton, Qt::NoModifier, *to);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (1/practice) - "));
    EXPECT_EQ(puzzle().ui.preview, FacetSet{});
}

TEST_F(GameWindowTest, TabMarksMovesOnlyWhileHeldAndIsForgottenWhenTheWindowLosesIt) {
    const auto from = pointOn(2, 0), to = pointOn(2, 1);
    ASSERT_TRUE(from && to);
    QWidget& window = game->window();
    // A drag on the flat view; returns the control code recorded for it.
    const auto dragControl = [&] {
        const int before = puzzle().game.history.undoList.count();
        QTest::mousePress(&client(), Qt::LeftButton, Qt::NoModifier, *from);
        QTest::mouseRelease(&client(), Qt::LeftButton, Qt::NoModifier, *to);
        // The history is read straight after this, so the drag must be fully handled; the count
        // check then ensures that the front entry is this drag's move and not an older one.
        settle();
        EXPECT_EQ(puzzle().game.history.undoList.count(), before + 1);
        return puzzle().game.history.undoList.newestFirst().front().unpack().control;
    };

    // A press without a release keeps Tab held for the drag that follows.
    QTest::keyPress(&window, Qt::Key_Tab);
    EXPECT_EQ(dragControl(), kTabMove);
    QTest::keyRelease(&window, Qt::Key_Tab);
    EXPECT_EQ(dragControl(), kPlainMove);

    // Held while another window takes the focus, released there.
    QTest::keyPress(&window, Qt::Key_Tab);
    {
        // The Tab release goes to this second window, so the game window never receives it and has
        // to forget the key when it loses the focus.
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
    // The closer is armed before the key is sent, because the window that opens is modal and
    // something must already be waiting to close it. No Tab release is sent in this part.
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
    // Qt counts 120 for one usual wheel notch. Here 60 and then -60 add up to 0, so no turn may
    // follow, and nothing may be left over: the later 120 must give exactly one move.
    wheel(*lower, 60);
    wheel(*lower, -60);
    // There is no title change to wait for when nothing happens, so a fixed pause gives a wrong
    // turn time to appear.
    QTest::qWait(100);
    EXPECT_EQ(puzzle().game.history.undoList.count(), 0);
    wheel(*lower, 120);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (1/practice) - "));
    pointerTo(*upper);
    wheel(*upper, -120);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (2/practice) - "));
    // The keypad 8 and the Up arrow act on the piece under the pointer, so it goes back to the
    // lower facet first. Each key adds one move, taking the count from 2 to 3 and then 4.
    pointerTo(*lower);

    QTest::keyClick(&client(), Qt::Key_8, Qt::KeypadModifier);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (3/practice) - "));
    QTest::keyClick(&client(), Qt::Key_Up);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (4/practice) - "));
}

TEST_F(GameWindowTest, F12SwitchesToTheSolidModelAndBack) {
    QTest::keyClick(&client(), Qt::Key_F12);
    // The count stays at 0 in both titles, so switching the renderer is not recorded as a move.
    ASSERT_TRUE(waitForTitle("wgyrelGL: (0/practice) - "));
    EXPECT_EQ(puzzle().settings.renderer, Renderer::SolidModel);
    QTest::qWait(300);
    QTest::keyClick(&game->window(), Qt::Key_F12);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (0/practice) - "));
    EXPECT_EQ(puzzle().settings.renderer, Renderer::FlatNet);
}

// About shows every line whole and closes with OK, Esc or the title bar's close button.
TEST_F(GameWindowTest, AboutShowsItsWholeTextAndClosesWithEscOrItsCloseButton) {
    enum class Close { Esc, CloseButton, Ok };
    for (const Close how : {Close::Esc, Close::CloseButton, Close::Ok}) {
        bool closed = false, whole = false, paused = false;
        // Scheduled before F1 is sent, so that it runs while the modal dialog is open. If no
        // dialog is up after 300 ms, closed stays false and the wait below fails the test.
        QTimer::singleShot(300, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            whole = true;
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->text().isEmpty()) continue;  // the icon
                // Measures the text wrapped at the label's real width but with 1000 extra pixels
                // of height to grow into. A label 40 pixels high whose text wraps to 54 gives
                // needed.height() 54, more than 40, so whole becomes false.
                const QRect needed = label->fontMetrics().boundingRect(label->contentsRect().adjusted(0, 0, 0, 1000),
                                                                       Qt::TextWordWrap, label->text());
                whole = whole && needed.height() <= label->contentsRect().height() &&
                        dialog->rect().contains(label->geometry());
            }
            paused = game->window().anyDialogOpen();
            if (how == Close::Esc) QTest::keyClick(dialog, Qt::Key_Escape);
            else if (how == Close::CloseButton) dialog->close();
            else QTest::keyClick(dialog, Qt::Key_Return);
            QTest::qWait(50);
            closed = !dialog->isVisible();
        });
        QTest::keyClick(&client(), Qt::Key_F1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 3000)) << static_cast<int>(how);
        EXPECT_TRUE(whole);
        EXPECT_TRUE(paused);
        EXPECT_FALSE(game->window().anyDialogOpen());
    }
}

TEST_F(GameWindowTest, QQuitsWithStatusZero) {
    QTest::keyClick(&client(), 'q');
    ASSERT_TRUE(QTest::qWaitFor([&] { return game->queue().quitCode().has_value(); }, 3000));
    // Comparing with an optional holding 0 tells a quit with status 0 from no quit at all.
    EXPECT_EQ(game->queue().quitCode(), std::optional<int>(0));
}

// The window as the player left it comes back at the next start: size, renderer and the
// move list, from a file of its own beside wgyrel.ini (which stays as it was).
TEST_F(GameWindowTest, TheNextStartShowsTheWindowAsItWasLeft) {
    const std::string ini = configuration();
    game->window().resize(1000, 650);
    key('i');
    key('l');
    ASSERT_TRUE(QTest::qWaitFor([&] { return puzzle().settings.renderer == Renderer::Isometric && game->window().moveList().isVisible(); }, 3000));
    QTest::qWait(100);
    // The size is read back instead of assuming 1000x650, since the window system or the layout
    // may have adjusted the request.
    const QSize size = game->window().size();
    key('q');
    ASSERT_TRUE(QTest::qWaitFor([&] { return game->queue().quitCode().has_value(); }, 3000));
    std::ifstream file(root / "data" / "wgyrel.window");
    std::stringstream text;
    text << file.rdbuf();
    // The line break is part of the searched text, so "renderer 3" cannot match a longer number
    // such as 30. The renderer in use at this point is the isometric one.
    EXPECT_NE(text.str().find("renderer 3\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("movelist 1\n"), std::string::npos) << text.str();
    std::stringstream iniText;
    iniText << std::ifstream(root / "data" / "wgyrel.ini").rdbuf();
    EXPECT_EQ(iniText.str(), ini);

    // The old game must be gone first: startGame() builds the new GameApp before the assignment
    // would destroy the old one, and two would exist at once. The data directory stays, so the new
    // game finds the saved state.
    game.reset();
    startGame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&game->window()));
    EXPECT_EQ(puzzle().settings.renderer, Renderer::Isometric);
    EXPECT_EQ(game->window().size(), size);
    EXPECT_TRUE(QTest::qWaitFor([&] { return game->window().moveList().isVisible(); }, 3000));
    EXPECT_TRUE(menuItem(rendererCommandNumber(Renderer::Isometric)).isChecked());
}

// A window state file the game cannot use is reported over the window, which opens as at a
// first start.
class CorruptWindowState : public GameWindowTest {
protected:
    QStringList boxTexts;
    void beforeStart() override {
        std::ofstream(root / "data" / "wgyrel.window") << "width 900\nrenderer seven\n";
        watcher_ = std::make_unique<QTimer>();
        QObject::connect(watcher_.get(), &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            boxTexts << box->text();
            box->accept();
        });
        // The timer repeats every 10 ms, so several boxes in a row would all be closed and their
        // texts kept in order.
        watcher_->start(10);
    }
    void TearDown() override {
        // The watcher's callback uses this fixture, so it is stopped before the game is taken
        // down.
        watcher_.reset();
        GameWindowTest::TearDown();
    }
    std::unique_ptr<QTimer> watcher_;
};

TEST_F(CorruptWindowState, GivesADiagnosticAndTheDefaults) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxTexts.isEmpty(); }, 3000));
    EXPECT_TRUE(boxTexts[0].contains("wgyrel.window, line 2: \"seven\" is no whole number")) << boxTexts[0].toStdString();
    EXPECT_EQ(puzzle().settings.renderer, Renderer::FlatNet);
    EXPECT_FALSE(game->window().moveList().isVisible());
}

}  // namespace
