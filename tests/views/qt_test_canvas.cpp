// The Qt canvas: exact pixels, the end pixel of open lines left out, text in its colour.
#include <gtest/gtest.h>

#include <QColor>

#include "engine/puzzle.h"
#include "frontend/qt_canvas.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/offscreen_gui.h"
#include "tests/views/view_fixture.h"
#include "views/view_dispatch.h"

namespace {

constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kBlue = rgb(0, 0, 255);

// Each test starts on a 40 x 30 canvas painted white at scale 1, so counting another colour gives
// exactly the pixels the test itself drew.
class QtCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before any drawing because Qt needs a GUI application for text; repeated calls do
        // nothing.
        ensureOffscreenGuiApplication();
        canvas.resize(40, 30, 1.0);
        canvas.rectangle(0, 0, 40, 30, Pen::solid(kWhite), Brush::solid(kWhite));
    }
    Colour at(int x, int y) const {
        const QColor c = canvas.image().pixelColor(x, y);
        return rgb(c.red(), c.green(), c.blue());
    }
    // Only exact matches count, so a pixel blended by antialiasing would be missed and make the
    // exact totals fail.
    int count(Colour colour) const {
        int n = 0;
        for (int y = 0; y < canvas.image().height(); ++y)
            for (int x = 0; x < canvas.image().width(); ++x) n += at(x, y) == colour;
        return n;
    }
    QtCanvas canvas;
};

}  // namespace

TEST_F(QtCanvasTest, LineLeavesOutItsEndPixel) {
    // Columns 2 to 8 are painted, 9 - 2 = 7 pixels; column 9 is the end point.
    canvas.line({2, 3}, {9, 3}, Pen::solid(kRed));
    EXPECT_EQ(count(kRed), 7);
    EXPECT_EQ(at(2, 3), kRed);
    EXPECT_EQ(at(8, 3), kRed);
    EXPECT_EQ(at(9, 3), kWhite);
    // The rule follows the drawing direction, not the coordinate order: rows 5, 4, 3 and 2 are
    // painted and row 1, the end, is not.
    canvas.line({20, 5}, {20, 1}, Pen::solid(kBlue));  // upwards
    EXPECT_EQ(count(kBlue), 4);
    EXPECT_EQ(at(20, 1), kWhite);
}

TEST_F(QtCanvasTest, PixelAndRectangleAreExact) {
    canvas.setPixel(5, 6, kRed);
    EXPECT_EQ(count(kRed), 1);
    EXPECT_EQ(at(5, 6), kRed);
    canvas.setPixel(-1, 99, kRed);  // outside: ignored
    // Right and bottom are exclusive: columns 10 to 13 times rows 10 to 12 make 4 x 3 = 12 pixels.
    canvas.rectangle(10, 10, 14, 13, Pen::solid(kBlue), Brush::solid(kBlue));
    EXPECT_EQ(count(kBlue), 12);
    EXPECT_EQ(at(13, 12), kBlue);
    EXPECT_EQ(at(14, 12), kWhite);
    EXPECT_EQ(at(13, 13), kWhite);
}

TEST_F(QtCanvasTest, PolygonCoversItsVerticesWithTheBorder) {
    // The right angle is at (20, 10) and the slanted side runs along x = y, so (18, 12) is inside,
    // (12, 18) is across the slant and (21, 15) is one column past the right side.
    const Point triangle[] = {{10, 10}, {20, 10}, {20, 20}};
    canvas.polygon(triangle, Pen::solid(kBlue), Brush::solid(kRed));
    for (const Point& v : triangle) EXPECT_EQ(at(v.x, v.y), kBlue);
    EXPECT_EQ(at(18, 12), kRed);
    EXPECT_EQ(at(12, 18), kWhite);
    EXPECT_EQ(at(21, 15), kWhite);
}

TEST_F(QtCanvasTest, PolylineLeavesOutTheLastPoint) {
    const Point path[] = {{1, 1}, {6, 1}, {6, 6}};
    canvas.polyline(path, Pen::solid(kRed));
    // Five pixels on row 1 (columns 1 to 5) and five in column 6 (rows 1 to 5). The corner (6, 1)
    // is left out by the first segment but painted as the start of the second.
    EXPECT_EQ(count(kRed), 10);
    EXPECT_EQ(at(6, 1), kRed);
    EXPECT_EQ(at(6, 6), kWhite);
}

TEST_F(QtCanvasTest, TextIsDrawnInItsColourOnATransparentBackground) {
    canvas.rectangle(0, 0, 40, 30, Pen::solid(kBlue), Brush::solid(kBlue));
    canvas.text(2, 2, "W", kRed);
    // A lower bound, since the number of pixels in a glyph depends on the font found.
    EXPECT_GT(count(kRed), 10);
    EXPECT_EQ(at(0, 0), kBlue);
    EXPECT_EQ(at(39, 29), kBlue);
}

TEST(QtCanvas, HighDensityImageHasTheScreenRatio) {
    ensureOffscreenGuiApplication();
    QtCanvas canvas;
    canvas.resize(40, 30, 2.0);
    EXPECT_EQ(canvas.image().width(), 80);
    EXPECT_EQ(canvas.image().height(), 60);
    EXPECT_EQ(canvas.image().devicePixelRatio(), 2.0);
    canvas.rectangle(0, 0, 40, 30, Pen::solid(kWhite), Brush::solid(kWhite));
    canvas.setPixel(3, 4, kRed);
    // Drawing uses logical coordinates but the image is read in device pixels: at ratio 2, logical
    // (3, 4) covers columns 6 to 7 and rows 8 to 9, and this reads the far corner of that block.
    const QColor c = canvas.image().pixelColor(7, 9);
    EXPECT_EQ(rgb(c.red(), c.green(), c.blue()), kRed);
}

// A full paint of each 2-D view on the Qt canvas shows every facet's fill colour at the
// centre of the triangle that the view draws for it, on normal and HiDPI images.
TEST(QtCanvas, PaintedViewsShowEachFacetAtItsPlace) {
    ensureOffscreenGuiApplication();
    for (int ratio : {1, 2}) {
        Puzzle p;
        applyDefaultSettings(p.settings);
        resetPuzzle(p);
        p.game.facets[0][0].colour = 3;  // one facet out of place
        p.game.facets[4][6].colour = 1;
        FakeWindowSystem window;
        // The window reports the canvas's logical size, whatever the ratio.
        window.clientWidth = 400;
        window.clientHeight = 300;
        QtCanvas canvas;
        canvas.resize(400, 300, ratio);
        RecordingCanvas recording;
        ViewDispatch views;
        p.seams.window = &window;
        p.seams.views = &views;
        for (Renderer renderer : {Renderer::FlatNet, Renderer::Isometric}) {
            p.settings.renderer = renderer;
            views.resizeView(p);
            // The same state is painted twice, first into pixels and then into the recording,
            // whose polygons tell where to look and which colour to expect.
            p.seams.dc = &canvas;
            views.paintView(p);
            p.seams.dc = &recording;
            // The recording serves both renderers; without this the second would still hold the
            // first one's polygons and fail the count of 48 (6 faces of 8 facets).
            recording.clear();
            views.paintView(p);
            const auto polygons = recording.ofKind(RecordingCanvas::Kind::Polygon);
            ASSERT_EQ(polygons.size(), 48u);
            for (const auto& polygon : polygons) {
                const Point c = centroid(polygon.points);
                // The centre is well inside the outline, so the fill is read and not the pen. A
                // centre of (100, 50) is looked up at (200, 100) when the ratio is 2.
                const QColor got = canvas.image().pixelColor(c.x * ratio, c.y * ratio);
                EXPECT_EQ(rgb(got.red(), got.green(), got.blue()), polygon.brush.colour)
                    << ratio << " " << rendererNumber(renderer) << " " << c.x << "," << c.y;
            }
            // The last pixel, (799, 599) at ratio 2, shows that the background reaches the far
            // edge of the scaled image.
            const QColor corner = canvas.image().pixelColor(400 * ratio - 1, 300 * ratio - 1);
            EXPECT_EQ(rgb(corner.red(), corner.green(), corner.blue()), p.settings.background);
        }
    }
}
