// The Preferences dialog in the real game window: opened with the E key or the Edit menu,
// a value changed, OK pressed; the running game and wgyrel.ini change, Cancel changes nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <functional>
#include <iterator>

#include "frontend/qt_preferences_dialog.h"
#include "shell/store/configuration.h"
#include "shell/store/ini_file.h"
#include "tests/qt/game_fixture.h"

namespace {

// Opens the dialog by key or menu, edits it from a timer callback and compares the settings and
// the ini file with what is expected. Each test arms whenDialogOpens() before it opens the dialog,
// because the callback has to run while the modal dialog is up. The opened flag carries the
// callback's success back to the test.
class PreferencesDialogTest : public GameFixture {
protected:
    // The comment line and the [extra] section are there to show that rewriting the file keeps
    // text the dialog does not handle.
    std::string configuration() const override {
        return "; my settings\n[setup]\ndim=2\ndelay=0\n\n[extra]\nfoo=bar\n";
    }
    std::string iniText() const {
        std::ifstream in(root / "data" / "wgyrel.ini", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Once the dialog is open, `fill` edits it and then `button` is pressed.
    void whenDialogOpens(std::function<void(QtPreferencesDialog&)> fill, QDialogButtonBox::StandardButton button) {
        // The lambda copies fill and button because this function returns before the timer fires.
        // If no dialog appears within 3 seconds, opened stays false and the test fails on it.
        QTimer::singleShot(50, [this, fill, button] {
            QtPreferencesDialog* dialog = nullptr;
            if (!QTest::qWaitFor([&] {
                    dialog = qobject_cast<QtPreferencesDialog*>(QApplication::activeModalWidget());
                    return dialog != nullptr;
                }, 3000))
                return;
            opened = true;
            fill(*dialog);
            dialog->findChild<QDialogButtonBox*>()->button(button)->click();
        });
    }
    bool opened = false;
};

}  // namespace

TEST_F(PreferencesDialogTest, OkAppliesTheChangesAndWritesTheFile) {
    ASSERT_TRUE(waitForTitle("wgyrel2d: (0/practice) - Welcome"));
    whenDialogOpens(
        [](QtPreferencesDialog& d) {
            d.findChild<QLineEdit*>("userName")->setText("erin");
            auto* renderer = d.findChild<QComboBox*>("renderer");
            renderer->setCurrentIndex(renderer->findText("Isometric views"));
            auto* palette = d.findChild<QComboBox*>("palette");
            palette->setCurrentIndex(1);
            // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so
            // the signal is sent by hand.
            emit palette->activated(1);
        },
        QDialogButtonBox::Ok);
    key('e');
    ASSERT_TRUE(waitForTitle("wgyrel3d: (0/practice) - Welcome"));
    EXPECT_TRUE(opened);
    settle();
    EXPECT_EQ(puzzle().settings.renderer, Renderer::Isometric);
    EXPECT_EQ(puzzle().settings.faceColor, colourBlindFaceColours());
    EXPECT_EQ(puzzle().settings.userName, "erin");
    const std::string text = iniText();
    // dim changes from 2 to 3 in its old place, and the keys the file lacked are added at the end
    // of [setup], ahead of the blank line and [extra].
    EXPECT_EQ(text,
              "; my settings\n[setup]\ndim=3\ndelay=0\norient=0\nview=1\nmono=0\npalette=colourblind\n"
              "sound=0\nuserName=erin\n\n[extra]\nfoo=bar\n");
}

TEST_F(PreferencesDialogTest, TheMenuOpensItAndCancelChangesNothing) {
    ASSERT_TRUE(waitForTitle("wgyrel2d: (0/practice) - Welcome"));
    QAction* item = nullptr;
    // Looks in the second menu of the bar. The text must match exactly, with the & of the mnemonic
    // and the tab before the shortcut; otherwise item stays null.
    for (QAction* a : game->window().menuBar()->actions()[1]->menu()->actions())
        if (a->text() == "Pr&eferences...\tE") item = a;
    ASSERT_NE(item, nullptr);
    whenDialogOpens([](QtPreferencesDialog& d) { d.findChild<QCheckBox*>("orient")->setChecked(true); },
                    QDialogButtonBox::Cancel);
    item->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened; }, 3000));
    settle();
    EXPECT_EQ(puzzle().settings.orient, 0);
    EXPECT_EQ(title(), "wgyrel2d: (0/practice) - Welcome");
    // The box ticked before Cancel must leave no trace, so the file has to equal its starting text
    // byte for byte.
    EXPECT_EQ(iniText(), configuration());
}
