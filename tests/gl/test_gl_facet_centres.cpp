// The keyboard cursor on the solid model: the facet centres the cursor walks are where the
// frame draws them (a press there picks the same facet), only the faces turned to the viewer
// count, and the arrows reach every visible facet for the preset views and turned cameras;
// next face and the entry rule bring the cursor to the others.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "engine/keyboard_cursor.h"
#include "tests/support/cursor_walk.h"
#include "views/gl/gl_camera.h"
#include "views/gl/gl_facet_centres.h"

namespace {

constexpr int kViewAngle = 90;  // the renderer's preset angle

// The cameras to try: the four presets, then turned by random drags, at several sizes.
std::vector<GlCamera> cameras() {
    std::vector<GlCamera> list;
    for (int view = 0; view < 4; ++view) {
        GlCamera c;
        c.rotation = presetRotation(view, kViewAngle);
        list.push_back(c);
    }
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> at(0, 400);
    GlCamera c = list[1];
    for (int drag = 0; drag < 40; ++drag) {
        Matrix3 turned{};
        multiplyMatrix(trackballRotation(at(rng), at(rng), at(rng), at(rng), 400, 400), c.rotation, turned);
        c.rotation = orthonormalized(turned);
        c.zoom = drag % 2 ? kMinZoom : kMaxZoom;
        list.push_back(c);
    }
    return list;
}

TEST(GlFacetCentres, CentresLieOnTheirFacetsAsAPressPicksThem) {
    for (auto [width, height] : {std::pair{640, 480}, std::pair{480, 640}, std::pair{300, 300}}) {
        for (const GlCamera& camera : cameras()) {
            const std::vector<FacetCentre> centres = glFacetCentres(camera, width, height);
            for (const FacetCentre& c : centres) {
                const auto eye = glFacetEyePoint(camera, width, height, c.facet);
                const PickedFacet picked = pickThroughCamera(eye.x, eye.y, eye.z, width, height, camera.rotation);
                EXPECT_EQ(picked.face, c.facet.face);
                EXPECT_EQ(picked.quadrant, quadrantOf(c.facet));
                if (camera.zoom <= 1) {  // zoomed in, the cube may reach past the frame
                    EXPECT_GT(c.x, 0);
                    EXPECT_LT(c.x, width);
                    EXPECT_GT(c.y, 0);
                    EXPECT_LT(c.y, height);
                }
            }
        }
    }
    EXPECT_TRUE(glFacetCentres(GlCamera{}, 0, 480).empty());
}

TEST(GlFacetCentres, APresetViewShowsThreeFacesAndTheFrontFaceAlone) {
    for (int view = 0; view < 4; ++view) {
        GlCamera camera;
        camera.rotation = presetRotation(view, kViewAngle);
        const auto centres = glFacetCentres(camera, 640, 480);
        std::set<int> faces;
        for (const FacetCentre& c : centres) faces.insert(c.facet.face);
        EXPECT_EQ(faces.size(), 3u) << view;
        EXPECT_EQ(centres.size(), 24u) << view;
    }
    // The identity looks straight at the front face (2): only its facets face the viewer.
    const auto front = glFacetCentres(GlCamera{}, 640, 480);
    ASSERT_EQ(front.size(), 8u);
    for (const FacetCentre& c : front) EXPECT_EQ(c.facet.face, 2);
    // Up is up: the top-right corner facet lies above and right of the bottom-left one.
    EXPECT_GT(front[0].x, front[2].x);
    EXPECT_LT(front[0].y, front[2].y);
}

TEST(GlFacetCentres, ArrowsReachEveryVisibleFacetAndNextFaceTheRest) {
    for (auto [width, height] : {std::pair{640, 480}, std::pair{480, 640}}) {
        for (const GlCamera& camera : cameras()) {
            const std::vector<FacetCentre> centres = glFacetCentres(camera, width, height);
            ASSERT_FALSE(centres.empty());
            EXPECT_TRUE(unreachedPairs(centres, kStraightSteps).empty()) << width << "x" << height;
            // From any facet, next face (turning the camera is the renderer's part) reaches
            // every face, and a hidden cursor enters the view on a visible facet.
            FacetPlace f = centres.front().facet;
            std::set<int> faces;
            for (int i = 0; i < kFaces; ++i, f = cycleFace(f, true)) faces.insert(f.face);
            EXPECT_EQ(faces.size(), static_cast<std::size_t>(kFaces));
            auto isVisible = [&](FacetPlace facet) {
                for (const FacetCentre& c : centres)
                    if (c.facet == facet) return true;
                return false;
            };
            for (int face = 0; face < kFaces; ++face) {
                if (isVisible(FacetPlace{face, 0})) continue;
                const auto entered = cursorTarget(centres, FacetPlace{face, 0}, CursorStep::Left);
                ASSERT_TRUE(entered);
                EXPECT_TRUE(isVisible(*entered));
            }
        }
    }
}

}  // namespace
