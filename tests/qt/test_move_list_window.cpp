// The move list panel and the clipboard commands in the real window: moves made by hand
// copied with Control-C through the system clipboard and pasted back with Control-V onto a
// cleared puzzle, the panel shown with L (undone moves greyed), and a paste that does not
// read played not at all.
#include <QAction>
#include <QClipboard>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>

#include "frontend/qt_key_map.h"
#include "tests/qt/game_fixture.h"

namespace {

class MoveListWindowTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitForTitle("wgyrel2d: (0/practice) - Welcome"));
    }
    QClipboard& clipboard() { return *QGuiApplication::clipboard(); }
    QDockWidget& dock() { return *game->window().findChild<QDockWidget*>("moveList"); }
    QListWidget& list() { return game->window().moveList(); }
    QAction& listItem() { return menuItem(Command::ToggleMoveList); }
};

TEST_F(MoveListWindowTest, MovesCopiedByHandPasteBackOntoAClearedPuzzle) {
    const auto from = pointOn(2, 0), to = pointOn(2, 1), side = pointOn(3, 1);
    ASSERT_TRUE(from && to && side);
    QTest::mousePress(&client(), Qt::LeftButton, Qt::NoModifier, *from);
    QTest::mouseRelease(&client(), Qt::LeftButton, Qt::NoModifier, *to);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (1/practice) - "));
    pointerTo(*side);
    key(Qt::Key_Up, Qt::ControlModifier);  // the whole cube
    ASSERT_TRUE(waitForTitle("wgyrel2d: (2/practice) - "));
    QTest::keyClick(&client(), Qt::Key_8, Qt::KeypadModifier);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (3/practice) - "));
    const CubeFacets made = puzzle().game.facets;

    clipboard().setText("left over");
    key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (3/practice) - Copied 3 moves"));
    const QStringList copied = clipboard().text().split(' ');
    ASSERT_EQ(copied.size(), 3) << clipboard().text().toStdString();
    EXPECT_TRUE(copied[1] == "x" || copied[1] == "y" || copied[1] == "z" || copied[1].endsWith("'"))
        << "the second move turned the whole cube: " << copied[1].toStdString();

    key('c');  // clear: solved, no history
    ASSERT_TRUE(QTest::qWaitFor([&] { return checkSolved(puzzle()); }, 3000));
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (3/practice) - Pasted 3 moves"));
    EXPECT_EQ(puzzle().game.facets, made);
    key('u');
    ASSERT_TRUE(waitForTitle("wgyrel2d: (2/practice) - "));
    EXPECT_EQ(puzzle().game.history.redoList.count(), 1);
}

TEST_F(MoveListWindowTest, LShowsTheListWithTheUndoneMovesGreyedAndHidesIt) {
    ASSERT_TRUE(dock().isHidden());
    EXPECT_FALSE(listItem().isChecked());
    clipboard().setText("UF FR x'");
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (3/practice) - Pasted 3 moves"));
    key('u');
    key('u');
    ASSERT_TRUE(waitForTitle("wgyrel2d: (1/practice) - "));

    key('l');
    ASSERT_TRUE(QTest::qWaitFor([&] { return list().count() == 3; }, 3000));
    EXPECT_FALSE(dock().isHidden());
    EXPECT_TRUE(listItem().isChecked());
    EXPECT_EQ(list().item(0)->text(), "1. UF");
    EXPECT_EQ(list().item(2)->text(), "3. x'");
    EXPECT_EQ(list().currentRow(), 0) << "the current point: after the first move";
    EXPECT_NE(list().item(1)->foreground().color(), list().item(0)->foreground().color());

    key('r');
    ASSERT_TRUE(QTest::qWaitFor([&] { return list().currentRow() == 1; }, 3000));
    key('l');
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock().isHidden(); }, 3000));
    EXPECT_FALSE(listItem().isChecked());
}

// An undo or a redo with the list shown changes the one line it concerns: the items of the
// other moves stay the same items (a mark set on one survives), so a long game's list is
// not built again at every key.
TEST_F(MoveListWindowTest, UndoAndRedoChangeOneLineOfTheShownList) {
    QString many;
    for (int i = 0; i < 2000; ++i) many += i % 2 ? "UF " : "x ";
    clipboard().setText(many);
    key('l');
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list().count() == 2000; }, 10000));
    constexpr int kMark = Qt::UserRole + 7;
    for (int row : {0, 1998, 1999}) list().item(row)->setData(kMark, row);
    key('u');
    ASSERT_TRUE(QTest::qWaitFor([&] { return list().currentRow() == 1998; }, 3000));
    EXPECT_EQ(list().count(), 2000);
    EXPECT_EQ(list().item(0)->data(kMark).toInt(), 0) << "the first line was made anew";
    EXPECT_EQ(list().item(1998)->data(kMark).toInt(), 1998);
    EXPECT_NE(list().item(1999)->foreground().color(), list().item(0)->foreground().color());
    key('r');
    ASSERT_TRUE(QTest::qWaitFor([&] { return list().currentRow() == 1999; }, 3000));
    EXPECT_EQ(list().item(0)->data(kMark).toInt(), 0);
    EXPECT_EQ(list().item(1999)->foreground().color(), list().item(0)->foreground().color());
    EXPECT_EQ(list().item(1999)->text(), "2000. UF");
    key('u');
    key('u');
    clipboard().setText("FR");
    key(Qt::Key_V, Qt::ControlModifier);  // a new move after two undos: the undone lines give way
    ASSERT_TRUE(QTest::qWaitFor([&] { return list().count() == 1999; }, 3000));
    EXPECT_EQ(list().item(1998)->text(), "1999. FR");
    EXPECT_EQ(list().currentRow(), 1998);
    EXPECT_EQ(list().item(0)->data(kMark).toInt(), 0);
}

TEST_F(MoveListWindowTest, APasteThatDoesNotReadNamesTheTokenAndPlaysNothing) {
    clipboard().setText("UF FR QQ");
    closeNextBox();
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxSeen.isEmpty(); }, 5000));
    EXPECT_TRUE(boxSeen.startsWith("Paste moves|Cannot read \"QQ\" (word 3")) << boxSeen.toStdString();
    settle();
    EXPECT_EQ(puzzle().game.history.undoList.count(), 0);
    EXPECT_TRUE(checkSolved(puzzle()));
}

}  // namespace

namespace {

// The window is destroyed with the panel shown: the dock, hidden on its way out, must not
// reach the half-destroyed window.
TEST_F(MoveListWindowTest, TheGameEndsCleanlyWithTheListShown) {
    key('l');
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dock().isHidden(); }, 3000));
    game.reset();
    SUCCEED();
}

}  // namespace

// X11 reports Control-C as the control code 3: the shell still sees the letter c.
TEST(QtKeyMap, ControlWithALetterGivesTheLetter) {
    const KeyPress copy = mapKey(Qt::Key_C, Qt::ControlModifier, U'\x03');
    EXPECT_EQ(copy.key, Key::Character);
    EXPECT_EQ(copy.character, U'c');
    EXPECT_TRUE(copy.modifiers.control);
    EXPECT_EQ(mapKey(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, U'\x16').character, U'v');
    EXPECT_EQ(mapKey(Qt::Key_C, Qt::NoModifier, U'c').character, U'c');
    EXPECT_EQ(mapKey(Qt::Key_Escape, Qt::ControlModifier, U'\x1b').key, Key::Escape);
}

// The move entry: ; opens it with the keyboard there; Enter plays what it holds or names the
// word that is no move beside it (nothing played, the text kept); Esc gives the keys back.
TEST_F(MoveListWindowTest, TheMoveEntryPlaysTypedMovesOrNamesTheBadWord) {
    QLineEdit& entry = game->window().moveEntry();
    QLabel& error = game->window().moveEntryError();
    key(';');
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry.hasFocus(); }, 3000));
    EXPECT_FALSE(dock().isHidden());
    QTest::keyClicks(&entry, "UF QQ");
    QTest::keyClick(&entry, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !error.isHidden(); }, 3000));
    EXPECT_EQ(error.text(), "Cannot read \"QQ\" (word 2 of the typed moves) as a move; no move was played.");
    EXPECT_EQ(entry.text(), "UF QQ");
    EXPECT_TRUE(checkSolved(puzzle()));
    entry.setText("UF x'");
    QTest::keyClick(&entry, Qt::Key_Return);
    ASSERT_TRUE(waitForTitle("wgyrel2d: (2/practice) - Played 2 moves"));
    EXPECT_TRUE(entry.text().isEmpty());
    EXPECT_TRUE(error.isHidden());
    // Typed letters went to the line, not to the game's keys (u would have undone).
    QTest::keyClick(&entry, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entry.hasFocus(); }, 3000));
    key('u');
    ASSERT_TRUE(waitForTitle("wgyrel2d: (1/practice) - "));
}
