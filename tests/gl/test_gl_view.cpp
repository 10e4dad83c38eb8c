// Frames of the GL renderer read back from a real surface: context set-up, aspect scale,
// faces in sight, colours, highlight, orientation marks and picking.
#include <cmath>
#include <set>

#include "shell/store/configuration.h"
#include "tests/gl/gl_fixture.h"

namespace {

// Pixel bounds with both ends included. It starts inverted, so a frame with nothing drawn leaves
// right at -1, below left.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// Bounding box of the pixels that differ from the background pixel at (0, 0).
Box drawnBox(const Frame& frame) {
    const Pixel bg = frame.at(0, 0);
    Box box;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const Pixel px = frame.at(x, y);
            if (px.r == bg.r && px.g == bg.g && px.b == bg.b) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// Tells faces apart by colour alone, so it works as long as the facets keep the colour of their
// own face. It samples one pixel in three each way; a patch narrower than that can be missed.
std::set<int> facesSeen(const Frame& frame) {
    std::set<int> faces;
    for (int y = 0; y < frame.height; y += 3)
        for (int x = 0; x < frame.width; x += 3) {
            const int face = faceOfPixel(frame.at(x, y));
            if (face >= 0) faces.insert(face);
        }
    return faces;
}

}  // namespace


TEST_F(GlViewFixture, FirstPaintCreatesTheContextWithoutWarnings) {
    open(400, 300);
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(p.ui.clientWidth, 400);
    EXPECT_EQ(p.ui.clientHeight, 300);
    EXPECT_EQ(glView->turnState().face, GlTurnState::kRest);
    EXPECT_EQ(glView->turnFrames(), 10);
    // GL returns x, y, width and height, so the size is in entries 2 and 3.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 400);
    EXPECT_EQ(viewport[3], 300);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 24);
    // A second paint only draws.
    p.settings.delay = 0;
    glView->paintView(p);
    // Delay 0 would give one frame if the count were worked out again; 10 shows that it was fixed
    // when the context was made.
    EXPECT_EQ(glView->turnFrames(), 10);
}

TEST_F(GlViewFixture, ColoursAreFixedWhenTheContextIsCreated) {
    p.settings.delay = 25;
    open(200, 200);
    EXPECT_EQ(glView->turnFrames(), 10);
    const GlColour before = glView->colours()[2];
    p.settings.faceColor[2] = rgb(1, 1, 1);
    p.settings.mono = 1;
    // A plain repaint keeps the old table although a face colour and mono have both changed.
    // Taking new colours needs coloursChanged, as the next test does.
    glView->paintView(p);
    EXPECT_EQ(glView->colours()[2], before);
}

TEST_F(GlViewFixture, ColoursChangedTakesTheNewColoursAndBackground) {
    open(200, 200);
    p.settings.faceColor[2] = rgb(1, 1, 1);
    p.settings.mono = 1;
    // Must refresh two things: the colour table, read back directly, and the clear colour, seen in
    // the next frame's corner pixel.
    glView->coloursChanged(p);
    EXPECT_EQ(glView->colours()[2], glColourOf(rgb(1, 1, 1), true));
    const Pixel bg = draw().at(1, 1);
    // 0.70067 * 255 = 178.67, which rounds to 179.
    EXPECT_EQ(bg.r, 179);  // the background's grey, as when mono is set at the start
    EXPECT_EQ(bg.g, 179);
    EXPECT_EQ(bg.b, 179);
}

TEST_F(GlViewFixture, AspectScaleKeepsTheCubeSquare) {
    // The front view (no rotation) shows the cube's front square; its outermost point is
    // the chamfered corner at x = 1, z = 0.98, scaled by 1.1 times the shorter side's share.
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{400, 300}, Size{300, 400}, Size{400, 400}}) {
        // View 9 is outside 0 to 3, so the cube is drawn unrotated and its front outline is a
        // plain square.
        open(size.w, size.h, 9);
        const Frame frame = draw();
        const Box box = drawnBox(frame);
        // The perspective divides by the distance from eye to corner, 10 - 1.1 * 0.98 = 8.922.
        // That gives 5.5 / 8.922 = 0.6165 of half the shorter side: about 92.5 pixels for 400x300
        // and 123.3 for 400x400.
        const double half = 5 * 1.1 / (10 - 1.1 * 0.98) * std::min(size.w, size.h) / 2;
        // Both box edges are drawn pixels, hence the + 1 for the width. The tolerance leaves room
        // for rasterising at the edges.
        EXPECT_NEAR((box.right - box.left + 1) / 2.0, half, 1.5) << size.w << "x" << size.h;
        EXPECT_NEAR((box.bottom - box.top + 1) / 2.0, half, 1.5) << size.w << "x" << size.h;
        EXPECT_NEAR((box.left + box.right + 1) / 2.0, size.w / 2.0, 1.0);
        EXPECT_NEAR((box.top + box.bottom + 1) / 2.0, size.h / 2.0, 1.0);
    }
}

TEST_F(GlViewFixture, EachViewShowsItsThreeFaces) {
    open(300, 300);
    // Views 0 and 1 share one set of faces and views 2 and 3 the other; view 7 stands for values
    // outside the four and shows the front face alone.
    const std::set<int> expected[5] = {{0, 1, 2}, {0, 1, 2}, {3, 4, 5}, {3, 4, 5}, {2}};
    const int views[5] = {0, 1, 2, 3, 7};
    for (int i = 0; i < 5; ++i) {
        // The view is read anew at each draw, so changing the setting is enough and the window
        // isn't reopened.
        p.settings.view = views[i];
        EXPECT_EQ(facesSeen(draw()), expected[i]) << "view " << views[i];
    }
}

TEST_F(GlViewFixture, BackgroundIsTheClearColour) {
    open(200, 200);
    const Pixel bg = draw().at(1, 1);
    EXPECT_EQ(bg.r, 174);
    EXPECT_EQ(bg.g, 178);
    EXPECT_EQ(bg.b, 195);
}

TEST_F(GlViewFixture, MonoDrawsEverythingInGrey) {
    p.settings.mono = 1;
    open(300, 300);
    const Frame frame = draw();
    const Pixel bg = frame.at(1, 1);
    EXPECT_EQ(bg.r, 179);  // 0.70067 of 255
    EXPECT_EQ(bg.g, 179);
    EXPECT_EQ(bg.b, 179);
    for (int y = 0; y < frame.height; y += 2)
        for (int x = 0; x < frame.width; x += 2) {
            const Pixel px = frame.at(x, y);
            // A difference of 1 between channels is allowed for rounding. The assertion ends the
            // test at the first coloured pixel instead of reporting thousands.
            ASSERT_LE(std::max({px.r, px.g, px.b}) - std::min({px.r, px.g, px.b}), 1) << x << "," << y;
        }
}

TEST_F(GlViewFixture, FacetsShowTheirColours) {
    // Gives one corner and one inner facet of the front face foreign colours. Their neighbour and
    // a facet on another face are checked too, so a colour written to the wrong place shows up.
    p.game.facets[2][0].colour = 4;
    p.game.facets[2][6].colour = 0;
    open(300, 300);
    const Frame frame = draw();
    EXPECT_EQ(faceOfPixel(pixelAt(frame, facetCentre(2, 0))), 4);
    EXPECT_EQ(faceOfPixel(pixelAt(frame, facetCentre(2, 6))), 0);
    EXPECT_EQ(faceOfPixel(pixelAt(frame, facetCentre(2, 1))), 2);
    EXPECT_EQ(faceOfPixel(pixelAt(frame, facetCentre(0, 5))), 0);
}

TEST_F(GlViewFixture, HighlightCoversThePressedCornerFacetOnly) {
    open(300, 300);
    // The same point is read before and after the press, so the change from 2 to -1 can come only
    // from the highlight, whose colour matches no face.
    const gl_model::Vec3 pressed = facetCentre(2, 0, 1.012f);
    EXPECT_EQ(faceOfPixel(pixelAt(draw(), pressed)), 2);
    p.ui.currentFace = 2;
    p.ui.currentPosition = 0;
    Frame frame = draw();
    EXPECT_EQ(faceOfPixel(pixelAt(frame, pressed)), -1);
    EXPECT_EQ(faceOfPixel(pixelAt(frame, facetCentre(2, 1))), 2);
    EXPECT_EQ(faceOfPixel(pixelAt(frame, facetCentre(2, 4))), 2);
    // Positions 4 and 5 are inner facets and -1 means none; with these the whole face must show
    // its plain colour.
    for (int position : {4, 5, -1}) {
        p.ui.currentPosition = position;
        frame = draw();
        for (int q = 0; q < 8; ++q)
            EXPECT_EQ(faceOfPixel(pixelAt(frame, facetCentre(2, q))), 2) << position << " " << q;
    }
}

TEST_F(GlViewFixture, OrientationMarksPointWithTheFacetsRotation) {
    open(400, 400);
    // Along the mark, 0.13 from the anchor, for rotation 0 (up) and 1 (right).
    const gl_model::Vec3 anchor = gl_model::kMarkAnchors[2][0];
    // Both probe points lie on the facet itself: they show the face colour without a mark and -1
    // when the mark covers them. Checking the two together proves that the mark turned, not just
    // that one exists.
    const gl_model::Vec3 up = anchor + gl_model::Vec3{0, 0.13f, 0};
    const gl_model::Vec3 right = anchor + gl_model::Vec3{0.13f, 0, 0};
    EXPECT_EQ(faceOfPixel(pixelAt(draw(), up)), 2);  // orient off: no marks
    p.settings.orient = 1;
    Frame frame = draw();
    EXPECT_EQ(faceOfPixel(pixelAt(frame, up)), -1);
    EXPECT_EQ(faceOfPixel(pixelAt(frame, right)), 2);
    // One rotation step moves the mark a quarter turn clockwise, from up to right.
    p.game.facets[2][0].rotation = 1;
    frame = draw();
    EXPECT_EQ(faceOfPixel(pixelAt(frame, up)), 2);
    EXPECT_EQ(faceOfPixel(pixelAt(frame, right)), -1);
    // Every facet in sight carries its mark, drawn 0.13 up its own face.
    p.game.facets[2][0].rotation = 0;
    frame = draw();
    for (int face : {0, 1, 2})
        for (int position = 0; position < 8; ++position) {
            // Uses the up direction of each face's own frame, because up in space would be wrong
            // for a face such as the top one.
            const gl_model::Vec3 mark = gl_model::kMarkAnchors[face][position] +
                                        0.13f * gl_model::kFaceFrames[face].up;
            EXPECT_EQ(faceOfPixel(pixelAt(frame, mark)), -1) << face << " " << position;
        }
    EXPECT_TRUE(window.boxes.empty());
}

TEST_F(GlViewFixture, RightFaceMarkOfRotationOnePointsToMinusZ) {
    p.settings.orient = 1;
    p.game.facets[3][4].rotation = 1;
    open(400, 400, 2);
    // Seen from outside, with y up, the right-hand direction on the right face is -z. A mark
    // turned by one step must point there and leave the upward point uncovered.
    const gl_model::Vec3 anchor = gl_model::kMarkAnchors[3][4];
    const Frame frame = draw();
    EXPECT_EQ(faceOfPixel(pixelAt(frame, anchor + gl_model::Vec3{0, 0, -0.13f})), -1);
    EXPECT_EQ(faceOfPixel(pixelAt(frame, anchor + gl_model::Vec3{0, 0.13f, 0})), 3);
}

TEST_F(GlViewFixture, BadRotationWarnsOncePerFrameAndDrawsNoMark) {
    p.settings.orient = 1;
    open(300, 300);
    // Drops anything reported while opening, so the counts below belong to the draws of this test.
    window.boxes.clear();
    // Valid rotations are 0 to 3, so 4 is the first value out of range.
    p.game.facets[2][0].rotation = 4;
    const Frame frame = draw();
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "draw_orient_line: face 2, rotation 4");
    EXPECT_EQ(window.boxes[0].caption, "Warning");
    const gl_model::Vec3 anchor = gl_model::kMarkAnchors[2][0];
    EXPECT_EQ(faceOfPixel(pixelAt(frame, anchor + gl_model::Vec3{0, 0.13f, 0})), 2);
    // The warning isn't remembered between frames: a second draw with the same bad facet adds a
    // second box.
    draw();
    EXPECT_EQ(window.boxes.size(), 2u);
}

TEST_F(GlViewFixture, PicksTheCentreOfEveryVisibleFacet) {
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{400, 400}, Size{500, 300}, Size{300, 500}}) {
        open(size.w, size.h);
        for (int view = 0; view < 4; ++view) {
            p.settings.view = view;
            // Draws the scene after the view changes, so that the projected points and the picks
            // below refer to the same picture.
            glView->drawScene(p);
            // Views 0 and 1 show faces 0 to 2, views 2 and 3 show faces 3 to 5.
            const int first = view < 2 ? 0 : 3;
            for (int face = first; face < first + 3; ++face)
                for (int position = 0; position < 8; ++position) {
                    const auto xy = project(facetCentre(face, position));
                    // 9 is neither a valid result nor the -1 of a miss, so an output left
                    // unwritten can't pass.
                    int pickedFace = 9, quadrant = 9;
                    ASSERT_TRUE(glView->selectFacet(p, static_cast<int>(xy[0]), static_cast<int>(xy[1]),
                                                    pickedFace, quadrant))
                        << size.w << "x" << size.h << " view " << view << " " << face << "." << position;
                    EXPECT_EQ(pickedFace, face) << size.w << "x" << size.h << " view " << view << " " << position;
                    // Picking reports a quadrant, not a position: inner facets 4 to 7 fold onto
                    // corners 0 to 3, so position 6 gives 2.
                    EXPECT_EQ(quadrant, position % 4) << size.w << "x" << size.h << " view " << view << " " << face;
                }
        }
    }
}

// The windows are twice as wide as high and the reverse. An aspect scale left in, or undone on the
// wrong axis, would shift these points over an edge onto a neighbouring face.
TEST_F(GlViewFixture, PicksPointsCloseToTheFaceEdges) {
    // Near the edges the face choice depends on undoing the aspect scale and the view.
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{400, 400}, Size{600, 300}, Size{300, 600}}) {
        open(size.w, size.h);
        for (int view = 0; view < 4; ++view) {
            p.settings.view = view;
            glView->drawScene(p);
            const int first = view < 2 ? 0 : 3;
            for (int face = first; face < first + 3; ++face)
                for (int q = 0; q < 4; ++q) {
                    const auto s = gl_model::kQuadrantSigns[q];
                    // Offsets from the face centre, where 1 is the edge: near one side, near the
                    // other, and near the corner. The quadrant's signs mirror them into each
                    // quarter.
                    for (const auto& [a, b] : {std::pair{0.9f, 0.5f}, std::pair{0.5f, 0.9f}, std::pair{0.85f, 0.85f}}) {
                        const auto xy = project(onFace(face, s.a * a, s.b * b));
                        int pickedFace = 9, quadrant = 9;
                        // Rounds to the nearest pixel, since this close to an edge a whole pixel
                        // of error matters more than at a facet's centre.
                        glView->selectFacet(p, static_cast<int>(std::lround(xy[0])),
                                            static_cast<int>(std::lround(xy[1])), pickedFace, quadrant);
                        EXPECT_EQ(pickedFace, face) << size.w << "x" << size.h << " view " << view
                                                    << " q" << q << " at " << a << "," << b;
                        EXPECT_EQ(quadrant, q) << size.w << "x" << size.h << " view " << view << " face " << face;
                    }
                }
        }
    }
}

TEST_F(GlViewFixture, PickingExamples) {
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{400, 400}, Size{500, 300}, Size{300, 500}}) {
        open(size.w, size.h, 1);
        const auto xy = project(onFace(0, 0.5f, 0.5f));
        int face = 9, quadrant = 9;
        EXPECT_TRUE(glView->selectFacet(p, static_cast<int>(xy[0]), static_cast<int>(xy[1]), face, quadrant));
        EXPECT_EQ(face, 0);
        EXPECT_EQ(quadrant, 0);
        // An inner facet selects the corner facet of its quadrant.
        const auto inner = project(facetCentre(2, 6));
        // Position 6 is an inner facet, and 6 % 4 = 2 is the quadrant that must come back.
        EXPECT_TRUE(glView->selectFacet(p, static_cast<int>(inner[0]), static_cast<int>(inner[1]), face, quadrant));
        EXPECT_EQ(face, 2);
        EXPECT_EQ(quadrant, 2);
        // The background, and points outside the window.
        for (const auto& [x, y] : {std::pair{2, 2}, std::pair{-5, 10}, std::pair{10, size.h + 3}}) {
            // Set again before each miss, so that the -1 values must come from this call and not
            // from the one before.
            face = quadrant = 9;
            EXPECT_FALSE(glView->selectFacet(p, x, y, face, quadrant)) << x << "," << y;
            EXPECT_EQ(face, -1);
            EXPECT_EQ(quadrant, -1);
        }
    }
}

TEST_F(GlViewFixture, PicksThePixelUnderThePointerAtTheCubesTopAndBottomRows) {
    // The rows just inside and just outside the drawn cube, in the column through its
    // middle: a pick must look at the pointer's own pixel row, not the one above it.
    open(400, 300, 1);
    const Frame frame = draw();
    const Box box = drawnBox(frame);
    // Leaves background rows above and below the cube, so that the rows top - 1 and bottom + 1
    // tested later exist in the window.
    ASSERT_GT(box.top, 1);
    ASSERT_LT(box.bottom, frame.height - 2);
    const int x = (box.left + box.right) / 2;
    const Pixel bg = frame.at(0, 0);
    const auto drawn = [&](int y) {
        const Pixel px = frame.at(x, y);
        return px.r != bg.r || px.g != bg.g || px.b != bg.b;
    };
    // The box describes the whole picture, while this column may meet the cube lower or higher
    // than its extremes, so the column's own first and last drawn rows are searched.
    int top = 0, bottom = frame.height - 1;
    while (!drawn(top)) ++top;
    while (!drawn(bottom)) --bottom;
    struct Case {
        int y;
        bool hit;
    };
    // Window rows count from the top and GL rows from the bottom, so row y is GL row height - 1 -
    // y. With height - y the pick would read the row above: the top row would miss and the row
    // under the cube would hit.
    for (const Case c : {Case{top - 1, false}, Case{top, true}, Case{bottom, true}, Case{bottom + 1, false}}) {
        int face = 9, quadrant = 9;
        EXPECT_EQ(glView->selectFacet(p, x, c.y, face, quadrant), c.hit) << x << "," << c.y;
    }
}

// The cube is still drawn for a view outside 0 to 3, unrotated, yet even the middle of the window
// must report a miss.
TEST_F(GlViewFixture, ViewOutsideTheFourPicksNothing) {
    open(300, 300, 6);
    int face = 9, quadrant = 9;
    EXPECT_FALSE(glView->selectFacet(p, 150, 150, face, quadrant));
    EXPECT_EQ(face, -1);
    EXPECT_EQ(quadrant, -1);
}

// This view is built locally and never painted, so it has no context. A pick must still overwrite
// its outputs with the miss value.
TEST_F(GlViewFixture, NothingIsPickedBeforeTheFirstPaint) {
    GlView unpainted;
    int face = 9, quadrant = 9;
    EXPECT_FALSE(unpainted.selectFacet(p, 10, 10, face, quadrant));
    EXPECT_EQ(face, -1);
    unpainted.drawAllFacets(p);  // no context: draws nothing and does not crash
    unpainted.resizeView(p);     // without a surface the window's client size is stored
    EXPECT_EQ(p.ui.clientWidth, window.clientWidth);
}

TEST_F(GlViewFixture, ResizeFollowsTheSurface) {
    open(300, 200);
    surface->resize(260, 410);
    // Lets Qt deliver the new size to the surface before resizeView asks for it. The window goes
    // from landscape to portrait, so swapped width and height would be noticed.
    QGuiApplication::processEvents();
    glView->resizeView(p);
    EXPECT_EQ(p.ui.clientWidth, 260);
    EXPECT_EQ(p.ui.clientHeight, 410);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 260);
    EXPECT_EQ(viewport[3], 410);
}

namespace {

// Straight-line distance in RGB, from 0 for equal pixels to sqrt(3 * 255 * 255), about 441.7,
// between black and white.
double distance(Pixel a, Pixel b) {
    const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// The smallest RGB distance between two different face colours as drawn must stay above
// this in every view (out of 441 between black and white): far enough that yellow and
// orange, or white and yellow, on the shaded side never read as one colour.
constexpr double kDistinctColours = 60;

}  // namespace

TEST_F(GlViewFixture, TheSixFaceColoursStayApartOnEveryVisibleFaceInEveryView) {
    struct Palette { const char* name; std::array<Colour, 6> colours; };
    Puzzle defaults;
    applyDefaultSettings(defaults.settings);
    // Both palettes must meet the limit on their own, as a player can see the faces in either.
    const Palette palettes[] = {{"default", defaults.settings.faceColor}, {"colourblind", colourBlindFaceColours()}};
    for (const Palette& palette : palettes) {
        p.settings.faceColor = palette.colours;  // the colours are taken when the context is made
        open(400, 400);
        for (int view = 0; view < 4; ++view) {
            p.settings.view = view;
            const int first = view < 2 ? 0 : 3;
            // samples[colour]: that colour at every facet centre of the visible faces.
            std::array<std::vector<Pixel>, 6> samples;
            // Paints the whole cube in one colour per frame, so that each colour is sampled at the
            // same 24 places: three visible faces with eight facets each.
            for (int colour = 0; colour < 6; ++colour) {
                for (auto& face : p.game.facets)
                    for (Facet& facet : face) facet.colour = colour;
                const Frame frame = draw();
                for (int face = first; face < first + 3; ++face)
                    for (int position = 0; position < 8; ++position)
                        samples[colour].push_back(pixelAt(frame, facetCentre(face, position)));
            }
            double smallest = 1e9;
            // Compares each of the 15 colour pairs across faces as well as within one: 24 * 24 =
            // 576 distances a pair. Shading differs by face, so one colour on a dark side may come
            // close to another on a bright side.
            for (int a = 0; a < 6; ++a)
                for (int b = a + 1; b < 6; ++b)
                    for (const Pixel& x : samples[a])
                        for (const Pixel& y : samples[b]) smallest = std::min(smallest, distance(x, y));
            // Prints the margin even when the test passes, so a palette or lighting change that
            // brings it near the limit can be noticed.
            std::printf("%s palette, view %d: smallest distance between face colours %.1f\n", palette.name,
                        view, smallest);
            EXPECT_GE(smallest, kDistinctColours) << palette.name << " view " << view;
        }
    }
}

TEST_F(GlViewFixture, MonoDrawsEachFacesLetterOnEveryVisibleFacet) {
    p.settings.mono = 1;
    open(500, 500);
    for (int view = 0; view < 4; ++view) {
        p.settings.view = view;
        const Frame frame = draw();
        const int first = view < 2 ? 0 : 3;
        for (int face = first; face < first + 3; ++face) {
            const auto& letter = gl_model::strokesOf(p.settings.faceChar[static_cast<std::size_t>(face)]);
            // '?' is the fallback entry. Without this check a face letter missing from the table
            // would pass by drawing the fallback's strokes.
            ASSERT_NE(letter.letter, '?') << face;
            const auto& frameOf = gl_model::kFaceFrames[static_cast<std::size_t>(face)];
            for (int position = 0; position < 8; ++position) {
                const auto signs = gl_model::kQuadrantSigns[static_cast<std::size_t>(position % 4)];
                // Corner and inner facets have their own letter centres; the signs then place them
                // in the right quadrant.
                const auto centre = position < 4 ? gl_model::kCornerLetterCentre : gl_model::kInnerLetterCentre;
                for (int i = 0; i < letter.count; ++i) {
                    const auto& s = letter.strokes[static_cast<std::size_t>(i)];
                    // Middle of the stroke, moved from the 0 to 1 letter box to offsets around its
                    // centre. A stroke from (0, 0) to (0, 1) gives x = -0.5 and y = 0, the middle
                    // of the left side.
                    const float x = (s.x0 + s.x1) / 2 - 0.5f, y = (s.y0 + s.y1) / 2 - 0.5f;
                    // Builds the point from the face's own axes, lifted to the height of the
                    // letters. The quadrant signs apply to the centre but not to x and y, so
                    // letters are moved and never mirrored.
                    const gl_model::Vec3 point = gl_model::kLetterLift * frameOf.out +
                                                 (signs.a * centre[0] + x * gl_model::kLetterWidth) * frameOf.right +
                                                 (signs.b * centre[1] + y * gl_model::kLetterHeight) * frameOf.up;
                    const auto xy = project(point);
                    bool inked = false;
                    // Accepts ink in any of the nine pixels around the projected point, because a
                    // thin stroke may fall one pixel beside it.
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const Pixel px = frame.at(static_cast<int>(xy[0]) + dx, static_cast<int>(xy[1]) + dy);
                            // Letter ink is pure black or pure white; the grey of the facet under
                            // it must not count.
                            inked = inked || (px.r == px.g && px.g == px.b && (px.r == 0 || px.r == 255));
                        }
                    EXPECT_TRUE(inked) << "view " << view << " face " << face << " position " << position
                                       << " stroke " << i;
                }
            }
        }
    }
}

// The keyboard cursor moved to a face turned away turns the model so that its face shows,
// as a new hint does; a cursor on a face already shown leaves the camera as it is.
TEST_F(GlViewFixture, TheCursorOnAHiddenFaceTurnsTheModelToShowIt) {
    open(300, 300);
    p.settings.view = 0;  // faces 0, 1 and 2 show; 3, 4 and 5 are turned away
    for (const int face : {3, 4, 5}) {
        SCOPED_TRACE(face);
        // Undoes the turn made for the previous face, so that each face starts hidden again.
        glView->resetView(p);
        draw();
        p.ui.cursor = FacetPlace{face, 1};
        p.ui.cursorShown = true;
        // Asks just for the cursor's face, because which others come into sight depends on how far
        // the model turns.
        EXPECT_TRUE(facesSeen(draw()).count(face));
        p.ui.cursorShown = false;
        // Draws once with the cursor off, so that the next face starts from a frame without one.
        draw();
    }
    glView->resetView(p);
    p.ui.cursor = FacetPlace{1, 2};
    p.ui.cursorShown = true;
    // Face 1 already shows in view 0, so the full set must stay as it was; a needless turn would
    // bring other faces into sight.
    EXPECT_EQ(facesSeen(draw()), (std::set<int>{0, 1, 2}));
}
