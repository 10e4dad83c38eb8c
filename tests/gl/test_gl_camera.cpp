// The free camera and the turn preview on real frames: after camera drags every facet in
// sight is still picked as itself and drawn where it is picked; V puts the preset back; the
// preview outlines exactly the facets the release then turns, from presets and free views.
#include <algorithm>
#include <random>

#include "engine/controls.h"
#include "engine/turn_preview.h"
#include "tests/gl/gl_fixture.h"
#include "views/gl/gl_camera.h"

namespace {

using gl_model::Vec3;

class GlCameraFixture : public GlViewFixture {
protected:
    // Window pixel of a model point under the view's current camera.
    std::array<double, 2> projectNow(Vec3 point) {
        const GlCamera& camera = glView->camera(p);
        return projectThrough(point, [&camera] {
            glScalef(camera.zoom, camera.zoom, camera.zoom);
            glMultMatrixf(glMatrixOf(camera.rotation).data());
        });
    }
    Pixel pixelNow(const Frame& frame, Vec3 point) {
        const auto xy = projectNow(point);
        return frame.at(static_cast<int>(xy[0]), static_cast<int>(xy[1]));
    }
    // Faces turned well towards the viewer: their facets are in plain sight.
    bool inSight(int face) {
        return applyMatrix(glView->camera(p).rotation, gl_model::kFaceFrames[face].out).z > 0.35f;
    }
    void randomDrags(std::mt19937& random, int count) {
        std::uniform_int_distribution<int> x(0, p.ui.clientWidth - 1), y(0, p.ui.clientHeight - 1);
        for (int i = 0; i < count; ++i) glView->dragView(p, x(random), y(random), x(random), y(random));
    }
};

TEST_F(GlCameraFixture, AfterRandomCameraDragsEveryFacetInSightIsPickedAndDrawnAsItself) {
    open(500, 400, 1);
    std::mt19937 random(2026);
    int checked = 0;
    for (int trial = 0; trial < 8; ++trial) {
        randomDrags(random, 3);
        glView->zoomView(p, trial % 2 ? 120 : -120);
        const Frame frame = draw();
        for (int face = 0; face < 6; ++face) {
            if (!inSight(face)) continue;
            for (int position = 0; position < 8; ++position) {
                SCOPED_TRACE(::testing::Message() << "trial " << trial << " facet " << face << "." << position);
                const auto xy = projectNow(facetCentre(face, position));
                if (xy[0] < 0 || xy[1] < 0 || xy[0] >= p.ui.clientWidth || xy[1] >= p.ui.clientHeight) continue;
                int pickedFace = 9, quadrant = 9;
                ASSERT_TRUE(glView->selectFacet(p, static_cast<int>(xy[0]), static_cast<int>(xy[1]), pickedFace, quadrant));
                EXPECT_EQ(pickedFace, face);
                EXPECT_EQ(quadrant, position % 4);
                EXPECT_EQ(faceOfPixel(pixelNow(frame, facetCentre(face, position))), face);
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 100) << "mostly two or three faces in sight";
}

TEST_F(GlCameraFixture, NextViewPutsThePresetBack) {
    open(400, 400, 1);
    std::mt19937 random(5);
    randomDrags(random, 4);
    p.settings.view = 2;  // what V does
    const Frame afterDrags = draw();
    // project() is the presets' own projection, written out in the fixture.
    for (int face = 3; face < 6; ++face)
        for (int position = 0; position < 8; ++position) {
            const auto xy = project(facetCentre(face, position));
            int pickedFace = 9, quadrant = 9;
            EXPECT_TRUE(glView->selectFacet(p, static_cast<int>(xy[0]), static_cast<int>(xy[1]), pickedFace, quadrant));
            EXPECT_EQ(pickedFace, face);
            EXPECT_EQ(faceOfPixel(pixelAt(afterDrags, facetCentre(face, position))), face);
        }
    EXPECT_EQ(glView->camera(p).rotation, presetRotation(2, 90));
}

TEST_F(GlCameraFixture, WheelZoomStaysWithinItsLimits) {
    open(300, 300, 1);
    for (int i = 0; i < 40; ++i) glView->zoomView(p, 120);
    EXPECT_FLOAT_EQ(glView->camera(p).zoom, kMaxZoom);
    for (int i = 0; i < 40; ++i) glView->zoomView(p, -120);
    EXPECT_FLOAT_EQ(glView->camera(p).zoom, kMinZoom);
}

TEST_F(GlCameraFixture, ResetViewPutsTheZoomBackWithThePreset) {
    open(300, 300, 1);
    std::mt19937 random(7);
    randomDrags(random, 3);
    for (int i = 0; i < 3; ++i) glView->zoomView(p, 120);
    ASSERT_GT(glView->camera(p).zoom, kDefaultZoom);
    glView->resetView(p);  // what B does, and V after it changed the view
    EXPECT_FLOAT_EQ(glView->camera(p).zoom, kDefaultZoom);
    EXPECT_EQ(glView->camera(p).rotation, presetRotation(p.settings.view, 90));
}

// The pixel in the middle of a facet's cut edge, just inside the preview's outline.
Vec3 cutMiddle(int face, int position) {
    const auto& f = gl_model::kFaceFrames[face];
    const auto s = gl_model::kQuadrantSigns[position % 4];
    const float c = position < 4 ? 0.525f : 0.465f;
    return gl_model::kPreviewHeight * f.out + (s.a * c) * f.right + (s.b * c) * f.up;
}

bool isWhite(Pixel px) { return px.r >= 245 && px.g >= 245 && px.b >= 245; }

TEST_F(GlCameraFixture, PreviewOutlinesExactlyWhatTheReleaseTurns) {
    struct Drag {
        int pressFace, pressQuadrant, releaseFace, releaseQuadrant;
        bool control;
    };
    // Same face to a neighbour, across to the next face, the opposite quadrant (illegal),
    // the pressed facet itself, and a whole-cube drag.
    const Drag drags[] = {{2, 0, 2, 1, false}, {0, 2, 2, 3, false}, {1, 0, 1, 2, false},
                          {2, 3, 2, 3, false}, {2, 1, 2, 2, true}};
    for (int camera = 0; camera < 3; ++camera) {
        open(800, 800, 1);
        p.seams.views = glView.get();
        p.settings.frameColor = rgb(255, 255, 255);
        // Besides the preset, two small free turns that keep faces 0, 1 and 2 in sight.
        if (camera == 1) glView->dragView(p, 400, 400, 340, 430);
        if (camera == 2) glView->dragView(p, 400, 400, 440, 380);
        for (const Drag& d : drags) {
            SCOPED_TRACE(::testing::Message() << "camera " << camera << " drag " << d.pressFace << "."
                                              << d.pressQuadrant << " to " << d.releaseFace << "." << d.releaseQuadrant);
            if (!inSight(d.pressFace) || !inSight(d.releaseFace)) continue;
            resetPuzzle(p);
            const auto press = projectNow(facetCentre(d.pressFace, d.pressQuadrant));
            const auto release = projectNow(facetCentre(d.releaseFace, d.releaseQuadrant));
            selectPiece(p, static_cast<int>(press[0]), static_cast<int>(press[1]), d.control, false);
            previewRelease(p, static_cast<int>(release[0]), static_cast<int>(release[1]), d.control, false);
            const Frame frame = draw();
            for (int face = 0; face < 6; ++face) {
                if (!inSight(face)) continue;
                for (int position = 0; position < 8; ++position)
                    EXPECT_EQ(isWhite(pixelNow(frame, cutMiddle(face, position))), p.ui.preview[face][position])
                        << "facet " << face << "." << position;
            }
            const FacetSet previewed = p.ui.preview;
            const bool movedBefore = p.game.history.undoList.hasMoves();
            ASSERT_FALSE(movedBefore);
            releasePiece(p, static_cast<int>(release[0]), static_cast<int>(release[1]), d.control, false);
            if (p.game.history.undoList.hasMoves())
                EXPECT_EQ(previewed, facetsTurnedBy(p.game.history.undoList.newestFirst().begin()->unpack()));
            else
                EXPECT_EQ(previewed, FacetSet{});
            EXPECT_EQ(isWhite(pixelNow(draw(), cutMiddle(d.pressFace, d.pressQuadrant))), false) << "gone after the release";
        }
    }
}

// The hint on the model: its face is turned into sight from every preset, the facet to
// press keeps its colour inside a black or white outline, and its quadrants, as the hint's
// words count them, go round clockwise on the screen.
TEST_F(GlCameraFixture, AHintTurnsItsFaceIntoSightOutlinesItsFacetAndGoesClockwise) {
    open(500, 400, 0);
    for (int view = 0; view < 4; ++view)
        for (int face = 0; face < 6; ++face) {
            SCOPED_TRACE(::testing::Message() << "view " << view << " face " << face);
            p.settings.view = view;
            glView->resetView(p);
            p.ui.hint = {};
            draw();
            const int quadrant = (face + view) % 4;
            p.ui.hint = {face, quadrant, (quadrant + 3) % 4};
            const Frame frame = draw();
            EXPECT_GE(applyMatrix(glView->camera(p).rotation, gl_model::kFaceFrames[face].out).z, kShownFaceCosine - 1e-3f);
            const auto signs = gl_model::kQuadrantSigns[quadrant];
            // Beside the arrow, which leaves towards the quadrant before.
            EXPECT_EQ(faceOfPixel(pixelNow(frame, onFace(face, signs.a * 0.82f, signs.b * 0.82f))), face);
            const Pixel outline = pixelNow(frame, onFace(face, signs.a * 0.93f, signs.b * 0.5f, gl_model::kHintHeight));
            EXPECT_EQ(faceOfPixel(outline), -1);
            EXPECT_TRUE(std::max({outline.r, outline.g, outline.b}) < 40 || std::min({outline.r, outline.g, outline.b}) > 215)
                << outline.r << " " << outline.g << " " << outline.b;
            std::array<std::array<double, 2>, 4> middles{};
            for (int q = 0; q < 4; ++q) middles[q] = projectNow(facetCentre(face, q));
            for (int q = 0; q < 4; ++q) {
                const auto& a = middles[q];
                const auto& b = middles[(q + 1) % 4];
                const auto& c = middles[(q + 2) % 4];
                // Window y runs down: a positive area turns clockwise as the player sees it.
                EXPECT_GT((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]), 0) << "quadrant " << q;
            }
            // Another draw of the same hint leaves the camera where the player puts it.
            const Matrix3 turned = glView->camera(p).rotation;
            draw();
            EXPECT_EQ(glView->camera(p).rotation, turned);
        }
}

}  // namespace
