// The turn preview as the 2-D views draw it: after a press and a drag, a full repaint shows
// in the preview's look exactly the facets that the release then turns, and nothing where
// the release would not turn.
#include <gtest/gtest.h>

#include <map>

#include "engine/controls.h"
#include "engine/turn_preview.h"
#include "views/facet_colours.h"
#include "views/flat/flat_view.h"
#include "views/isometric/isometric_view.h"
#include "tests/views/view_fixture.h"

namespace {

struct FacetPlace {
    int face, position;
};

struct Drag {
    int pressFace, pressQuadrant, releaseFace, releaseQuadrant;
    bool control;
};

// Same face to a neighbour, across to the adjacent face, the opposite quadrant (illegal),
// a face the corner does not touch (illegal), the pressed facet itself, a whole-cube drag.
constexpr Drag kDrags[] = {{2, 0, 2, 1, false}, {0, 2, 1, 0, false}, {3, 0, 5, 1, false},
                           {4, 3, 4, 0, false}, {1, 3, 1, 1, false}, {0, 0, 1, 0, false},
                           {2, 3, 2, 3, false}, {5, 2, 5, 3, true}};

struct ViewCase {
    const char* name;
    Renderer renderer;
    int width, height;
};

class PreviewInView : public ::testing::TestWithParam<ViewCase> {
protected:
    void SetUp() override {
        const ViewCase r = GetParam();
        view = r.renderer == Renderer::FlatNet ? static_cast<PuzzleView*>(&flat) : static_cast<PuzzleView*>(&isometric);
        f.setClientSize(r.width, r.height);
        f.p.settings.renderer = r.renderer;
        f.p.settings.practice = 1;
        f.p.seams.views = view;
        view->resizeView(f.p);
        // Each facet's triangle, drawn alone, names the facet in a full repaint.
        for (int face = 0; face < kFaces; ++face)
            for (int position = 0; position < kPositions; ++position) {
                f.canvas.clear();
                if (position < 4) view->drawCornerFacet(f.p, face, position, false);
                else view->drawInnerFacet(f.p, face, position - 4);
                const std::vector<Point> triangle = onlyPolygon(f.canvas);
                ASSERT_EQ(triangle.size(), 3u);
                facetOf[key(triangle)] = {face, position};
                if (position < 4) inside[face][position] = centroid(triangle);
            }
    }
    static std::vector<int> key(const std::vector<Point>& points) {
        std::vector<int> k;
        for (const Point& pt : points) k.insert(k.end(), {pt.x, pt.y});
        return k;
    }
    // The facets a full repaint draws in the preview's look.
    FacetSet shownAsPreview() {
        f.canvas.clear();
        view->paintView(f.p);
        FacetSet shown{};
        for (const auto& call : f.canvas.ofKind(RecordingCanvas::Kind::Polygon)) {
            const auto found = facetOf.find(key(call.points));
            if (found == facetOf.end()) continue;
            const auto [face, position] = found->second;
            const Facet& facet = f.p.game.facets[face][position];
            const Colour plain = facetColours(f.p, facet.colour, false).fill;
            shown[face][position] = call.pen.colour == f.p.settings.frameColor && call.brush.colour != plain;
        }
        return shown;
    }

    ViewFixture f;
    FlatView flat;
    IsometricView isometric;
    PuzzleView* view = nullptr;
    std::map<std::vector<int>, FacetPlace> facetOf;
    Point inside[kFaces][kQuadrants];
};

TEST_P(PreviewInView, ShowsExactlyWhatTheReleaseTurns) {
    int turning = 0;
    for (const Drag& d : kDrags) {
        SCOPED_TRACE(::testing::Message() << d.pressFace << "." << d.pressQuadrant << " to " << d.releaseFace << "."
                                          << d.releaseQuadrant << (d.control ? " with Control" : ""));
        resetPuzzle(f.p);
        const Point press = inside[d.pressFace][d.pressQuadrant], release = inside[d.releaseFace][d.releaseQuadrant];
        selectPiece(f.p, press.x, press.y, d.control, false);
        ASSERT_EQ(f.p.ui.currentFace, d.pressFace);
        ASSERT_EQ(f.p.ui.currentPosition, d.pressQuadrant);
        previewRelease(f.p, release.x, release.y, d.control, false);
        // A full repaint draws no press highlight, so the pressed facet shows as previewed too.
        EXPECT_EQ(shownAsPreview(), f.p.ui.preview);

        const FacetSet previewed = f.p.ui.preview;
        releasePiece(f.p, release.x, release.y, d.control, false);
        if (f.p.game.history.undoList.hasMoves()) {
            ++turning;
            EXPECT_EQ(previewed, facetsTurnedBy(f.p.game.history.undoList.newestFirst().begin()->unpack()));
        } else {
            EXPECT_EQ(previewed, FacetSet{}) << "nothing previewed where no turn happens";
        }
        EXPECT_EQ(shownAsPreview(), FacetSet{}) << "the release ends the preview";
    }
    EXPECT_EQ(turning, 5);
}

INSTANTIATE_TEST_SUITE_P(TwoDimensional, PreviewInView,
                         ::testing::Values(ViewCase{"FlatLandscape", Renderer::FlatNet, 800, 400}, ViewCase{"FlatPortrait", Renderer::FlatNet, 400, 800},
                                           ViewCase{"IsometricLandscape", Renderer::Isometric, 800, 400},
                                           ViewCase{"IsometricPortrait", Renderer::Isometric, 400, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
