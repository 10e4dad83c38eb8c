// The views a caller reaches through viewsOf: the installed one, else one that does nothing.
#include <gtest/gtest.h>

#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "tests/support/engine_fakes.h"

namespace {

TEST(ViewsOf, WithoutViewsEveryOperationDoesNothingAndAnswersNo) {
    Puzzle p;
    // An arbitrary width, read back at the end to show that none of the calls, resizeView and
    // resetView included, touched the puzzle's own state.
    p.ui.clientWidth = 123;
    PuzzleView& views = viewsOf(p);
    views.resizeView(p);
    views.paintView(p);
    views.drawCornerFacet(p, 0, 0, true);
    views.drawInnerFacet(p, 0, 0);
    views.drawAllFacets(p);
    views.animateTurn(p, 0, 0, kDown, kPlainMove, kAnimated);
    views.endTurnAnimation(p);
    views.coloursChanged(p);
    views.resetView(p);
    // The out-parameters start at values a caller could recognise, so the checks below show that a
    // refusing view leaves them as they were, not merely that it returns false.
    int face = 7, quadrant = 7, direction = kLeft;
    EXPECT_FALSE(views.selectFacet(p, 10, 10, face, quadrant));
    EXPECT_EQ(face, 7);
    EXPECT_FALSE(views.mapScreenDirection(p, 0, direction));
    EXPECT_EQ(direction, kLeft);
    EXPECT_FALSE(views.dragView(p, 0, 0, 5, 5));
    EXPECT_FALSE(views.zoomView(p, 120));
    EXPECT_EQ(views.nextTurnFrame(p), kNoTurnFrame);
    EXPECT_TRUE(views.facetCentres(p).empty());
    EXPECT_EQ(p.ui.clientWidth, 123);
    // Focus is kept in the puzzle's ui state and not in the view, so it changes with no view
    // installed.
    focusIn(p);
    EXPECT_EQ(p.ui.focus, 1);
    focusOut(p);
    EXPECT_EQ(p.ui.focus, 0);
}

TEST(ViewsOf, TheInstalledViewAnswersAndTakingItAwayLeavesNothing) {
    Puzzle p;
    RecordingView view;
    p.seams.views = &view;
    EXPECT_EQ(&viewsOf(p), &view);
    viewsOf(p).drawAllFacets(p);
    EXPECT_EQ(view.allFacetsDrawn, 1);
    // viewsOf must look at the seam on each call: were the earlier view remembered, its counter
    // would reach 2 below.
    p.seams.views = nullptr;
    viewsOf(p).drawAllFacets(p);
    EXPECT_EQ(view.allFacetsDrawn, 1);
    EXPECT_NE(&viewsOf(p), &view);
}

}  // namespace
