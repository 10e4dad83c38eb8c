#pragma once
// One QGuiApplication on Qt's offscreen platform, for tests that draw text into images
// without an X server.
#include <QGuiApplication>

inline void ensureOffscreenGuiApplication() {
    if (QGuiApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gyrel-test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own globals may already be gone when static destructors run.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}
