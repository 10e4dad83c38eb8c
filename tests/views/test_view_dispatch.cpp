// Dispatch of the view operations on the puzzle's renderer, and the drawing steps the 2-D views share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/puzzle_view.h"
#include "tests/views/view_fixture.h"
#include "views/canvas_drawing.h"
#include "views/facet_colours.h"
#include "views/view_dispatch.h"

using Kind = RecordingCanvas::Kind;

namespace {

// Logs each operation it receives; picks face 4, quadrant 2 and turns directions by one.
class LoggingView final : public PuzzleView {
public:
    // The entries keep call order and repeats, so comparing the whole vector also catches an
    // operation that arrives twice, late or not at all.
    std::vector<std::string> log;
    void resizeView(Puzzle&) override { log.push_back("resize"); }
    void paintView(Puzzle&) override { log.push_back("paint"); }
    void drawFrame(Puzzle&, bool) override { log.push_back("frame"); }
    void drawCornerFacet(Puzzle&, int, int, bool) override { log.push_back("corner"); }
    void drawInnerFacet(Puzzle&, int, int) override { log.push_back("inner"); }
    void drawAllFacets(Puzzle&) override { log.push_back("all"); }
    // The coordinates are ignored and the pick always succeeds, so this view works without any
    // layout. An untouched face or quadrant of -1 would mean that the call never got here.
    bool selectFacet(Puzzle&, int, int, int& face, int& quadrant) override {
        log.push_back("select");
        face = 4;
        quadrant = 2;
        return true;
    }
    // Adds to the caller's value instead of setting it, so a direction that comes back unchanged
    // shows that this view was not asked.
    bool mapScreenDirection(Puzzle&, int, int& direction) override {
        log.push_back("map");
        ++direction;
        return true;
    }
    void animateTurn(Puzzle&, int, int, Direction, Control, MoveMode) override { log.push_back("animate"); }
    void coloursChanged(Puzzle&) override { log.push_back("colours"); }
};

// Sends one call of each kind through viewsOf(p), in the order that the expected log lists them.
// coloursChanged is left out on purpose: it reaches renderers that are not shown, so it would put
// an entry in a log that the first test expects to stay empty.
void callEveryOperation(Puzzle& p) {
    int face = -1, quadrant = -1, direction = 0;
    // The resize comes first because a 2-D view draws and picks from the layout it makes for the
    // client size.
    viewsOf(p).resizeView(p);
    viewsOf(p).paintView(p);
    viewsOf(p).drawFrame(p, true);
    viewsOf(p).drawCornerFacet(p, 0, 0, true);
    viewsOf(p).drawInnerFacet(p, 0, 0);
    viewsOf(p).drawAllFacets(p);
    viewsOf(p).selectFacet(p, 10, 10, face, quadrant);
    viewsOf(p).mapScreenDirection(p, 0, direction);
    viewsOf(p).animateTurn(p, 0, 0, kUp, kPlainMove, kAnimated);
}

}  // namespace

// Runs the same calls twice with only settings.renderer changed in between. The logging view
// stands for one side and the recording canvas for the other, so each half checks both that the
// chosen renderer was called and that the other stayed silent.
TEST(ViewDispatch, EachCallGoesToTheRendererOfTheCurrentDim) {
    ViewFixture f;
    ViewDispatch dispatch;
    LoggingView gl;
    // The dispatch gets the address of a local object, so it must not delete a renderer registered
    // this way.
    dispatch.setRenderer(Renderer::SolidModel, &gl);
    f.p.seams.views = &dispatch;

    f.p.settings.renderer = Renderer::SolidModel;
    callEveryOperation(f.p);
    EXPECT_EQ(gl.log, (std::vector<std::string>{"resize", "paint", "frame", "corner", "inner",
                                                 "all", "select", "map", "animate"}));
    EXPECT_TRUE(f.canvas.calls.empty());

    // Without this clear, the entries of the first half would still be there and the emptiness
    // check below would fail.
    gl.log.clear();
    f.p.settings.renderer = Renderer::FlatNet;
    callEveryOperation(f.p);
    EXPECT_TRUE(gl.log.empty());
    EXPECT_FALSE(f.canvas.calls.empty());
    // Asking twice must give the same object. A renderer made afresh for each request would lose
    // the layout that an earlier resizeView gave it.
    EXPECT_EQ(dispatch.renderer(Renderer::FlatNet), dispatch.renderer(Renderer::FlatNet));
    EXPECT_NE(dispatch.renderer(Renderer::FlatNet), dispatch.renderer(Renderer::Isometric));
}

// Unlike the drawing calls, a colour change is broadcast. FlatNet is the renderer shown and
// SolidModel is not, yet each log must hold exactly one entry, so the shown one must not be told
// twice either.
TEST(ViewDispatch, ChangedColoursReachEveryRendererShownOrNot) {
    ViewFixture f;
    ViewDispatch dispatch;
    LoggingView flat, gl;
    // Registering a view for FlatNet replaces the one the dispatch otherwise uses, which lets the
    // test log calls for a 2-D renderer too.
    dispatch.setRenderer(Renderer::FlatNet, &flat);
    dispatch.setRenderer(Renderer::SolidModel, &gl);
    f.p.seams.views = &dispatch;
    f.p.settings.renderer = Renderer::FlatNet;
    viewsOf(f.p).coloursChanged(f.p);
    EXPECT_EQ(flat.log, std::vector<std::string>{"colours"});
    EXPECT_EQ(gl.log, std::vector<std::string>{"colours"});
}

TEST(ViewDispatch, OtherDimsDrawAndPickNothing) {
    ViewFixture f;
    ViewDispatch dispatch;
    f.p.seams.views = &dispatch;
    // Nothing is cleared between the numbers, so the two checks after the loop cover all five
    // rounds at once.
    for (int number : {0, 1, 4, 5, -2}) {  // 4 has no renderer until one is registered
        f.p.settings.renderer = rendererFromNumber(number);
        callEveryOperation(f.p);
        int face = -1, quadrant = -1, direction = 3;
        EXPECT_FALSE(viewsOf(f.p).selectFacet(f.p, 200, 150, face, quadrant));
        EXPECT_FALSE(viewsOf(f.p).mapScreenDirection(f.p, 0, direction));
        // A failed mapping must leave the caller's direction as it was; 3 in, 3 out.
        EXPECT_EQ(direction, 3);
    }
    EXPECT_TRUE(f.canvas.calls.empty());
    EXPECT_TRUE(f.window.boxes.empty());
}

// segmentsOf keeps only a pixel followed by a line that ends on it in the same colour, which is
// the pair drawSegment makes. The frame must therefore be drawn through such pairs, and front()
// needs at least one of them.
TEST(ViewDispatch, FocusChangesRedrawTheFrameInTheMatchingColour) {
    ViewFixture f;
    ViewDispatch dispatch;
    f.p.seams.views = &dispatch;
    f.p.settings.renderer = Renderer::FlatNet;
    viewsOf(f.p).resizeView(f.p);
    focusIn(f.p);
    EXPECT_EQ(f.p.ui.focus, 1);
    EXPECT_EQ(segmentsOf(f.canvas).front().colour, f.p.settings.frameColor);
    // Needed because front() reads the oldest segment: without the clear it would still return the
    // focused frame's colour after focusOut.
    f.canvas.clear();
    focusOut(f.p);
    EXPECT_EQ(f.p.ui.focus, 0);
    EXPECT_EQ(segmentsOf(f.canvas).front().colour, f.p.settings.pieceBorder);
}

TEST(ViewDispatch, ResizeFollowsTheRendererSwitch) {
    ViewFixture f;
    ViewDispatch dispatch;
    f.p.seams.views = &dispatch;
    f.setClientSize(640, 480);
    f.p.settings.renderer = Renderer::Isometric;
    viewsOf(f.p).resizeView(f.p);
    int face = -1, quadrant = -1;
    // The isometric front centre of a 640x480 window lies on face 2.
    ASSERT_TRUE(viewsOf(f.p).selectFacet(f.p, 160, 240, face, quadrant));
    EXPECT_EQ(face, 2);
    f.p.settings.renderer = Renderer::FlatNet;
    // The switch alone is not enough: the flat view needs its own resize before it can pick. The
    // middle of the 640x480 window, (320, 240), then lies on face 2 of the net, while the
    // isometric view was asked at (160, 240).
    viewsOf(f.p).resizeView(f.p);
    ASSERT_TRUE(viewsOf(f.p).selectFacet(f.p, 320, 240, face, quadrant));
    EXPECT_EQ(face, 2);
    EXPECT_FALSE(viewsOf(f.p).selectFacet(f.p, 60, 60, face, quadrant));  // empty corner cell of the net
}

// The same three number pairs are drawn as offsets and as pixels. As offsets, the last pair (0, 5)
// lands on (15, 15); as pixels it stays (0, 5).
TEST(CanvasDrawing, RelativePointsAddUp) {
    RecordingCanvas canvas;
    const Point relative[3] = {{10, 10}, {5, 0}, {0, 5}};
    fillPolygon(canvas, rgb(1, 1, 1), rgb(2, 2, 2), relative, 3, false);
    drawPolyline(canvas, rgb(3, 3, 3), relative, 3, false);
    const Point absolute[3] = {{10, 10}, {5, 0}, {0, 5}};
    fillPolygon(canvas, rgb(1, 1, 1), rgb(2, 2, 2), absolute, 3, true);
    ASSERT_EQ(canvas.calls.size(), 3u);
    EXPECT_EQ(canvas.calls[0].points, (std::vector<Point>{{10, 10}, {15, 10}, {15, 15}}));
    EXPECT_EQ(canvas.calls[0].brush, Brush::solid(rgb(1, 1, 1)));
    EXPECT_EQ(canvas.calls[0].pen, Pen::solid(rgb(2, 2, 2)));
    EXPECT_EQ(canvas.calls[1].kind, Kind::Polyline);
    EXPECT_EQ(canvas.calls[1].points, (std::vector<Point>{{10, 10}, {15, 10}, {15, 15}}));
    EXPECT_EQ(canvas.calls[1].pen, Pen::solid(rgb(3, 3, 3)));
    EXPECT_EQ(canvas.calls[2].points, (std::vector<Point>{{10, 10}, {5, 0}, {0, 5}}));
}

// The order matters beyond this test: segmentsOf in the fixture recognises a segment only when the
// pixel comes directly before its line.
TEST(CanvasDrawing, SegmentSetsTheFarPixelThenDrawsTheLine) {
    RecordingCanvas canvas;
    drawSegment(canvas, rgb(9, 8, 7), {1, 2}, {1, 9});
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].kind, Kind::Pixel);
    EXPECT_EQ(canvas.calls[0].points[0], (Point{1, 9}));
    EXPECT_EQ(canvas.calls[1].kind, Kind::Line);
    EXPECT_EQ(canvas.calls[1].points, (std::vector<Point>{{1, 2}, {1, 9}}));
}

TEST(FacetColours, PlainHighlightedAndMono) {
    Puzzle p;
    applyDefaultSettings(p.settings);
    const Colour own = p.settings.faceColor[3];
    struct Case { int mono; bool highlight; Colour fill, border, letter, mark; };
    // The four rows are the combinations of mono and highlight. Highlighting moves the facet's own
    // colour from the fill to the border, and the fill becomes the piece border colour, or the
    // background in mono.
    const Case cases[] = {
        {0, false, own, p.settings.pieceBorder, contrastingColour(own), p.settings.pieceBorder},
        {1, false, own, p.settings.pieceBorder, contrastingColour(own), p.settings.background},
        {0, true, p.settings.pieceBorder, own, p.settings.pieceBorder, own},
        {1, true, p.settings.background, own, p.settings.pieceBorder, p.settings.pieceBorder},
    };
    for (const Case& c : cases) {
        p.settings.mono = c.mono;
        const FacetColours got = facetColours(p, 3, c.highlight);
        EXPECT_EQ(got.fill, c.fill) << c.mono << c.highlight;
        EXPECT_EQ(got.border, c.border) << c.mono << c.highlight;
        EXPECT_EQ(got.mark, c.mark) << c.mono << c.highlight;
        // The letter is compared in mono only, since a highlighted facet in colour mode shows none
        // and its letter colour has no meaning.
        if (c.mono) {
            EXPECT_EQ(got.letter, c.letter) << c.highlight;
        }
    }
    EXPECT_EQ(frameColour(p, true), p.settings.frameColor);
    EXPECT_EQ(frameColour(p, false), p.settings.pieceBorder);
}

// Pure red is the close case: its luminance is 0.2126, which gives a ratio of about 5.25 against
// black and 4.0 against white, so black wins. Pure blue has 0.0722, about 2.4 against 8.6, so it
// takes white.
TEST(FacetColours, LettersAreBlackOnLightFillsAndWhiteOnDarkOnes) {
    struct Case { Colour fill, letter; };
    const Case cases[] = {
        {rgb(255, 255, 255), rgb(0, 0, 0)}, {rgb(255, 255, 0), rgb(0, 0, 0)},
        {rgb(255, 165, 0), rgb(0, 0, 0)},   {rgb(0, 255, 0), rgb(0, 0, 0)},
        {rgb(255, 0, 0), rgb(0, 0, 0)},     {rgb(0, 0, 255), rgb(255, 255, 255)},
        {rgb(128, 0, 0), rgb(255, 255, 255)}, {rgb(64, 64, 64), rgb(255, 255, 255)},
        {rgb(0, 0, 0), rgb(255, 255, 255)}, {rgb(174, 178, 195), rgb(0, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(contrastingColour(c.fill), c.letter) << std::hex << c.fill;
}

TEST(FacetColours, HighlightedMonoFacetShowsItsLetterInTheBorderColour) {
    ViewFixture f;
    ViewDispatch dispatch;
    f.p.seams.views = &dispatch;
    f.p.settings.mono = 1;
    for (Renderer renderer : {Renderer::FlatNet, Renderer::Isometric}) {
        f.p.settings.renderer = renderer;
        viewsOf(f.p).resizeView(f.p);
        f.canvas.clear();
        viewsOf(f.p).drawCornerFacet(f.p, 1, 2, true);
        // at(0) throws when nothing was recorded, so a facet that was not drawn fails the test
        // instead of reading past the end of the vector.
        const auto polygon = f.canvas.ofKind(Kind::Polygon).at(0);
        EXPECT_EQ(polygon.brush, Brush::solid(f.p.settings.background));
        EXPECT_EQ(polygon.pen, Pen::solid(f.p.settings.faceColor[1]));
        const auto text = f.canvas.ofKind(Kind::Text).at(0);
        EXPECT_EQ(text.text, "Y");
        EXPECT_EQ(text.colour, f.p.settings.pieceBorder);
        // In colour mode the highlighted facet has no letter.
        f.p.settings.mono = 0;
        f.canvas.clear();
        viewsOf(f.p).drawCornerFacet(f.p, 1, 2, true);
        EXPECT_TRUE(f.canvas.ofKind(Kind::Text).empty());
        EXPECT_EQ(f.canvas.ofKind(Kind::Polygon).at(0).brush, Brush::solid(f.p.settings.pieceBorder));
        // Puts mono back for the next renderer; otherwise its first half would run in colour mode
        // and find no letter.
        f.p.settings.mono = 1;
    }
}

// The colours 6 and -1 lie just outside the valid range of 0 to 5, one on each side. Position 0 is
// the corner facet of quadrant 0 and position 4 the inner one, so both drawing methods are tried.
// Mono is on so that a stray letter would be caught as well as a stray polygon.
TEST(FacetColours, FacetsOfAColourTheGameCannotHaveAreNotDrawn) {
    ViewFixture f;
    ViewDispatch dispatch;
    f.p.seams.views = &dispatch;
    f.p.settings.mono = 1;
    f.p.game.facets[0][0].colour = 6;
    f.p.game.facets[0][4].colour = -1;
    for (Renderer renderer : {Renderer::FlatNet, Renderer::Isometric}) {
        f.p.settings.renderer = renderer;
        viewsOf(f.p).resizeView(f.p);
        f.canvas.clear();
        viewsOf(f.p).drawCornerFacet(f.p, 0, 0, false);
        viewsOf(f.p).drawInnerFacet(f.p, 0, 0);
        EXPECT_TRUE(f.canvas.calls.empty());
    }
}
