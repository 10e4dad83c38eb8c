// wgyrel: the game's entry. The command line is ignored.
#include <QApplication>

#include "engine/out_of_memory.h"
#include "shell/qt/game_app.h"

int main(int argc, char** argv) {
    installOutOfMemoryHandler();
    QApplication app(argc, argv);
    QApplication::setApplicationName("wgyrel");
    QApplication::setDesktopFileName("wgyrel");
    GameApp game;
    QApplication::setWindowIcon(GameApp::programIcon());
    game.start();
    return QApplication::exec();
}
