// What the flat net and the isometric views both promise as renderers: the centre of every
// facet they draw picks that facet, and windows down to nothing draw and pick without fault.
// One typed test runs each promise on both views.
#include <gtest/gtest.h>

#include <utility>

#include "tests/views/view_fixture.h"
#include "views/flat/flat_view.h"
#include "views/isometric/isometric_view.h"

using Kind = RecordingCanvas::Kind;

namespace {

struct FlatNetContract : RendererFixture<FlatView, Renderer::FlatNet> {
    // The net's facets are large enough in every window the tests lay out.
    bool centresPick() const { return true; }
};

struct IsometricContract : RendererFixture<IsometricView, Renderer::Isometric> {
    // Below 50-pixel rhombi a facet's centroid may round onto its neighbour.
    bool centresPick() const { return view.geometry().a >= 50 && view.geometry().b >= 50; }
};

template <class Fixture>
class TwoDView : public ::testing::Test {};

using TwoDViews = ::testing::Types<FlatNetContract, IsometricContract>;

TYPED_TEST_SUITE(TwoDView, TwoDViews, TwoDViewNames);

// Clicking the centre of any drawn facet picks its face and the quadrant of the corner
// facet that the engine turns.
TYPED_TEST(TwoDView, CentroidOfEveryFacetPicksItsFaceAndQuadrant) {
    TypeParam f;
    int layoutsChecked = 0;
    for (auto [w, h] : windowSizes()) {
        f.layout(w, h);
        if (!f.centresPick()) continue;
        ++layoutsChecked;
        for (int face = 0; face < kFaces; ++face)
            for (int q = 0; q < kQuadrants; ++q)
                for (bool isInner : {false, true}) {
                    const auto t = isInner ? f.inner(face, q) : f.corner(face, q);
                    ASSERT_EQ(t.size(), 3u);
                    const Point c = centroid(t);
                    int pickedFace = -1, pickedQuadrant = -1;
                    ASSERT_TRUE(f.view.selectFacet(f.p, c.x, c.y, pickedFace, pickedQuadrant))
                        << w << "x" << h << " face " << face << " q " << q << " inner " << isInner;
                    EXPECT_EQ(pickedFace, face) << w << "x" << h;
                    EXPECT_EQ(pickedQuadrant, q) << w << "x" << h << " face " << face
                                                 << " inner " << isInner;
                }
    }
    EXPECT_GE(layoutsChecked, 20);
}

// Windows too small to show the puzzle still draw all 48 facets, pick anywhere (also just
// outside) without fault, and warn about nothing.
TYPED_TEST(TwoDView, TinyWindowsDrawWithoutFault) {
    TypeParam f;
    f.p.settings.orient = 1;
    f.p.settings.mono = 1;
    for (auto [w, h] : {std::pair{0, 0}, {1, 1}, {2, 9}, {9, 2}, {13, 10}, {30, 20}, {45, 30}, {30, 45}}) {
        f.layout(w, h);
        f.view.paintView(f.p);
        EXPECT_EQ(f.canvas.ofKind(Kind::Polygon).size(), 48u) << w << "x" << h;
        int face, quadrant;
        for (int x = -3; x < w + 3; ++x)
            for (int y = -3; y < h + 3; ++y) f.view.selectFacet(f.p, x, y, face, quadrant);
    }
    EXPECT_TRUE(f.window.boxes.empty());
}

}  // namespace
