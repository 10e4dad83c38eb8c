/*
 * Paints a puzzle off screen: it points the puzzle's canvas and window at two local objects, has
 * the view lay itself out and paint, then puts the old pointers and sizes back. The image is saved
 * last, when the puzzle no longer refers to the locals.
 */
#include "frontend/render_png.h"

#include <QString>

#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "frontend/qt_canvas.h"
#include "platform/window_system.h"

namespace {

// Reports a fixed client size; everything else goes to the puzzle's own window, if any.
class FixedSizeWindow final : public WindowSystem {
public:
    FixedSizeWindow(WindowSystem* inner, int width, int height)
        : inner_(inner), width_(width), height_(height) {}
    // With no inner window, the forwarded calls do nothing.
    void messageBox(const std::string& text, const std::string& caption, BoxIcon icon) override {
        if (inner_) inner_->messageBox(text, caption, icon);
    }
    void setTitle(const std::string& title) override {
        if (inner_) inner_->setTitle(title);
    }
    void minimise() override {
        if (inner_) inner_->minimise();
    }
    void clientSize(int& width, int& height) override {
        width = width_;
        height = height_;
    }

private:
    WindowSystem* inner_;
    int width_, height_;
};

}  // namespace

bool renderViewToPng(Puzzle& p, PuzzleView& view, int width, int height,
                     const std::string& path) {
    QtCanvas canvas;
    canvas.resize(width, height, 1.0);
    // Takes the puzzle's window before the swap below; taken afterwards, it would forward its
    // calls to itself.
    FixedSizeWindow window(p.seams.window, width, height);

    Canvas* const savedDc = p.seams.dc;
    WindowSystem* const savedWindow = p.seams.window;
    const int savedWidth = p.ui.clientWidth, savedHeight = p.ui.clientHeight, savedPortrait = p.ui.portrait;
    p.seams.dc = &canvas;
    p.seams.window = &window;
    view.resizeView(p);
    view.paintView(p);
    // Both pointers must be restored before returning, as canvas and window end with this
    // function.
    p.seams.dc = savedDc;
    p.seams.window = savedWindow;
    p.ui.clientWidth = savedWidth;
    p.ui.clientHeight = savedHeight;
    p.ui.portrait = savedPortrait;
    return canvas.image().save(QString::fromStdString(path), "PNG");
}
