// The help and About windows on a 1366x768 screen (run on an X server of that size): each
// opens whole within the screen's available area, Features scrolls, keeps its words and
// closes with Esc and with the title bar's close button.
#include <QDialog>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>

#include "frontend/qt_help_dialog.h"
#include "shell/present/help_texts.h"
#include "tests/qt/game_fixture.h"

namespace {

class LaptopScreen : public GameFixture {
protected:
    QRect available() { return game->window().screen()->availableGeometry(); }
    // Opens a window with `press`, hands it to `look` once it is open, then closes it with
    // `close`; true when it was seen and closed.
    template <typename Look, typename Close>
    bool openLookAndClose(char press, Look look, Close close) {
        bool seen = false, closed = false;
        QTimer::singleShot(300, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = true;
            look(*dialog);
            close(*dialog);
            QTest::qWait(50);
            closed = !dialog->isVisible();
        });
        key(press);
        return QTest::qWaitFor([&] { return closed; }, 3000) && seen;
    }
};

TEST_F(LaptopScreen, FeaturesFitsScrollsAndClosesWithEscOrItsCloseButton) {
    ASSERT_EQ(game->window().screen()->geometry().size(), QSize(1366, 768)) << "run on a 1366x768 screen";
    const auto look = [&](QDialog& dialog) {
        auto* help = qobject_cast<QtHelpDialog*>(&dialog);
        ASSERT_TRUE(help);
        EXPECT_EQ(help->windowTitle(), "Features");
        EXPECT_TRUE(available().contains(help->frameGeometry())) << help->frameGeometry().height();
        EXPECT_EQ(help->textView().toPlainText(), QString::fromUtf8(featuresText().data(), featuresText().size()));
        EXPECT_GT(help->textView().verticalScrollBar()->maximum(), 0) << "the text scrolls";
        EXPECT_TRUE(game->status().timer().paused() || game->window().anyDialogOpen());
    };
    EXPECT_TRUE(openLookAndClose('!', look, [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }));
    EXPECT_TRUE(openLookAndClose('!', look, [](QDialog& d) { d.close(); }));
    EXPECT_FALSE(game->window().anyDialogOpen());
}

TEST_F(LaptopScreen, EveryHelpTextAndAboutFit) {
    for (const char press : {'?', '^', 'a'})
        EXPECT_TRUE(openLookAndClose(
            press, [&](QDialog& d) { EXPECT_TRUE(available().contains(d.frameGeometry())) << press; },
            [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }))
            << press;
}

}  // namespace
