// The free camera's arithmetic without a display: preset rotations, the trackball, the
// zoom limits, picking on the model and the keypad directions from any camera.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/facet.h"
#include "views/gl/gl_camera.h"

namespace {

using gl_model::Vec3;

void expectRotation(const Matrix3& m, float tolerance = 1e-5f) {
    Matrix3 product{};
    multiplyMatrix(m, transposed(m), product);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(product[i][j], i == j ? 1 : 0, tolerance) << i << "," << j;
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    EXPECT_NEAR(det, 1, tolerance);
}

TEST(GlCamera, PresetsShowTheirThreeFacesAndOthersAreTheIdentity) {
    // Views 0 and 1 show top, left and front; 2 and 3 right, bottom and back.
    for (int view = 0; view < 4; ++view) {
        const Matrix3 m = presetRotation(view, 90);
        expectRotation(m);
        for (int face = 0; face < 6; ++face) {
            const float towardsViewer = applyMatrix(m, gl_model::kFaceFrames[face].out).z;
            const bool shown = view < 2 ? face <= 2 : face >= 3;
            EXPECT_EQ(towardsViewer > 0.3f, shown) << "view " << view << " face " << face;
        }
    }
    EXPECT_EQ(presetRotation(7, 90), presetRotation(-1, 90));
    EXPECT_FLOAT_EQ(presetRotation(7, 90)[0][0], 1);
}

TEST(GlCamera, KeypadDirectionsFromAPresetAreThoseOfTheViewsTable) {
    // On every face in sight of a preset view, each key maps as the view's own table says.
    for (int view = 0; view < 4; ++view)
        for (int face = 0; face < 6; ++face) {
            if (applyMatrix(presetRotation(view, 90), gl_model::kFaceFrames[face].out).z <= 0) continue;
            for (int key = -1; key <= 12; ++key) {
                int fromCamera = key, fromTable = key;
                const bool cameraTakes = mapCameraScreenDirection(presetRotation(view, 90), face, fromCamera);
                EXPECT_EQ(cameraTakes, mapGlScreenDirection(view, face, fromTable)) << key;
                EXPECT_EQ(fromCamera, fromTable) << "view " << view << " face " << face << " key " << key;
            }
        }
}

TEST(GlCamera, KeypadDirectionsFollowAFaceTurnedOnScreen) {
    // The front face seen straight on, then turned an eighth and a quarter clockwise on screen.
    struct Case {
        double degrees;
        int key, expected;
    };
    for (const Case c : {Case{0, kUp, kUp}, Case{45, kUp, kUpperLeft}, Case{90, kUp, kLeft},
                         Case{-90, kRight, kDown}, Case{180, kUpperRight, kLowerLeft}}) {
        const double r = -c.degrees * std::acos(-1.0) / 180;  // clockwise on screen: about -z
        const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
        const Matrix3 turn{{{cs, -sn, 0}, {sn, cs, 0}, {0, 0, 1}}};
        int direction = c.key;
        EXPECT_TRUE(mapCameraScreenDirection(turn, 2, direction));
        EXPECT_EQ(direction, c.expected) << c.degrees << " degrees, key " << c.key;
    }
}

TEST(GlCamera, TrackballTurnsTheWayThePointerGoes) {
    // A drag to the right carries the front of the model to the right, a drag up upwards.
    const Vec3 front{0, 0, 1};
    EXPECT_GT(applyMatrix(trackballRotation(200, 150, 260, 150, 400, 300), front).x, 0.2f);
    EXPECT_GT(applyMatrix(trackballRotation(200, 150, 200, 100, 400, 300), front).y, 0.2f);
    // No movement, no turn; any drag is a rotation, also from outside the ball's outline.
    EXPECT_EQ(trackballRotation(10, 10, 10, 10, 400, 300), presetRotation(-1, 90));
    expectRotation(trackballRotation(0, 0, 399, 299, 400, 300));
    expectRotation(trackballRotation(5, 150, 395, 150, 400, 300));
}

TEST(GlCamera, LongDragsStayRotations) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0, 500);
    Matrix3 m = presetRotation(1, 90);
    for (int i = 0; i < 5000; ++i) {
        Matrix3 next{};
        multiplyMatrix(trackballRotation(coordinate(random), coordinate(random), coordinate(random),
                                         coordinate(random), 500, 400),
                       m, next);
        m = orthonormalized(next);
    }
    expectRotation(m, 1e-5f);
}

TEST(GlCamera, ZoomStaysWithinItsLimits) {
    float zoom = 1.0f;
    for (int i = 0; i < 100; ++i) {
        zoom = zoomedBy(zoom, 120);
        EXPECT_LE(zoom, kMaxZoom);
    }
    EXPECT_FLOAT_EQ(zoom, kMaxZoom);
    for (int i = 0; i < 100; ++i) {
        zoom = zoomedBy(zoom, -360);
        EXPECT_GE(zoom, kMinZoom);
    }
    EXPECT_FLOAT_EQ(zoom, kMinZoom);
    EXPECT_NEAR(zoomedBy(zoomedBy(1.0f, 120), -120), 1.0f, 1e-6f);
    EXPECT_GT(zoomedBy(1.0f, 120), 1.0f) << "a turn away from the player comes nearer";
    EXPECT_FLOAT_EQ(zoomedBy(1.0f, 0), 1.0f);
}

TEST(GlCamera, ModelPointsPickTheirFaceAndQuadrant) {
    for (int face = 0; face < 6; ++face)
        for (int q = 0; q < 4; ++q) {
            const auto& f = gl_model::kFaceFrames[face];
            const auto s = gl_model::kQuadrantSigns[q];
            for (float scale : {1.0f, 2.2f}) {
                const PickedFacet picked = pickModelPoint(scale * (1.01f * f.out + (s.a * 0.7f) * f.right + (s.b * 0.7f) * f.up));
                EXPECT_EQ(picked.face, face);
                EXPECT_EQ(picked.quadrant, q);
            }
        }
}

// A face the camera shows well stays as it is; any other is brought towards the viewer by
// a rotation, from the presets and from random cameras.
TEST(GlCamera, TurnedToShowFaceBringsEveryFaceIntoSight) {
    std::mt19937 random(23);
    std::uniform_real_distribution<double> pixel(0, 400);
    std::vector<Matrix3> cameras;
    for (int view = 0; view < 4; ++view) cameras.push_back(presetRotation(view, 90));
    for (int i = 0; i < 40; ++i)
        cameras.push_back(orthonormalized(trackballRotation(pixel(random), pixel(random), pixel(random), pixel(random), 400, 400)));
    for (std::size_t c = 0; c < cameras.size(); ++c)
        for (int face = 0; face < 6; ++face) {
            SCOPED_TRACE(::testing::Message() << "camera " << c << " face " << face);
            const Matrix3& before = cameras[c];
            const Matrix3 after = turnedToShowFace(before, face);
            expectRotation(after, 1e-4f);
            const float seen = applyMatrix(before, gl_model::kFaceFrames[face].out).z;
            const float shown = applyMatrix(after, gl_model::kFaceFrames[face].out).z;
            if (seen >= kShownFaceCosine) {
                EXPECT_EQ(after, before);
            } else {
                EXPECT_NEAR(shown, kShowFaceCosine, 1e-4f);
            }
        }
    EXPECT_EQ(turnedToShowFace(cameras[0], 6), cameras[0]);
}

}  // namespace
