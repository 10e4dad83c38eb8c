// The keyboard cursor on the real flat and isometric views: every facet's centre lies on the
// facet a press there picks, and the arrow keys alone reach every facet from every facet at
// every window size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/keyboard_cursor.h"
#include "tests/support/cursor_walk.h"
#include "tests/views/view_fixture.h"
#include "views/facet_centres.h"
#include "views/flat/flat_view.h"
#include "views/isometric/isometric_view.h"

namespace {

// Below this size a facet is a few pixels wide and its centroid may round onto its neighbour.
constexpr int kPickedFrom = 200;

template <class Fixture>
class FacetCentres : public ::testing::Test {};
using TwoDViews = ::testing::Types<RendererFixture<FlatView, Renderer::FlatNet>,
                                   RendererFixture<IsometricView, Renderer::Isometric>>;
TYPED_TEST_SUITE(FacetCentres, TwoDViews, TwoDViewNames);

TYPED_TEST(FacetCentres, EveryFacetPickedAndReachedByArrows) {
    for (auto [width, height] : windowSizes()) {
        TypeParam f(width, height);
        const std::string where = std::to_string(width) + "x" + std::to_string(height);
        const std::vector<FacetCentre> centres = drawnFacetCentres(f.view, f.p);
        ASSERT_EQ(centres.size(), static_cast<std::size_t>(kFacetCount)) << where;
        EXPECT_TRUE(f.canvas.calls.empty()) << where << ": the real canvas was drawn on";
        if (width >= kPickedFrom && height >= kPickedFrom) {
            // A press at the centre picks the facet's own face and quadrant.
            for (const FacetCentre& c : centres) {
                int face = -1, quadrant = -1;
                ASSERT_TRUE(f.view.selectFacet(f.p, static_cast<int>(std::lround(c.x)),
                                               static_cast<int>(std::lround(c.y)), face, quadrant))
                    << where << " facet " << c.facet.face << "/" << c.facet.position;
                EXPECT_EQ(face, c.facet.face) << where;
                EXPECT_EQ(quadrant, quadrantOf(c.facet)) << where << " facet " << c.facet.face << "/" << c.facet.position;
            }
        }
        // Drawn a few pixels wide, facets may share a centre and cannot be told apart.
        double closest = 1e9;
        for (const FacetCentre& a : centres)
            for (const FacetCentre& b : centres)
                if (!(a.facet == b.facet)) closest = std::min(closest, std::hypot(a.x - b.x, a.y - b.y));
        if (closest < 1) {
            EXPECT_LT(std::min(width, height), kPickedFrom) << where;
            continue;
        }
        const auto missing = unreachedPairs(centres, kStraightSteps);
        EXPECT_TRUE(missing.empty()) << where << ": " << missing.size() << " pairs, e.g. from "
                                     << missing.front().first.face << "/" << missing.front().first.position << " to "
                                     << missing.front().second.face << "/" << missing.front().second.position;
        EXPECT_TRUE(unreachedPairs(centres, kAllSteps).empty()) << where;
    }
}

}  // namespace
