#pragma once
// The whole game started in its real Qt window for a test: a temporary data directory
// (GYREL_DATA_DIR) holding the configuration and the shared records, a temporary current
// directory (where the saved game is written), and helpers that find facets on the screen,
// move the pointer, turn the wheel and wait for titles. Input goes through real Qt events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/puzzle_view.h"
#include "frontend/game_app.h"
#include "frontend/qt_help_dialog.h"
#include "shell/play/commands.h"

// One application for the test process. It is never destroyed: Qt's own globals (those a
// message box creates, for one) may already be gone when static destructors run at exit.
inline QApplication& gameTestApplication() {
    static int argc = 1;
    static char name[] = "gyrel_qt_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class GameFixture : public ::testing::Test {
protected:
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("gyrel-qt-" + std::to_string(::getpid()));
    std::filesystem::path saved = std::filesystem::current_path();
    std::unique_ptr<GameApp> game;

    // The text of "wgyrel.ini"; the default shows the flat net and makes no pause.
    virtual std::string configuration() const { return "[setup]\ndim=2\ndelay=0\n"; }
    // The shared records file: "31 alice" is the record with orient off.
    virtual std::string records() const { return "31 alice\n42 bob\n"; }
    // Runs after the files are written, before the game starts.
    virtual void beforeStart() {}

    void SetUp() override {
        gameTestApplication();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "work");
        std::ofstream(root / "data" / "wgyrel.ini") << configuration();
        std::ofstream(root / "data" / "gyrel.scores") << records();
        ::setenv("GYREL_DATA_DIR", (root / "data").c_str(), 1);
        std::filesystem::current_path(root / "work");
        beforeStart();
        startGame();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&game->window()));
        game->window().activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return title().endsWith(" - Welcome"); }, 3000))
            << title().toStdString();
    }
    void TearDown() override {
        game.reset();
        std::filesystem::current_path(saved);
        std::filesystem::remove_all(root);
    }

    // A new game, started; a test never builds the search tables in the background (the
    // player's whole set is 955 MB), which the game would begin a while after its start.
    void startGame() {
        game = std::make_unique<GameApp>();
        game->start();
        game->procedure().searchCommands().setBackgroundBuild(false);
    }

    QString title() const { return game->window().windowTitle(); }
    bool waitForTitle(const QString& expected, int ms = 3000) {
        const bool ok = QTest::qWaitFor([&] { return title() == expected; }, ms);
        if (!ok) ADD_FAILURE() << "title " << title().toStdString() << " expected " << expected.toStdString();
        return ok;
    }
    // Waits until the message loop has handled everything posted so far.
    void settle() {
        const bool idle = QTest::qWaitFor([&] { return game->queue().empty() && !game->queue().running(); }, 5000);
        if (!idle) ADD_FAILURE() << "the message loop is still busy";
        QTest::qWait(20);
    }
    QWidget& client() { return game->window().clientArea(); }
    QtGlSurface& glSurface() { return game->window().glSurface(); }
    Puzzle& puzzle() { return game->puzzle(); }

    // Presses and releases a key on the game window, as the player does.
    void key(Qt::Key qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&game->window(), qtKey, modifiers);
    }
    // The same for the key that types `character`.
    void key(char character) { QTest::keyClick(&game->window(), character); }

    // A client point well inside the corner facet (face, quadrant), found through the
    // current renderer's own picking: scanning every third pixel, the first point whose
    // neighbours 6 and 12 pixels further down and right lie on the same facet, moved 6
    // pixels down and right.
    std::optional<QPoint> pointOn(int face, int quadrant) {
        int width = 0, height = 0;
        game->window().clientSize(width, height);
        const auto on = [&](int x, int y) {
            int f = -1, q = -1;
            return viewsOf(puzzle()).selectFacet(puzzle(), x, y, f, q) && f == face && q == quadrant;
        };
        for (int y = 2; y < height; y += 3)
            for (int x = 2; x < width; x += 3)
                if (on(x, y) && on(x + 6, y + 6) && on(x + 12, y + 12)) return QPoint(x + 6, y + 6);
        return std::nullopt;
    }

    void pointerTo(QPoint clientPoint) {
        QCursor::setPos(client().mapToGlobal(clientPoint));
        QTest::qWait(50);
    }

    // One wheel turn of `delta` eighths of a degree on the 2-D client area at `at`.
    void wheel(QPoint at, int delta) { wheel(&client(), at, delta); }
    // The same, delivered to `target` (a widget or the GL surface).
    template <typename Target>
    void wheel(Target* target, QPoint at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF local(at);
        QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
        QTest::qWait(50);
    }

    // The menu item of `command` (the first where two give it); fails the test when none does.
    QAction& menuItem(Command command) { return menuItem(commandNumber(command)); }
    QAction& menuItem(int command) {
        QAction* action = game->window().menuAction(command);
        if (!action) {
            ADD_FAILURE() << "no menu item gives command " << command;
            static QAction none;
            return none;
        }
        return *action;
    }

    // Closes the next modal message box with OK, or help window, as soon as it is open
    // (looking every 50 ms, at most `tries` times) and stores its caption and text as
    // "caption|text" in boxSeen.
    void closeNextBox(int tries = 60) {
        QTimer::singleShot(50, [this, alive = std::weak_ptr<int>(alive_), tries] {
            if (alive.expired()) return;  // the test has ended
            QWidget* modal = QApplication::activeModalWidget();
            auto* box = qobject_cast<QMessageBox*>(modal);
            auto* help = qobject_cast<QtHelpDialog*>(modal);
            if (!box && !help) {
                if (tries > 1) closeNextBox(tries - 1);
                return;
            }
            if (box) {
                boxSeen = box->windowTitle() + "|" + box->text();
                box->accept();
            } else {
                boxSeen = help->windowTitle() + "|" + help->textView().toPlainText();
                help->accept();
            }
        });
    }
    QString boxSeen;

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
