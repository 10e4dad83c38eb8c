#pragma once
// The whole game on Qt: the game record and the shell's pieces, the views with the OpenGL
// renderer, the sound, the main window, and the message loop that runs on Qt's event loop.
// Used by main() and by the integration tests; needs a QApplication.
#include <QCoreApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>

#include "engine/puzzle.h"
#include "frontend/qt_game_window.h"
#include "frontend/qt_gl_surface.h"
#include "frontend/qt_preferences_dialog.h"
#include "frontend/qt_sound_player.h"
#include "frontend/qt_timer.h"
#include "shell/present/help_texts.h"
#include "shell/play/menu.h"
#include "shell/play/message_queue.h"
#include "shell/play/move_list.h"
#include "shell/store/paths.h"
#include "shell/store/records.h"
#include "shell/control/sound.h"
#include "shell/present/status_line.h"
#include "shell/play/commands.h"
#include "shell/control/window_procedure.h"
#include "shell/store/window_state.h"
#include "views/gl/gl_view.h"
#include "views/view_dispatch.h"

class GameApp {
public:
    // `version` is the build's version, shown in the About dialog.
    explicit GameApp(std::string_view version = {})
        : sound_(player_, dataDirectory()),
          window_(menuBar(), aboutTexts(version), [this](const Message& m) { queue_.post(m); }),
          gl_(&window_.glSurface()),
          procedure_({puzzle_, window_, queue_, status_, records_}) {
        views_.setRenderer(Renderer::SolidModel, &gl_);
        puzzle_.seams.window = &window_;
        puzzle_.seams.views = &views_;
        puzzle_.seams.events = &status_;
        puzzle_.seams.soundSink = &sound_;
        procedure_.install();
        // Turns and animation frames are played by this timer's ticks from Qt's event loop.
        procedure_.setFrameTimer(&frameTimer_);
        procedure_.setPreferencesEditor(&preferencesEditor_);
        // Messages are handled from Qt's event loop, one run at a time, after the Qt
        // handler that posted them has returned.
        queue_.setPostedHook([this] { scheduleRun(); });
        // A search worker's news reaches the loop through Qt's queue for this window.
        queue_.setWorkerPostedHook([this] {
            QMetaObject::invokeMethod(&window_, [this] { scheduleRun(); }, Qt::QueuedConnection);
        });
        window_.setWindowIcon(programIcon());
        // The solve time shows live, a tenth of a second at a time, only while it runs.
        clockTick_.setInterval(100);
        QObject::connect(&clockTick_, &QTimer::timeout, &window_, [this] { status_.updateStatusBar(puzzle_); });
        window_.setPauseHandler([this](TimerPause reason, bool paused) {
            if (paused) status_.pauseTimer(reason);
            else status_.resumeTimer(reason);
            status_.updateStatusBar(puzzle_);
            syncClockTick();
        });
        window_.setMoveListSource([this] { return moveListLines(puzzle_.game.history); });
    }

    // The creation steps, the window as the player left it, then the window is shown (its
    // first size and paint follow); the background build of the search tables is started as
    // the settings say.
    void start() {
        const WindowStateRead placement = readWindowState(windowStatePath());
        if (!placement.problem.empty()) {
            const std::string notice = placement.problem + "; the window opens as at a first start.";
            std::fprintf(stderr, "wgyrel: %s\n", notice.c_str());
            procedure_.noteAtStart(notice);
        }
        queue_.post(plainMessage(MessageKind::Create));
        runPending();
        if (placement.state.renderer && *placement.state.renderer != puzzle_.settings.renderer) {
            queue_.post(commandMessage(rendererCommandNumber(*placement.state.renderer)));
            runPending();
        }
        window_.restorePlacement(placement.state);
        window_.show();
        // The search tables a new player lacks are built a while later, at low priority.
        procedure_.searchCommands().setBackgroundBuild(puzzle_.settings.backgroundTables != 0);
    }

    // Keeps the window's place, size, renderer and move list for the next start; a file
    // that cannot be written is reported on stderr (the game ends anyway).
    void saveWindowState() {
        WindowState state = window_.windowPlacement();
        state.renderer = puzzle_.settings.renderer;
        const std::string path = windowStatePath();
        if (!writeWindowState(path, state)) std::fprintf(stderr, "wgyrel: cannot write %s\n", path.c_str());
    }

    static QIcon programIcon() {
        QIcon icon;
        for (int size : {16, 32, 48}) icon.addFile(QString(":/wgyrel/wgyrel-%1.png").arg(size), QSize(size, size));
        return icon;
    }

    Puzzle& puzzle() { return puzzle_; }
    QtGameWindow& window() { return window_; }
    MessageQueue& queue() { return queue_; }
    StatusLine& status() { return status_; }
    WindowProcedure& procedure() { return procedure_; }
    GlView& glView() { return gl_; }

private:
    static AboutTexts aboutTexts(std::string_view version) {
        auto q = [](std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); };
        return {q(aboutVersionText(version)), q(aboutReportText()), q(aboutWebText())};
    }

    void scheduleRun() {
        if (runScheduled_) return;
        runScheduled_ = true;
        QTimer::singleShot(0, &window_, [this] {
            runScheduled_ = false;
            runPending();
        });
    }

    void runPending() {
        const std::optional<int> code = queue_.runPending();
        syncClockTick();
        if (!code) return;
        saveWindowState();
        QCoreApplication::exit(*code);
    }

    void syncClockTick() {
        if (status_.timer().ticking() == clockTick_.isActive()) return;
        if (status_.timer().ticking()) clockTick_.start();
        else clockTick_.stop();
    }

    Puzzle puzzle_;
    RecordTable records_;
    StatusLine status_{records_};
    MessageQueue queue_;
    ViewDispatch views_;
    QtSoundPlayer player_;
    FileSoundSink sound_;
    QtGameWindow window_;
    QtPreferencesEditor preferencesEditor_{&window_};
    GlView gl_;
    QtTimer frameTimer_;
    WindowProcedure procedure_;
    QTimer clockTick_;
    bool runScheduled_ = false;
};
