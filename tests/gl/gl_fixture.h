#pragma once
// A real GL surface under X (Xvfb + Mesa in the suite) with a GlView drawing the puzzle,
// plus helpers that read frames back and project model points to window pixels.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <QGuiApplication>
#include <QImage>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "frontend/qt_gl_surface.h"
#include "tests/support/shown_gl_surface.h"
#include "tests/support/fake_window_system.h"
#include "views/gl/gl_geometry.h"
#include "views/gl/gl_view.h"

// One application for the test process. It is never destroyed: Qt's own globals may
// already be gone when static destructors run at exit.
inline QGuiApplication& guiApplication() {
    static int argc = 1;
    static char name[] = "test_gl";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

// Pure face colours so a lit pixel tells its face by which channels stand out.
inline constexpr std::array<Colour, 6> kPureFaceColours{
    rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(255, 255, 0), rgb(255, 0, 255), rgb(0, 255, 255)};

struct Pixel {
    int r, g, b;
};

// RGB frame read back with rows from the top.
struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    Pixel at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Reads the buffer being drawn (call from the frame observer, before the swap).
inline Frame readBackBuffer(int width, int height) {
    Frame frame;
    frame.width = width;
    frame.height = height;
    std::vector<unsigned char> bottomUp(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgb.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    frame.rgb.begin() + static_cast<std::ptrdiff_t>(y * row));
    return frame;
}

inline bool savePng(const Frame& frame, const std::string& path) {
    QImage image(frame.rgb.data(), frame.width, frame.height, frame.width * 3, QImage::Format_RGB888);
    return image.copy().save(QString::fromStdString(path));
}

// The face whose pure colour a lit pixel shows, or -1 for grey, black and white pixels.
inline int faceOfPixel(Pixel px) {
    const int lo = std::min({px.r, px.g, px.b}), hi = std::max({px.r, px.g, px.b});
    if (hi - lo < 40) return -1;
    const int mid = lo + (hi - lo) / 2;
    const bool r = px.r > mid, g = px.g > mid, b = px.b > mid;
    if (r && !g && !b) return 0;
    if (!r && g && !b) return 1;
    if (!r && !g && b) return 2;
    if (r && g && !b) return 3;
    if (r && !g && b) return 4;
    if (!r && g && b) return 5;
    return -1;
}

class GlViewFixture : public ::testing::Test {
protected:
    void SetUp() override { guiApplication(); }

    // Shows a surface of width x height and paints the first frame of puzzle `p`.
    void open(int width, int height, int view = 1) {
        surface = showGlSurface(width, height);
        ASSERT_TRUE(surface->isExposed());
        p.settings.view = view;
        glView = std::make_unique<GlView>(surface.get());
        glView->setFrameObserver([this](const GlView&) {
            if (capture) lastFrame = readBackBuffer(p.ui.clientWidth, p.ui.clientHeight);
            if (onFrame) onFrame();
        });
        glView->paintView(p);
        ASSERT_TRUE(glView->ready());
    }

    // Draws a frame and returns it.
    Frame draw() {
        capture = true;
        glView->drawScene(p);
        capture = false;
        return lastFrame;
    }

    // Window pixel (x right, y down, in client pixels) of a model point in `view`.
    std::array<double, 2> project(gl_model::Vec3 point) const {
        return projectThrough(point, [this] {
            const float turns[4][2][4] = {{{45, 0, 1, 0}, {45, 1, 0, 0}},
                                          {{45, 1, 0, 0}, {45, 0, 1, 0}},
                                          {{-45, 0, 1, 0}, {-135, 1, 0, 0}},
                                          {{-45, 1, 0, 0}, {-135, 0, 1, 0}}};
            if (p.settings.view >= 0 && p.settings.view < 4)
                for (const auto& t : turns[p.settings.view]) glRotatef(t[0], t[1], t[2], t[3]);
        });
    }

    // Window pixel of a model point, the cube placed at the distance and aspect scale of
    // every frame and then turned by `turn` (GL matrix calls).
    std::array<double, 2> projectThrough(gl_model::Vec3 point, const std::function<void()>& turn) const {
        const double w = p.ui.clientWidth, h = p.ui.clientHeight;
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(0, 0, -10);
        if (h > w) glScalef(1.1f, static_cast<float>(w * 1.1 / h), 1.1f);
        else glScalef(static_cast<float>(h * 1.1 / w), 1.1f, 1.1f);
        turn();
        GLdouble modelView[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glPopMatrix();
        GLdouble wx = 0, wy = 0, wz = 0;
        gluProject(point.x, point.y, point.z, modelView, projection, viewport, &wx, &wy, &wz);
        return {wx, h - wy};
    }

    // Model point of (right, up) coordinates (a, b) on `face` at height 1.01.
    static gl_model::Vec3 onFace(int face, float a, float b, float height = 1.01f) {
        const auto& f = gl_model::kFaceFrames[face];
        return height * f.out + a * f.right + b * f.up;
    }
    // Centre of the facet at `position` of `face`.
    static gl_model::Vec3 facetCentre(int face, int position, float height = 1.01f) {
        const auto s = gl_model::kQuadrantSigns[position % 4];
        const float c = position < 4 ? 0.715f : 0.3233f;
        return onFace(face, s.a * c, s.b * c, height);
    }

    Pixel pixelAt(const Frame& frame, gl_model::Vec3 point) const {
        const auto xy = project(point);
        return frame.at(static_cast<int>(xy[0]), static_cast<int>(xy[1]));
    }

    static Puzzle makePuzzle() {
        Puzzle puzzle;
        applyDefaultSettings(puzzle.settings);
        resetPuzzle(puzzle);
        puzzle.settings.renderer = Renderer::SolidModel;
        puzzle.settings.faceColor = kPureFaceColours;
        puzzle.settings.pieceBorder = rgb(0, 0, 0);
        puzzle.settings.background = rgb(174, 178, 195);
        return puzzle;
    }

    FakeWindowSystem window;
    Puzzle p = [this] {
        Puzzle puzzle = makePuzzle();
        puzzle.seams.window = &window;
        return puzzle;
    }();
    std::unique_ptr<QtGlSurface> surface;
    std::unique_ptr<GlView> glView;
    Frame lastFrame;
    bool capture = false;
    std::function<void()> onFrame;
};
