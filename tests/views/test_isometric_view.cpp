// The isometric views: layout, drawing and picking, checked to the pixel.
#include <gtest/gtest.h>

#include "tests/views/view_fixture.h"
#include "views/facet_colours.h"
#include "views/isometric/isometric_view.h"

using Kind = RecordingCanvas::Kind;
using isometric::FaceVectors;

namespace {

// Adds short access to the face vectors and to picking. The vectors are returned by reference into
// the view's geometry, so a reference describes the layout in force when it is read.
struct IsoFixture : RendererFixture<IsometricView, Renderer::Isometric> {
    using RendererFixture::RendererFixture;
    const FaceVectors& face(int f) const { return view.geometry().faces[static_cast<std::size_t>(f)]; }
    bool pick(int x, int y, int& f, int& q) { return view.selectFacet(p, x, y, f, q); }
};

}  // namespace

// Each top diamond is 2a wide and b high, with h = b / 2. The totals follow as 2 * (2 * 97 + 3) +
// 1 = 395 and 2 * 110 + 4 = 224, and the margins are half of what is left, 2 and 38. The front
// vertex, where three faces meet, is then (2 + 97, 38 + 110) = (99, 148).
TEST(IsometricView, LandscapeLayoutAt400x300) {
    IsoFixture f;
    const isometric::ViewGeometry& g = f.view.geometry();
    EXPECT_EQ(f.p.ui.portrait, 0);
    EXPECT_EQ(g.a, 97);
    EXPECT_EQ(g.b, 110);
    EXPECT_EQ(g.h, 55);
    EXPECT_EQ(g.puzzleWidth, 395);
    EXPECT_EQ(g.puzzleHeight, 224);
    EXPECT_EQ(g.ox, 2);
    EXPECT_EQ(g.oy, 38);
    EXPECT_EQ(g.front, (Point{99, 148}));
    EXPECT_EQ(g.back, (Point{299, 148}));
    EXPECT_EQ(g.sx, 197);
    const FaceVectors& top = f.face(0);
    EXPECT_EQ(top.S[0], (Point{-85, -49}));
    EXPECT_EQ(top.S[1], (Point{85, -49}));
    EXPECT_EQ(top.H[0], (Point{-38, -22}));
    EXPECT_EQ(top.H[1], (Point{38, -22}));
    EXPECT_EQ(top.Q[0], (Point{-19, -11}));
    EXPECT_EQ(top.Q[1], (Point{19, -11}));
    EXPECT_EQ(top.X[0], (Point{-11, -6}));
    EXPECT_EQ(top.X[1], (Point{11, -6}));
    // K[0] lies 7 pixels above the front vertex. Going along both edge vectors from it, (-85, -49)
    // + (85, -49) = (0, -98), leads to K[2] at (99, 43).
    EXPECT_EQ(top.K[0], (Point{99, 141}));
    EXPECT_EQ(top.K[2], (Point{99, 43}));
}

TEST(IsometricView, TopFaceFacetsAt400x300) {
    IsoFixture f;
    f.p.settings.mono = 1;
    f.p.settings.orient = 1;
    // The corner facet starts at K[2] and goes back along the half edges: (99, 43) less H[0] =
    // (-38, -22) is (137, 65), and less H[1] = (38, -22) is (61, 65).
    EXPECT_EQ(f.corner(0, 0), (std::vector<Point>{{99, 43}, {137, 65}, {61, 65}}));
    const auto texts = f.canvas.ofKind(Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].points[0], (Point{94, 49}));  // mark point (99, 57) less (5, 8)
    EXPECT_EQ(texts[0].text, "R");
    EXPECT_EQ(texts[0].colour, contrastingColour(f.p.settings.faceColor[0]));
    const auto marks = segmentsOf(f.canvas);
    ASSERT_EQ(marks.size(), 1u);
    // With mono on the mark takes the background colour, while the letter takes a colour
    // contrasting with the face's own.
    EXPECT_EQ(marks[0], (Segment{{90, 51}, {94, 54}, f.p.settings.background}));

    // The inner facet points the other way, so here the half edges are added: (99, 89) + (-38,
    // -22) = (61, 67).
    EXPECT_EQ(f.inner(0, 0), (std::vector<Point>{{99, 89}, {61, 67}, {137, 67}}));
}

// Portrait exchanges the roles of the two axes: a and b swap, and so do the coordinates of the
// front and back vertices. The facet itself is not at a mirrored place, because the slot of a
// quadrant depends on the layout too.
TEST(IsometricView, PortraitLayoutAt300x400) {
    IsoFixture f(300, 400);
    const isometric::ViewGeometry& g = f.view.geometry();
    EXPECT_EQ(f.p.ui.portrait, 1);
    EXPECT_EQ(g.a, 110);
    EXPECT_EQ(g.b, 97);
    EXPECT_EQ(g.front, (Point{148, 99}));
    EXPECT_EQ(g.back, (Point{148, 299}));
    EXPECT_EQ(f.corner(0, 0), (std::vector<Point>{{200, 8}, {222, 46}, {155, 8}}));
}

TEST(IsometricView, SmallAndSquareWindows) {
    IsoFixture f(45, 30);
    // Both lengths contain a fixed 9 pixels, so 9 and 9 mean that the part which scales with the
    // window has shrunk to nothing. The puzzle is then 2 * (2 * 9 + 3) + 1 = 43 wide and 2 * 9 + 4
    // = 22 high.
    EXPECT_EQ(f.view.geometry().a, 9);
    EXPECT_EQ(f.view.geometry().b, 9);
    EXPECT_EQ(f.view.geometry().puzzleWidth, 43);
    EXPECT_EQ(f.view.geometry().puzzleHeight, 22);
    // A square window is portrait: the back view stands below the front view.
    f.layout(500, 500);
    EXPECT_EQ(f.p.ui.portrait, 1);
    EXPECT_EQ(f.view.geometry().back.x, f.view.geometry().front.x);
    EXPECT_GT(f.view.geometry().back.y, f.view.geometry().front.y);
}

TEST(IsometricView, SizesKeepTheIsometricRatio) {
    struct Case { int w, h, a, b; };
    // Height-limited landscape: n = (H - 15)/2 - 4; b = n + 9; a = trunc(n*s/2) + 9.
    const Case cases[] = {{1000, 200, 85, 97}, {200, 1000, 97, 85}, {60, 50, 12, 12}};
    for (const Case& c : cases) {
        IsoFixture f(c.w, c.h);
        EXPECT_EQ(f.view.geometry().a, c.a) << c.w << "x" << c.h;
        EXPECT_EQ(f.view.geometry().b, c.b) << c.w << "x" << c.h;
    }
}

TEST(IsometricView, FrameAt400x300) {
    IsoFixture f;
    f.p.settings.frameColor = rgb(1, 2, 3);
    f.p.settings.pieceBorder = rgb(4, 5, 6);
    for (bool focused : {true, false}) {
        // Both passes share one canvas; without clearing it the second would also count the first
        // pass's lines, labels and outlines.
        f.canvas.clear();
        f.view.drawFrame(f.p, focused);
        // The separator keeps the frame colour without focus.
        const auto separator = segmentsOf(f.canvas);
        ASSERT_EQ(separator.size(), 1u);
        // The separator stands at ox + sx = 2 + 197 = 199 and crosses the whole window, not just
        // the puzzle's height.
        EXPECT_EQ(separator[0], (Segment{{199, 0}, {199, 300}, f.p.settings.frameColor}));
        const auto texts = f.canvas.ofKind(Kind::Text);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "Front");
        EXPECT_EQ(texts[0].points[0], (Point{5, 4}));
        EXPECT_EQ(texts[1].text, "Back");
        EXPECT_EQ(texts[1].points[0], (Point{357, 279}));
        for (const auto& t : texts) EXPECT_EQ(t.colour, f.p.settings.pieceBorder);
        const auto outlines = f.canvas.ofKind(Kind::Polyline);
        ASSERT_EQ(outlines.size(), 6u);
        for (const auto& o : outlines)
            EXPECT_EQ(o.pen, Pen::solid(focused ? f.p.settings.frameColor : f.p.settings.pieceBorder));
        // The top face runs from the front vertex in steps of a = 97 and h = 55. The polyline
        // stops at the fourth corner without returning to the first, so the edge from (196, 93) to
        // (99, 148) is not part of it.
        EXPECT_EQ(outlines[0].points,
                  (std::vector<Point>{{99, 148}, {2, 93}, {99, 38}, {196, 93}}));
        EXPECT_EQ(outlines[5].points,
                  (std::vector<Point>{{299, 148}, {299, 38}, {396, 93}, {396, 203}}));
    }
}

TEST(IsometricView, PortraitSeparatorIsHorizontal) {
    IsoFixture f(300, 400);
    f.view.drawFrame(f.p, false);
    const auto separator = segmentsOf(f.canvas);
    ASSERT_EQ(separator.size(), 1u);
    // oy = 2, sy = 197, ox = 38, sx = 223.
    EXPECT_EQ(separator[0], (Segment{{0, 199}, {300, 199}, f.p.settings.frameColor}));
    // The back label keeps its distance from the bottom right corner in both layouts, 43 pixels
    // across and 21 up: 300 - 43 = 257 and 400 - 21 = 379.
    EXPECT_EQ(f.canvas.ofKind(Kind::Text)[1].points[0], (Point{257, 379}));
}

// The reference is the full list of recorded calls, with orientation marks on so that they are
// compared as well. Painting must not depend on either setting: all eight combinations have to
// give the identical list.
TEST(IsometricView, ViewSettingAndReverseVideoChangeNothing) {
    IsoFixture f;
    f.p.settings.orient = 1;
    f.view.paintView(f.p);
    const std::string reference = describe(f.canvas);
    for (int view = 0; view < 4; ++view)
        for (int reverse = 0; reverse < 2; ++reverse) {
            f.p.settings.view = view;
            f.p.settings.reverseVideo = reverse;
            f.canvas.clear();
            f.view.paintView(f.p);
            EXPECT_EQ(describe(f.canvas), reference);
        }
}

TEST(IsometricView, PickingExamplesAt400x300) {
    IsoFixture f;
    struct Case { int x, y; bool hit; int face, quadrant; };
    const Case cases[] = {
        {99, 57, true, 0, 0}, {99, 148, true, 2, 3}, {99, 149, true, 2, 3},
        {199, 148, false, 0, 0}, {5, 4, false, 0, 0},
    };
    for (const Case& c : cases) {
        int face = -1, quadrant = -1;
        EXPECT_EQ(f.pick(c.x, c.y, face, quadrant), c.hit) << c.x << "," << c.y;
        if (c.hit) {
            EXPECT_EQ(face, c.face) << c.x << "," << c.y;
            EXPECT_EQ(quadrant, c.quadrant) << c.x << "," << c.y;
        }
    }
}

TEST(IsometricView, ScreenDirectionsTurnBackOnTurnedFaces) {
    // A row exists only for a face whose directions change in that layout. Faces without one leave
    // the pointer null and must return the direction as given. On most listed faces the straight
    // group 0 to 3 and the diagonal group 8 to 11 change places: on face 0 in landscape 0 becomes
    // 8, but 8 becomes 1, not 0.
    struct Row { bool portrait; int face; int out[10]; };
    const int in[10] = {0, 1, 2, 3, 5, 7, 8, 9, 10, 11};
    const Row rows[] = {
        {false, 0, {8, 9, 10, 11, 5, 7, 1, 2, 3, 0}},
        {false, 4, {9, 10, 11, 8, 5, 7, 2, 3, 0, 1}},
        {false, 5, {2, 3, 0, 1, 5, 7, 10, 11, 8, 9}},
        {true, 1, {11, 8, 9, 10, 5, 7, 0, 1, 2, 3}},
        {true, 3, {10, 11, 8, 9, 5, 7, 3, 0, 1, 2}},
    };
    for (bool portrait : {false, true}) {
        IsoFixture f(portrait ? 300 : 400, portrait ? 400 : 300);
        for (int face = 0; face < 6; ++face) {
            const Row* row = nullptr;
            for (const Row& r : rows)
                if (r.portrait == portrait && r.face == face) row = &r;
            for (int i = 0; i < 10; ++i) {
                int d = in[i];
                EXPECT_TRUE(f.view.mapScreenDirection(f.p, face, d));
                EXPECT_EQ(d, row ? row->out[i] : in[i]) << portrait << " " << face << " " << in[i];
            }
            // 4 and 6 are gaps between the accepted directions, and -1 and 12 lie just beyond both
            // ends, so a plain range check would let 4 and 6 through.
            for (int refused : {4, 6, -1, 12}) {
                int d = refused;
                EXPECT_FALSE(f.view.mapScreenDirection(f.p, face, d));
            }
        }
    }
}

TEST(IsometricView, TableRoutinesWarnAboutBadFaces) {
    IsoFixture f;
    EXPECT_FALSE(isometric::diamondOffset3D(f.view.geometry(), 6, &f.window));
    EXPECT_FALSE(isometric::mapTo3D(-1, 0, &f.window));
    EXPECT_FALSE(isometric::mapFrom3D(7, 0, &f.window));
    // Drawing reaches the slot table before the canvas, so a bad face ends in the table's warning,
    // the last of the four expected, with nothing drawn.
    f.view.drawCornerFacet(f.p, 9, 0, false);
    EXPECT_TRUE(f.canvas.calls.empty());
    const std::vector<std::string> texts = {"diamondOffset3D: face 6", "mapTo3D: face -1",
                                            "mapFrom3D: face 7", "mapTo3D: face 9"};
    ASSERT_EQ(f.window.boxes.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(f.window.boxes[i].text, texts[i]);
        EXPECT_EQ(f.window.boxes[i].caption, "Warning");
    }
}

TEST(IsometricView, SlotTablesAreInverse) {
    for (int face = 0; face < 6; ++face)
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(*isometric::mapFrom3D(face, *isometric::mapTo3D(face, q, nullptr), nullptr), q);
    // The round trip alone would also pass if both tables left the quadrant unchanged. These two
    // fixed values rule that out and pin the actual slots.
    EXPECT_EQ(*isometric::mapTo3D(2, 3, nullptr), 0);
    EXPECT_EQ(*isometric::mapTo3D(3, 0, nullptr), 3);
}
