// The hint on the flat net and the isometric views: a bold outline inside the facet to press
// (which keeps its colour) and an arrow to the facet the drag ends on; and the hint's words,
// which call the next quadrant clockwise, match what every face shows in every layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/views/view_fixture.h"
#include "views/facet_colours.h"
#include "views/flat/flat_view.h"
#include "views/hint_drawing.h"
#include "views/isometric/isometric_view.h"

using Kind = RecordingCanvas::Kind;

namespace {

using FlatFixture = RendererFixture<FlatView, Renderer::FlatNet>;
using IsometricFixture = RendererFixture<IsometricView, Renderer::Isometric>;

// Twice the signed area of a, b, c on the screen (y down): positive when a, b, c turn
// clockwise as the player sees them.
long long clockwiseArea(Point a, Point b, Point c) {
    return static_cast<long long>(b.x - a.x) * (c.y - a.y) - static_cast<long long>(c.x - a.x) * (b.y - a.y);
}

bool inside(const Triangle& t, Point q) {
    const long long a = clockwiseArea(t[0], t[1], q), b = clockwiseArea(t[1], t[2], q), c = clockwiseArea(t[2], t[0], q);
    return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
}

// For every face: the corner facets in quadrant order go round the face clockwise on the
// screen (the hint says "clockwise" for quadrant q to q + 1), and the arrow's ends lie on
// the facets the view picks for the press and the release.
template <class Fixture>
void checkQuadrantsGoClockwise(Fixture& f, const char* name) {
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{600, 800}, std::pair{1920, 1080}, std::pair{640, 520}}) {
        f.layout(width, height);
        for (int face = 0; face < kFaces; ++face) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(width) + "x" + std::to_string(height) + " face " +
                         std::to_string(face));
            std::vector<Point> middles;
            for (int q = 0; q < kQuadrants; ++q) middles.push_back(incentre(*f.view.facetTriangle(face, q)));
            Point centre{0, 0};
            for (Point m : middles) centre = {centre.x + m.x / 4, centre.y + m.y / 4};
            for (int q = 0; q < kQuadrants; ++q) {
                EXPECT_GT(clockwiseArea(centre, middles[q], middles[(q + 1) % 4]), 0) << "quadrant " << q;
                int pickedFace = -1, pickedQuadrant = -1;
                ASSERT_TRUE(f.view.selectFacet(f.p, middles[q].x, middles[q].y, pickedFace, pickedQuadrant));
                EXPECT_EQ(pickedFace, face);
                EXPECT_EQ(pickedQuadrant, q);
            }
        }
    }
}

// The whole puzzle drawn with a hint: every facet as without it (the pressed one in its
// own colour), then the outline inside the pressed facet and the arrow into the target.
template <class Fixture>
void checkHintDrawing(Fixture& f, const char* name) {
    for (const bool mono : {false, true}) {
        for (int face = 0; face < kFaces; ++face) {
            SCOPED_TRACE(std::string(name) + (mono ? " mono" : " colour") + " face " + std::to_string(face));
            f.p.settings.mono = mono;
            f.p.ui.hint = {};
            f.canvas.clear();
            f.view.drawAllFacets(f.p);
            const std::string plain = describe(f.canvas);
            const std::size_t plainCalls = f.canvas.calls.size();

            const int quadrant = face % 4, target = (quadrant + 3) % 4;
            f.p.ui.hint = {face, quadrant, target};
            f.canvas.clear();
            f.view.drawAllFacets(f.p);
            ASSERT_GT(f.canvas.calls.size(), plainCalls);
            RecordingCanvas facetsOnly;
            facetsOnly.calls.assign(f.canvas.calls.begin(), f.canvas.calls.begin() + static_cast<long>(plainCalls));
            EXPECT_EQ(describe(facetsOnly), plain) << "the facets are drawn as without a hint";

            const Triangle pressed = *f.view.facetTriangle(face, quadrant);
            const Triangle aim = *f.view.facetTriangle(face, target);
            // Solved: the facet has its face's colour, as its fill shows in either mode.
            const Colour ink = contrastingColour(f.p.settings.faceColor[static_cast<std::size_t>(face)]);
            std::vector<RecordingCanvas::Call> extra(f.canvas.calls.begin() + static_cast<long>(plainCalls),
                                                     f.canvas.calls.end());
            int outlines = 0;
            for (const auto& c : extra) {
                ASSERT_EQ(c.kind, Kind::Polygon);
                if (c.points.size() != 3) continue;
                EXPECT_TRUE(c.brush.null) << "the outline leaves the facet's colour";
                for (Point corner : c.points) EXPECT_TRUE(inside(pressed, corner));
                outlines += c.pen.colour == ink;
            }
            EXPECT_EQ(outlines, kHintOutlineWidth);
            const auto arrow = std::find_if(extra.begin(), extra.end(), [](const auto& c) { return c.points.size() == 7; });
            ASSERT_NE(arrow, extra.end());
            EXPECT_EQ(arrow->brush.colour, ink);
            EXPECT_TRUE(inside(pressed, arrow->points[0]));
            EXPECT_TRUE(inside(aim, arrow->points[3])) << "the arrow's tip lies on the facet the drag ends on";
        }
    }
}

template <class Fixture>
class HintOnTwoDView : public ::testing::Test {
protected:
    static const char* name() { return Fixture::kShown == Renderer::FlatNet ? "flat" : "isometric"; }
};
using TwoDViews = ::testing::Types<FlatFixture, IsometricFixture>;
TYPED_TEST_SUITE(HintOnTwoDView, TwoDViews, TwoDViewNames);

TYPED_TEST(HintOnTwoDView, WordsCallTheNextQuadrantClockwiseOnEveryFace) {
    TypeParam f;
    checkQuadrantsGoClockwise(f, TestFixture::name());
}

TYPED_TEST(HintOnTwoDView, OutlinesThePressedFacetAndPointsToTheTarget) {
    TypeParam f(800, 600);
    checkHintDrawing(f, TestFixture::name());
}

TEST(HintDrawing, InsetTriangleMovesEveryEdgeInwards) {
    const Triangle t{Point{0, 0}, Point{60, 0}, Point{0, 60}};
    EXPECT_EQ(insetTriangle(t, 0), t);
    const Triangle in = insetTriangle(t, 3);
    EXPECT_EQ(in[0], (Point{3, 3}));
    for (Point p : in) EXPECT_TRUE(inside(t, p));
    // Deeper than the inscribed circle: the incentre.
    const Triangle gone = insetTriangle(t, 100);
    EXPECT_EQ(gone[0], incentre(t));
    EXPECT_EQ(gone[1], incentre(t));
}

TEST(HintDrawing, ArrowRunsFromTailToTipWithAHeadBroaderThanItsShaft) {
    const auto a = arrowOutline({10, 100}, {110, 100});
    EXPECT_EQ(a[3], (Point{110, 100}));
    EXPECT_EQ(a[0].x, 10);
    EXPECT_GT(a[2].y - a[4].y, a[1].y - a[5].y);
    EXPECT_LT(a[1].x, 110);
}

}  // namespace
