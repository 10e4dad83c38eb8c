#pragma once
#include <functional>
#include <memory>

#include <QWindow>

#include "platform/gl_surface.h"

class QEvent;
class QOpenGLContext;

// The GL surface on Qt: a QWindow with an OpenGL surface and one QOpenGLContext
// (compatibility profile, so the fixed pipeline works). The game window embeds it in its
// client area with QWidget::createWindowContainer.
//
// Input: a native child window takes the mouse, wheel and key input from the widget it
// sits in, so this window forwards every mouse press, release, move, double click, wheel,
// key press and key release event to the input handler (positions in this window's logical
// pixels, which equal the client area's when the container fills it). Focus in and out are
// forwarded the same way. Without a handler the events are ignored.
// Drawing: the expose handler runs when the window becomes exposed or an update requested
// with requestUpdate() is due; the game answers it with a paint. The resize handler runs
// after the window's size changed.
class QtGlSurface final : public QWindow, public GlSurface {
    Q_OBJECT
public:
    explicit QtGlSurface(QWindow* parent = nullptr);
    ~QtGlSurface() override;

    GlSurfaceStatus createContext() override;
    bool hasContext() const override;
    bool makeCurrent() override;
    void swapBuffers() override;
    void sizeInPixels(int& width, int& height) const override;
    double pixelRatio() const override;

    // Receives the forwarded input events; the event stays owned by Qt.
    void setInputHandler(std::function<void(QEvent&)> handler);
    void setExposeHandler(std::function<void()> handler);
    void setResizeHandler(std::function<void()> handler);

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<QOpenGLContext> context_;
    bool created_ = false;
    GlSurfaceStatus status_;
    std::function<void(QEvent&)> input_;
    std::function<void()> expose_;
    std::function<void()> resize_;
};
