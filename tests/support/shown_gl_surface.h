#pragma once
// A GL surface on the screen, for the tests and benchmarks of the OpenGL renderer.
#include <QGuiApplication>
#include <chrono>
#include <memory>

#include "frontend/qt_gl_surface.h"

// Shows a surface of width x height and lets Qt run until it is exposed, for at most five
// seconds; the caller checks isExposed() where it matters.
inline std::unique_ptr<QtGlSurface> showGlSurface(int width, int height) {
    auto surface = std::make_unique<QtGlSurface>();
    surface->resize(width, height);
    surface->show();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!surface->isExposed() && std::chrono::steady_clock::now() < until)
        QGuiApplication::processEvents(QEventLoop::AllEvents, 20);
    return surface;
}
