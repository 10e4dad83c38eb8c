// The flat net: layout, drawing and picking, checked to the pixel.
#include <gtest/gtest.h>

#include <utility>

#include "tests/views/view_fixture.h"
#include "views/flat/flat_view.h"

using Kind = RecordingCanvas::Kind;

namespace {

using FlatFixture = RendererFixture<FlatView, Renderer::FlatNet>;

}  // namespace

// The numbers hang together: the net is 4 cells by 3, so its width is 4 * 98 + 2 = 394 and its
// height 3 * 98 + 2 = 296. The remainder is halved for the margins, (400 - 394) / 2 = 3 and (300 -
// 296) / 2 = 2.
TEST(FlatView, LandscapeLayoutAt400x300) {
    FlatFixture f;
    const flat::ViewGeometry& g = f.view.geometry();
    EXPECT_EQ(f.p.ui.clientWidth, 400);
    EXPECT_EQ(f.p.ui.clientHeight, 300);
    EXPECT_EQ(f.p.ui.portrait, 0);
    EXPECT_EQ(g.d, 98);
    EXPECT_EQ(g.cell, 99);
    EXPECT_EQ(g.c, 95);
    EXPECT_EQ(g.puzzleWidth, 394);
    EXPECT_EQ(g.puzzleHeight, 296);
    EXPECT_EQ(g.ox, 3);
    EXPECT_EQ(g.oy, 2);
    EXPECT_EQ(g.markLength, 11);
    EXPECT_EQ(g.h, 47);
    EXPECT_EQ(g.e, 41);
    // Face 0 stands in column 1, row 0, and a face starts 3 pixels inside its cell: 3 + 99 + 3 =
    // 105 and 2 + 3 = 5. Face 5 is in column 3, row 1, which gives 3 + 297 + 3 = 303 and 2 + 99 +
    // 3 = 104.
    EXPECT_EQ(flat::faceOrigin(g, 0), (Point{105, 5}));
    EXPECT_EQ(flat::faceOrigin(g, 5), (Point{303, 104}));
}

TEST(FlatView, Face0FacetsAt400x300) {
    FlatFixture f;
    f.p.settings.mono = 1;
    // From the face origin (105, 5) the triangle starts at x = 105 + h + 3 = 155 and y = 5 + 1 =
    // 6, and both its legs are e = 41 long, reaching 196 and 47.
    EXPECT_EQ(f.corner(0, 0), (std::vector<Point>{{155, 6}, {196, 6}, {196, 47}}));
    // The letter sits at the mark point (184, 22) less (3, 11).
    auto texts = f.canvas.ofKind(Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].points[0], (Point{181, 11}));
    EXPECT_EQ(texts[0].text, "R");

    EXPECT_EQ(f.inner(0, 0), (std::vector<Point>{{153, 9}, {194, 50}, {153, 50}}));
    texts = f.canvas.ofKind(Kind::Text);
    // Still one letter after a second facet, so the count covers the latest draw alone.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].points[0], (Point{162 - 3, 40 - 11}));
}

TEST(FlatView, BackFaceIsTurnedInLandscape) {
    FlatFixture f;
    f.p.settings.orient = 1;
    // This is the upright corner facet turned by half a turn: each offset from the origin (303,
    // 104) is taken from 92. The upright first corner at offset (50, 1) becomes (42, 91), which is
    // (345, 195).
    EXPECT_EQ(f.corner(5, 0), (std::vector<Point>{{345, 195}, {304, 195}, {304, 154}}));
    // Rotation 0 on the turned face points down from the slot-2 mark point (312, 188).
    const auto marks = segmentsOf(f.canvas);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0], (Segment{{314, 186}, {314, 191}, f.p.settings.pieceBorder}));
    // Its inner facet of quadrant 0 is drawn in the slot of inner quadrant 2.
    const Point o{303, 104};
    // The inner slots are not exact mirror images. Upright offsets (48, 4) and turned (44, 90) add
    // up to 92 across but 94 down, so these points cannot be had by reflecting the upright facet
    // as with the corner above.
    EXPECT_EQ(f.inner(5, 0), (std::vector<Point>{{o.x + 44, o.y + 90}, {o.x + 3, o.y + 49},
                                                 {o.x + 44, o.y + 49}}));
}

// Landscape needs a width greater than the height; 400x400 already counts as portrait. Face 5 then
// moves from the right end of the net to column 1, row 3, and is no longer turned, so its corner
// facet uses the same offsets as face 0.
TEST(FlatView, PortraitAndSquareShowTheBackFaceBelowUpright) {
    for (auto [w, h] : {std::pair{300, 400}, std::pair{400, 400}}) {
        FlatFixture f(w, h);
        const flat::ViewGeometry& g = f.view.geometry();
        EXPECT_EQ(f.p.ui.portrait, 1);
        EXPECT_EQ(flat::faceCell(g, 5).col, 1);
        EXPECT_EQ(flat::faceCell(g, 5).row, 3);
        EXPECT_FALSE(flat::faceTurned(g, 5));
        const Point o = flat::faceOrigin(g, 5);
        EXPECT_EQ(f.corner(5, 0), (std::vector<Point>{{o.x + g.h + 3, o.y + 1},
                                                      {o.x + g.h + 3 + g.e, o.y + 1},
                                                      {o.x + g.h + 3 + g.e, o.y + 1 + g.e}}));
    }
    FlatFixture f(300, 400);
    const flat::ViewGeometry& g = f.view.geometry();
    EXPECT_EQ(g.d, 98);
    EXPECT_EQ(g.puzzleWidth, 296);
    EXPECT_EQ(g.puzzleHeight, 394);
    EXPECT_EQ(g.ox, 2);
    EXPECT_EQ(g.oy, 3);
    // Column 1 and row 3 give 2 + 99 + 3 = 104 and 3 + 297 + 3 = 303.
    EXPECT_EQ(flat::faceOrigin(g, 5), (Point{104, 303}));
}

TEST(FlatView, OrientationMarksPointTheFourWays) {
    FlatFixture f;
    f.p.settings.orient = 1;
    // Face 0 corner facet 0: mark point (184, 22), reference point (186, 18), L/2 = 5.
    const Segment expected[4] = {{{186, 16}, {186, 11}, 0},
                                 {{188, 18}, {193, 18}, 0},
                                 {{186, 20}, {186, 25}, 0},
                                 {{185, 18}, {180, 18}, 0}};
    for (int rotation = 0; rotation < 4; ++rotation) {
        f.p.game.facets[0][0].rotation = rotation;
        f.corner(0, 0);
        const auto marks = segmentsOf(f.canvas);
        ASSERT_EQ(marks.size(), 1u);
        Segment want = expected[rotation];
        // The table holds 0 as colour because the real one comes from the fixture's settings;
        // without this line the comparison would fail on colour.
        want.colour = f.p.settings.pieceBorder;
        EXPECT_EQ(marks[0], want) << rotation;
    }
}

// Half of a mark length of 1 is 0 in integer division, so both ends coincide. The mark must still
// be issued as one line call, not dropped.
TEST(FlatView, ShortMarkIsASinglePixel) {
    FlatFixture f(60, 45);  // d = 13, c = 10, L = 1
    ASSERT_EQ(f.view.geometry().markLength / 2, 0);
    f.p.settings.orient = 1;
    f.corner(0, 0);
    const auto marks = segmentsOf(f.canvas);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].from, marks[0].to);
}

TEST(FlatView, BadRotationWarnsAndDrawsTheRest) {
    FlatFixture f;
    f.p.settings.orient = 1;
    // Rotations run from 0 to 3. With 7 the facet's triangle is still drawn and only the mark is
    // left out, while a single warning names the bad value.
    f.p.game.facets[2][1].rotation = 7;
    EXPECT_EQ(f.corner(2, 1).size(), 3u);
    EXPECT_TRUE(f.canvas.ofKind(Kind::Line).empty());
    ASSERT_EQ(f.window.boxes.size(), 1u);
    EXPECT_EQ(f.window.boxes[0].text, "drawOrientLine: orient 7");
    EXPECT_EQ(f.window.boxes[0].caption, "Warning");
    EXPECT_EQ(f.window.boxes[0].icon, BoxIcon::None);
}

// Segments are compared in drawing order, so reordering the frame's lines breaks this test even if
// the picture looks the same. Focus changes the colour of the lines only; the two labels, which
// stand in empty cells of the net, keep the piece border colour.
TEST(FlatView, FrameAt400x300) {
    FlatFixture f;
    f.p.settings.frameColor = rgb(1, 2, 3);
    f.p.settings.pieceBorder = rgb(4, 5, 6);
    for (bool focused : {true, false}) {
        f.canvas.clear();
        f.view.drawFrame(f.p, focused);
        const Colour c = focused ? f.p.settings.frameColor : f.p.settings.pieceBorder;
        // Grid lines x: 3, 102, 201, 300, 399; y: 2, 101, 200, 299.
        const std::vector<Segment> expected = {
            {{102, 2}, {201, 2}, c},     {{300, 101}, {300, 200}, c}, {{102, 299}, {201, 299}, c},
            {{3, 101}, {3, 200}, c},     {{3, 101}, {399, 101}, c},   {{3, 200}, {399, 200}, c},
            {{102, 2}, {102, 299}, c},   {{201, 2}, {201, 299}, c},   {{399, 101}, {399, 200}, c}};
        EXPECT_EQ(segmentsOf(f.canvas), expected);
        const auto texts = f.canvas.ofKind(Kind::Text);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "Front");
        EXPECT_EQ(texts[0].points[0], (Point{37, 44}));
        EXPECT_EQ(texts[1].text, "Back");
        EXPECT_EQ(texts[1].points[0], (Point{237, 242}));
        for (const auto& t : texts) EXPECT_EQ(t.colour, f.p.settings.pieceBorder);
    }
}

// Against landscape the long lines swap axes: the verticals at x = 101 and 200 now run the full
// height to 399, and the horizontals at 102 and 201 span the three columns. The last segment
// closes the bottom edge of face 5 instead of its right edge.
TEST(FlatView, PortraitFrameClosesBelowTheBackFace) {
    FlatFixture f(300, 400);
    f.view.drawFrame(f.p, true);
    const Colour c = f.p.settings.frameColor;
    // Grid lines x: 2, 101, 200, 299; y: 3, 102, 201, 300, 399.
    const std::vector<Segment> expected = {
        {{101, 3}, {200, 3}, c},   {{299, 102}, {299, 201}, c}, {{101, 300}, {200, 300}, c},
        {{2, 102}, {2, 201}, c},   {{101, 3}, {101, 399}, c},   {{200, 3}, {200, 399}, c},
        {{2, 102}, {299, 102}, c}, {{2, 201}, {299, 201}, c},   {{101, 399}, {200, 399}, c}};
    EXPECT_EQ(segmentsOf(f.canvas), expected);
}

// The order matters because later calls paint over earlier ones: a background fill issued after
// the facets would wipe them out. Brush and pen share the background colour, so the fill leaves no
// visible border.
TEST(FlatView, PaintFillsThenFramesThenDrawsEveryFacet) {
    FlatFixture f;
    f.p.ui.focus = 1;
    f.view.paintView(f.p);
    ASSERT_FALSE(f.canvas.calls.empty());
    const auto& first = f.canvas.calls[0];
    EXPECT_EQ(first.kind, Kind::Rectangle);
    EXPECT_EQ(first.right, 400);
    EXPECT_EQ(first.bottom, 300);
    EXPECT_EQ(first.brush, Brush::solid(f.p.settings.background));
    EXPECT_EQ(first.pen, Pen::solid(f.p.settings.background));
    EXPECT_EQ(segmentsOf(f.canvas)[0].colour, f.p.settings.frameColor);
    const auto polygons = f.canvas.ofKind(Kind::Polygon);
    // Six faces with four corner and four inner facets each make 48 polygons.
    ASSERT_EQ(polygons.size(), 48u);
    // Inner facet 4 of face 0 comes first, then corner facet 0.
    EXPECT_EQ(polygons[0].points[0], (Point{153, 9}));
    EXPECT_EQ(polygons[1].points[0], (Point{155, 6}));
}

TEST(FlatView, OnePixelClientAreaSetsThePixelFirst) {
    FlatFixture f(1, 1);
    f.view.paintView(f.p);
    ASSERT_FALSE(f.canvas.calls.empty());
    EXPECT_EQ(f.canvas.calls[0].kind, Kind::Pixel);
    EXPECT_EQ(f.canvas.calls[0].colour, f.p.settings.background);
    EXPECT_EQ(f.canvas.calls[1].kind, Kind::Rectangle);
    // The cell measure stays at 1 even when the window has no room for a net, so it does not reach
    // zero or go negative.
    EXPECT_EQ(f.view.geometry().d, 1);
}

// Quadrants count clockwise from the top right, so top left is 3. On the turned back face the same
// spot is two further on, (3 + 2) % 4 = 1. Face and quadrant are compared only for hits; in the
// rows that miss they are fillers.
TEST(FlatView, PickingExamplesAt400x300) {
    FlatFixture f;
    struct Case { int x, y; bool hit; int face, quadrant; };
    const Case cases[] = {
        {150, 50, true, 0, 3},    // top-left of face 0
        {320, 120, true, 5, 1},   // top-left of the turned back face
        {50, 50, false, 0, 0},    // empty cell (0, 0)
        {399, 150, false, 0, 0},  // column 4
        {420, 150, false, 0, 0},
        {250, 250, false, 0, 0},  // empty cell (2, 2)
        {1, 150, false, 0, 0},    // left of the net
        {-150, 150, false, 0, 0},
        // The boundary row: one pixel lower in the right half than in the left.
        {160, 151, true, 2, 0}, {160, 152, true, 2, 1}, {140, 150, true, 2, 3},
        {140, 151, true, 2, 2},
    };
    for (const Case& c : cases) {
        int face = -1, quadrant = -1;
        EXPECT_EQ(f.view.selectFacet(f.p, c.x, c.y, face, quadrant), c.hit) << c.x << "," << c.y;
        if (c.hit) {
            EXPECT_EQ(face, c.face) << c.x << "," << c.y;
            EXPECT_EQ(quadrant, c.quadrant) << c.x << "," << c.y;
        }
    }
}

TEST(FlatView, TheMarginAroundTheNetPicksNothing) {
    // Points within a cell's width left of or above the net's origin belong to no cell.
    for (const auto& [w, h] : {std::pair{800, 300}, std::pair{300, 800}, std::pair{400, 300}}) {
        FlatFixture f(w, h);
        const auto& g = f.view.geometry();
        const int middle = g.cell + g.cell / 2;  // inside column or row 1
        // These gaps span the range where integer division misleads: it truncates towards zero, so
        // an offset of -1 or of -(cell - 1) divided by the cell gives 0, the same as a point
        // inside the first column or row. Picking has to reject negative offsets by another test.
        for (int gap : {1, g.cell / 2, g.cell - 1}) {
            int face = -1, quadrant = -1;
            EXPECT_FALSE(f.view.selectFacet(f.p, g.ox - gap, g.oy + middle, face, quadrant))
                << w << "x" << h << " " << gap << " left";
            EXPECT_FALSE(f.view.selectFacet(f.p, g.ox + middle, g.oy - gap, face, quadrant))
                << w << "x" << h << " " << gap << " above";
        }
        int face = -1, quadrant = -1;
        // The net's own first column and row still pick, so the margin ends exactly at the origin.
        // Column 0 holds face 1 and row 0 holds face 0 in both layouts.
        EXPECT_TRUE(f.view.selectFacet(f.p, g.ox, g.oy + middle, face, quadrant)) << w << "x" << h;
        EXPECT_EQ(face, 1);
        EXPECT_TRUE(f.view.selectFacet(f.p, g.ox + middle, g.oy, face, quadrant)) << w << "x" << h;
        EXPECT_EQ(face, 0);
    }
}

TEST(FlatView, ScreenDirectionsTurnOnlyOnTheTurnedFace) {
    FlatFixture f;
    const int in[] = {0, 1, 2, 3, 5, 7, 8, 9, 10, 11};
    // A half turn adds 2 within each group of four: 0 to 3 wrap among themselves and so do 8 to
    // 11, for example 9 becomes 11 and 11 becomes 9. Directions 5 and 7 are not tied to the
    // screen's sides here and pass unchanged.
    const int turned[] = {2, 3, 0, 1, 5, 7, 10, 11, 8, 9};
    for (int i = 0; i < 10; ++i) {
        for (int face = 0; face < 6; ++face) {
            int d = in[i];
            EXPECT_TRUE(f.view.mapScreenDirection(f.p, face, d));
            EXPECT_EQ(d, face == 5 ? turned[i] : in[i]) << face << " " << in[i];
        }
    }
    // Laying the same fixture out again in portrait sets face 5 upright, so the mapping must
    // follow the current layout and leave direction 0 alone.
    f.layout(300, 400);
    int d = 0;
    EXPECT_TRUE(f.view.mapScreenDirection(f.p, 5, d));
    EXPECT_EQ(d, 0);
}
