// The left button's drag and the wheel in the shell: a press on a piece previews the turn
// while held, a press on the background turns the renderer's camera; the wheel zooms only on
// the background of a renderer with a camera, and turns pieces elsewhere as before.
#include <gtest/gtest.h>

#include <vector>

#include "engine/controls.h"
#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "shell/play/pointer_drag.h"
#include "tests/support/engine_fakes.h"

namespace {

// Point (x, y) lies on face x, quadrant y; a negative x is the background. Records the
// camera calls; `camera` says whether the renderer has a free camera.
class CameraView final : public GridPickingView {
public:
    bool camera = true;
    std::vector<std::vector<int>> drags;
    std::vector<int> zooms;
    bool dragView(Puzzle&, int x0, int y0, int x1, int y1) override {
        drags.push_back({x0, y0, x1, y1});
        return camera;
    }
    bool zoomView(Puzzle&, int delta) override {
        if (camera) zooms.push_back(delta);
        return camera;
    }
};

Message pointer(MessageKind kind, int x, int y) {
    Message m = plainMessage(kind);
    m.x = x;
    m.y = y;
    return m;
}

struct PointerDragTest : ::testing::Test {
    Puzzle p;
    CameraView view;
    PointerDrag drag;
    void SetUp() override {
        applyDefaultSettings(p.settings);
        p.settings.renderer = Renderer::SolidModel;
        p.seams.views = &view;
        resetPuzzle(p);
    }
};

TEST_F(PointerDragTest, PressOnAPiecePreviewsAndReleaseTurns) {
    pressPointer(drag, p, pointer(MessageKind::LeftButtonDown, 2, 0));
    dragPointer(drag, p, pointer(MessageKind::PointerMove, 2, 1));
    EXPECT_NE(p.ui.preview, FacetSet{});
    EXPECT_TRUE(view.drags.empty()) << "a drag from a piece never turns the camera";
    releasePointer(drag, p, pointer(MessageKind::LeftButtonUp, 2, 1));
    EXPECT_EQ(p.ui.preview, FacetSet{});
    EXPECT_EQ(p.game.history.undoList.count(), 1);
}

TEST_F(PointerDragTest, PressOnTheBackgroundTurnsTheCameraStepByStep) {
    pressPointer(drag, p, pointer(MessageKind::LeftButtonDown, -10, 5));
    dragPointer(drag, p, pointer(MessageKind::PointerMove, -12, 9));
    dragPointer(drag, p, pointer(MessageKind::PointerMove, -12, 9));  // no movement: no turn
    dragPointer(drag, p, pointer(MessageKind::PointerMove, 2, 0));    // over a piece: still the camera
    EXPECT_EQ(view.drags, (std::vector<std::vector<int>>{{-10, 5, -12, 9}, {-12, 9, 2, 0}}));
    EXPECT_EQ(p.ui.preview, FacetSet{});
    releasePointer(drag, p, pointer(MessageKind::LeftButtonUp, 2, 1));
    EXPECT_EQ(p.game.history.undoList.count(), 0);
    dragPointer(drag, p, pointer(MessageKind::PointerMove, 3, 3));  // after the release: nothing
    EXPECT_EQ(view.drags.size(), 2u);
}

TEST_F(PointerDragTest, WheelZoomsOnlyOnTheBackgroundOfACamera) {
    EXPECT_TRUE(zoomOnBackground(p, -1, 0, 120));
    EXPECT_FALSE(zoomOnBackground(p, 2, 0, 120)) << "over a piece the wheel turns it";
    view.camera = false;  // the 2-D views
    EXPECT_FALSE(zoomOnBackground(p, -1, 0, -120));
    EXPECT_EQ(view.zooms, std::vector<int>{120});
}

}  // namespace
