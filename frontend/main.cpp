// wgyrel: the game's entry. Answers --help and --version; any other argument is left to
// Qt (its own options such as -platform) and otherwise ignored. Where no display can be
// opened it says so in one line on stderr and exits with status 1.
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/out_of_memory.h"
#include "search/table_file.h"
#include "shell/store/paths.h"
#include "frontend/game_app.h"

#ifndef GYREL_VERSION
#error "GYREL_VERSION must name the program's version"
#endif

namespace {

constexpr int kNoDisplayStatus = 1;

// The printf arguments follow the order of the %s marks in the text (data, cache, sounds), not the
// order of the variables above. An empty path is replaced by a hint in brackets.
void printHelp() {
    const std::string data = dataDirectory();
    const std::string sounds = installedSoundDirectory();
    const std::string cache = search::tableCacheDirectory();
    std::printf(
        "Usage: wgyrel [--help | --version]\n"
        "Gyrel, a twisting-cube puzzle: turn the cube back to one colour per face with half\n"
        "turns about the axes through opposite edge midpoints. In the game, Help > Features\n"
        "lists the keys; Q quits. Other arguments are ignored.\n"
        "\n"
        "  --help     show this text and exit\n"
        "  --version  show the version and exit\n"
        "\n"
        "Files the game reads and writes:\n"
        "Data directory: %s\n"
        "  ($GYREL_DATA_DIR, else $XDG_DATA_HOME/gyrel, else ~/.local/share/gyrel)\n"
        "  wgyrel.ini     settings, section [setup] (read at start; E, Edit > Preferences,\n"
        "                 writes the dialog's keys and keeps the rest)\n"
        "  wgyrel.window  the window's place and size, maximised or not, the renderer and\n"
        "                 the move list (read at start, written at quit)\n"
        "  gyrel.scores   shared records (read, and written after a new record)\n"
        "  gyrel.stats    solve statistics (T shows them; a line added per solve)\n"
        "  gyrel.log      the saved game, where the current directory refuses it\n"
        "  move.wav       the move sound, if you want your own\n"
        "  gyrel-jumble.txt  the jumbling game (J opens it; W writes, G reads it there)\n"
        "Current directory:\n"
        "  gyrel.log      saved game (W writes, G reads the newer of this and the data\n"
        "                 directory's, where W saves when the current directory refuses)\n"
        "  gyrel.scores   local records, used instead of the shared file when present\n"
        "  move.wav       the move sound, when the data directory has none\n"
        "Search tables for H, F and X: %s/*.table\n"
        "  ($XDG_CACHE_HOME/gyrel, else ~/.cache/gyrel; built in the background after the\n"
        "  start, or at first use; safe to delete)\n"
        "Installed move sound, used when neither has one:\n"
        "  %s/move.wav\n",
        data.empty() ? "(none: set HOME or GYREL_DATA_DIR)" : data.c_str(),
        cache.empty() ? "(none: set HOME or XDG_CACHE_HOME)" : cache.c_str(),
        sounds.empty() ? "(unknown)" : sounds.c_str());
}

// An unset variable and one set to nothing both come back as an empty string, so callers need a
// single test.
std::string envValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The platform plugin Qt will load: "-platform NAME" on the command line, else
// $QT_QPA_PLATFORM; empty means Qt's default (X11 here).
std::string requestedPlatform(int argc, char** argv) {
    // Stopping one short of argc guarantees that argv[i + 1] is a real argument; a trailing
    // "-platform" without a name is passed over and the environment decides.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0) return argv[i + 1];
    return envValue("QT_QPA_PLATFORM");
}

// The prefix test also accepts variants such as "wayland-egl". Other plugins, for example
// "offscreen", need no server and skip the DISPLAY check in main.
bool needsDisplayServer(const std::string& platform) {
    return platform.empty() || platform.starts_with("xcb") || platform.starts_with("wayland");
}

[[noreturn]] void noDisplay(const std::string& reason) {
    std::fprintf(stderr, "wgyrel: cannot open a display (%s)\n", reason.c_str());
    // _Exit runs no destructors or atexit handlers, which matters when this is called from inside
    // QApplication's constructor. It need not flush stdio either, so stdout is flushed by hand.
    std::fflush(stdout);
    std::_Exit(kNoDisplayStatus);
}

// While QApplication opens the display, Qt's messages are held back. When the platform
// plugin fails, Qt ends with a fatal message (and would abort): we print our one line
// instead, naming the first plugin complaint, and exit. Otherwise the held messages are
// passed on unchanged.
struct HeldMessage {
    QtMsgType type;
    // Category and text are owned copies, so a held message does not depend on the context's
    // pointers once the handler has returned.
    std::string category;
    QString text;
};
// Global because a Qt message handler is a plain function pointer and cannot carry state.
std::vector<HeldMessage> heldMessages;

std::string firstLine(const QString& text) { return text.section('\n', 0, 0).trimmed().toStdString(); }

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.category ? context.category : "", text});
        return;
    }
    // noDisplay does not return, so the first match ends the program. The types are compared by
    // name because QtInfoMsg has a higher value than QtFatalMsg, and an ordered test for severity
    // would go wrong.
    for (const HeldMessage& m : heldMessages)
        if (m.category.starts_with("qt.qpa") && m.type != QtDebugMsg && m.type != QtInfoMsg)
            noDisplay(firstLine(m.text));
    // With no plugin complaint held, the fatal message itself supplies the reason.
    noDisplay(firstLine(text));
}

void releaseStartupMessages(QtMessageHandler previous) {
    // The earlier handler goes back before the replay. If holdStartupMessage were still installed,
    // a message raised meanwhile would be appended to the vector being iterated.
    qInstallMessageHandler(previous);
    for (const HeldMessage& m : heldMessages) {
        // Only the category was kept, so the replayed context has no source file, line or
        // function.
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
        if (previous) previous(m.type, context, m.text);
    }
    heldMessages.clear();
}

}  // namespace

int main(int argc, char** argv) {
    // Both options are answered before any directory or display check, so they work without a home
    // directory or a screen. Whichever comes first on the command line wins.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            printHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("wgyrel %s\n", GYREL_VERSION);
            return 0;
        }
    }
    if (dataDirectory().empty()) {
        std::fprintf(stderr, "wgyrel: no home directory for the game's files: set HOME or GYREL_DATA_DIR\n");
        return 1;
    }
    // Checked before Qt starts, so the common case of no display ends at once. Either variable is
    // enough to go on; a server that then refuses the connection is dealt with by
    // holdStartupMessage.
    if (needsDisplayServer(requestedPlatform(argc, argv)) && envValue("DISPLAY").empty() &&
        envValue("WAYLAND_DISPLAY").empty())
        noDisplay("DISPLAY is not set");

    installOutOfMemoryHandler();
    // The handler has to be in place before the constructor below, which is where the platform
    // plugin loads and may fail.
    const QtMessageHandler previous = qInstallMessageHandler(holdStartupMessage);
    QApplication app(argc, argv);
    // Reaching this line means the platform opened, so the held messages are ordinary ones and can
    // be shown.
    releaseStartupMessages(previous);

    QApplication::setApplicationName("wgyrel");
    QApplication::setDesktopFileName("wgyrel");
    // Declared after app because its widgets need a live QApplication; as a later local it is also
    // destroyed first.
    GameApp game(GYREL_VERSION);
    QApplication::setWindowIcon(GameApp::programIcon());
    game.start();
    // The value returned is the code that GameApp::runPending passes to QCoreApplication::exit,
    // after saving the window state.
    return QApplication::exec();
}
