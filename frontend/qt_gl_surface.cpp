/*
 * Creates a native window and one OpenGL context for it, and passes the window's input, repaint
 * and resize events to handlers installed from outside. createContext() comes first: until it has
 * produced a context, makeCurrent() returns false and swapBuffers() does nothing. The game draws
 * between those two calls. Both repaint paths, the expose event and a due update request, end in
 * the same handler.
 */
#include "frontend/qt_gl_surface.h"

#include <QEvent>
#include <QExposeEvent>
#include <QOpenGLContext>
#include <QResizeEvent>
#include <QSurfaceFormat>
#include <cerrno>
#include <cmath>

namespace {

// Double-buffered RGBA with 8 bits per colour, no alpha or stencil, a 32-bit depth buffer
// (Qt falls back to the deepest one the display offers) and the compatibility profile.
QSurfaceFormat fixedPipelineFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(0);
    format.setDepthBufferSize(32);
    format.setStencilBufferSize(0);
    format.setSwapInterval(0);  // frames are paced by the animation, not by vertical sync
    return format;
}

// The format the surface really got is usable when it is double-buffered RGB with at
// least 8 bits per colour and some depth buffer.
bool formatUsable(const QSurfaceFormat& format) {
    // Testing against SingleBuffer lets triple buffering and an unspecified swap behaviour pass
    // too. The 32 depth bits asked for are only a wish: 24 or 16 pass here.
    return format.swapBehavior() != QSurfaceFormat::SingleBuffer && format.redBufferSize() >= 8 &&
           format.greenBufferSize() >= 8 && format.blueBufferSize() >= 8 &&
           format.depthBufferSize() > 0;
}

}  // namespace

QtGlSurface::QtGlSurface(QWindow* parent) : QWindow(parent) {
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(fixedPipelineFormat());
}

QtGlSurface::~QtGlSurface() {
    // The context is released while this window still exists; the member itself is destroyed after
    // this body.
    if (context_) context_->doneCurrent();
}

GlSurfaceStatus QtGlSurface::createContext() {
    // One attempt is made; later calls return the first result, even a failure.
    if (created_) return status_;
    created_ = true;
    // Cleared so that formatError can't report an error left by earlier code.
    errno = 0;
    create();
    if (!handle()) {
        status_.formatFound = false;
        status_.formatError = errno;
    }
    // The context is tried even when the window got no handle; makeCurrent() and swapBuffers()
    // test for both.
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(requestedFormat());
    if (context->create()) {
        status_.contextCreated = true;
        status_.formatSet = formatUsable(context->format());
        context_ = std::move(context);
    }
    return status_;
}

bool QtGlSurface::hasContext() const { return context_ != nullptr; }

bool QtGlSurface::makeCurrent() { return context_ && handle() && context_->makeCurrent(this); }

void QtGlSurface::swapBuffers() {
    if (context_ && handle()) context_->swapBuffers(this);
}

void QtGlSurface::sizeInPixels(int& width, int& height) const {
    const double ratio = devicePixelRatio();
    // Rounded to the nearest pixel: 101 logical pixels at ratio 1.5 give 151.5, so 152.
    width = static_cast<int>(std::lround(QWindow::width() * ratio));
    height = static_cast<int>(std::lround(QWindow::height() * ratio));
}

double QtGlSurface::pixelRatio() const { return devicePixelRatio(); }

void QtGlSurface::setInputHandler(std::function<void(QEvent&)> handler) { input_ = std::move(handler); }
void QtGlSurface::setExposeHandler(std::function<void()> handler) { expose_ = std::move(handler); }
void QtGlSurface::setResizeHandler(std::function<void()> handler) { resize_ = std::move(handler); }

bool QtGlSurface::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (input_) {
            input_(*event);
            return true;
        }
        break;
    case QEvent::UpdateRequest:
        // An update that falls due while the window is hidden is dropped; the next expose event
        // repaints.
        if (expose_ && isExposed()) expose_();
        return true;
    default:
        break;
    }
    return QWindow::event(event);
}

void QtGlSurface::exposeEvent(QExposeEvent*) {
    // Qt also sends this event when the window stops being visible, hence the test.
    if (expose_ && isExposed()) expose_();
}

void QtGlSurface::resizeEvent(QResizeEvent*) {
    if (resize_) resize_();
}
