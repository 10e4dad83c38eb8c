// The turn preview against the release it foretells: for every press, every release point
// and each modifier, the previewed facets are exactly those the release then moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/controls.h"
#include "engine/turn_preview.h"
#include "engine/turns.h"
#include "tests/support/engine_fakes.h"

namespace {

// Point (x, y) lies on face x, quadrant y. Records redraws.
class PointView final : public GridPickingView {
public:
    std::vector<std::tuple<int, int, bool>> drawn;  // (face, position, highlighted)
    int allFacetsDrawn = 0;
    void drawCornerFacet(Puzzle&, int face, int quadrant, bool highlight) override {
        drawn.emplace_back(face, quadrant, highlight);
    }
    // Inner facets take positions 4 to 7 of a face, after the four corners. The call carries no
    // highlight, so false is recorded.
    void drawInnerFacet(Puzzle&, int face, int quadrant) override { drawn.emplace_back(face, 4 + quadrant, false); }
    void drawAllFacets(Puzzle&) override { ++allFacetsDrawn; }
};

// Practice is on because a solved puzzle refuses plain moves outside it, and the flat net is
// chosen because it redraws facet by facet, which lets a test count the facets drawn. The
// recorders are installed before resetPuzzle, so a test that looks at drawn clears it first.
struct TurnPreviewTest : ::testing::Test {
    Puzzle p;
    RecordingEvents events;
    PointView view;

    void SetUp() override {
        applyDefaultSettings(p.settings);
        p.settings.renderer = Renderer::FlatNet;
        p.settings.practice = 1;
        p.seams.events = &events;
        p.seams.views = &view;
        resetPuzzle(p);
    }

    static int count(const FacetSet& set) {
        int n = 0;
        for (const auto& face : set) n += static_cast<int>(std::count(face.begin(), face.end(), true));
        return n;
    }
};

// Compares whole facets, so one that stays in place but turns also counts as changed. The result
// is complete only if the facets differ from each other: on a solved cube a swap of equal facets
// would go unnoticed.
FacetSet changedFacets(const CubeFacets& before, const CubeFacets& after) {
    FacetSet changed{};
    for (int face = 0; face < kFaces; ++face)
        for (int position = 0; position < kPositions; ++position)
            changed[face][position] = !(before[face][position] == after[face][position]);
    return changed;
}

// Runs 3 modifier pairs, 24 presses and 28 release points, 2016 drags in all. Release face -1
// stands for a point off the cube, where four of each seven release groups' quadrants are still
// passed through to both calls.
TEST_F(TurnPreviewTest, PreviewIsWhatTheReleaseTurnsForEveryDrag) {
    struct Modifiers { bool control, tab; };
    int turns = 0, nothing = 0;
    for (const Modifiers mod : {Modifiers{false, false}, Modifiers{true, false}, Modifiers{false, true}})
        for (int pressFace = 0; pressFace < kFaces; ++pressFace)
            for (int pressed = 0; pressed < kQuadrants; ++pressed)
                for (int releaseFace = -1; releaseFace < kFaces; ++releaseFace)
                    for (int released = 0; released < kQuadrants; ++released) {
                        SCOPED_TRACE(::testing::Message() << "press " << pressFace << "/" << pressed << " release "
                                                          << releaseFace << "/" << released << " control "
                                                          << mod.control << " tab " << mod.tab);
                        // Set afresh for each drag, since the release before it may have moved
                        // facets.
                        p.game.facets = labelledFacets();  // any movement shows
                        selectPiece(p, pressFace, pressed, mod.control, mod.tab);
                        previewRelease(p, releaseFace, released, mod.control, mod.tab);
                        // Copied before the release, which clears the preview and moves the facets
                        // that are compared.
                        const FacetSet previewed = p.ui.preview;
                        const CubeFacets before = p.game.facets;
                        releasePiece(p, releaseFace, released, mod.control, mod.tab);
                        EXPECT_EQ(previewed, changedFacets(before, p.game.facets));
                        EXPECT_EQ(p.ui.preview, FacetSet{}) << "the release clears the preview";
                        const int n = count(previewed);
                        // A half turn changes 10 facets and a whole-cube move all 48, the latter
                        // only with control held. Any other count would mean a partial or doubled
                        // turn.
                        EXPECT_TRUE(n == 0 || n == 10 || (mod.control && n == kFaces * kPositions)) << n;
                        (n == 0 ? nothing : turns) += 1;
                    }
    // Both kinds occur: turns, and releases that turn nothing (and preview nothing).
    EXPECT_GT(turns, 100);
    // Without these two lower bounds the loop would also pass if no drag turned anything, as an
    // empty preview equals an empty change.
    EXPECT_GT(nothing, 100);
}

TEST_F(TurnPreviewTest, NothingPreviewedWithoutPressOrOnARefusingPuzzle) {
    previewRelease(p, 2, 1, false, false);  // no press
    EXPECT_EQ(p.ui.preview, FacetSet{});
    EXPECT_FALSE(previewedMove(p, 2, 1, false, false));

    // The refusal is reflected in the preview too, so the user is not shown a turn that the
    // release would then decline.
    p.settings.practice = 0;  // solved outside practice: plain moves are refused
    selectPiece(p, 2, 0, false, false);
    previewRelease(p, 2, 1, false, false);
    EXPECT_EQ(p.ui.preview, FacetSet{});
    // A whole-cube drag is still made: all 48 facets.
    previewRelease(p, 2, 1, true, false);
    // The press was made without control and only the preview call has it, so the modifiers at the
    // time of the release decide the kind of move.
    EXPECT_EQ(count(p.ui.preview), kFaces * kPositions);
}

TEST_F(TurnPreviewTest, RedrawsOnlyWhatChangedAndKeepsThePressHighlight) {
    selectPiece(p, 2, 0, false, false);
    // Drops what the press and the set-up drew, so that only the preview's own redraws are
    // counted.
    view.drawn.clear();
    previewRelease(p, 2, 1, false, false);
    ASSERT_EQ(view.drawn.size(), 10u);
    // The pressed corner is among the ten facets that turn. Redrawing it plainly would wipe out
    // the mark of the press, so it has to be passed with highlight true.
    EXPECT_NE(std::find(view.drawn.begin(), view.drawn.end(), std::make_tuple(2, 0, true)), view.drawn.end())
        << "the pressed facet is drawn highlighted";
    view.drawn.clear();
    previewRelease(p, 2, 1, false, false);  // same place: nothing to redraw
    EXPECT_TRUE(view.drawn.empty());
    previewRelease(p, 2, 2, false, false);  // opposite quadrant: an illegal drag shows nothing
    // Ten again: going from a turn to no turn redraws the facets that lose their preview, and
    // nothing else.
    EXPECT_EQ(view.drawn.size(), 10u);
    EXPECT_EQ(p.ui.preview, FacetSet{});

    p.settings.renderer = Renderer::SolidModel;  // the 3-D model redraws its scene
    // Quadrant 3 is next to quadrant 0, so this is a legal drag and the preview changes from
    // empty. The counter has run since the set-up, so the 1 below also shows that nothing earlier
    // redrew the whole scene.
    previewRelease(p, 2, 3, false, false);
    EXPECT_EQ(view.allFacetsDrawn, 1);
}

TEST(FacetsTurnedBy, HalfTurnsMoveTenWholeCubeMovesAllInvalidNone) {
    for (int face = 0; face < kFaces; ++face)
        for (int position = 0; position < kQuadrants; ++position)
            for (Direction direction : {kUp, kRight, kDown, kLeft}) {
                const FacetSet set = facetsTurnedBy(Move{face, position, direction, kPlainMove});
                int n = 0;
                for (const auto& f : set) n += static_cast<int>(std::count(f.begin(), f.end(), true));
                EXPECT_EQ(n, 10);
                // A tab move differs from a plain one in its control value but turns the same
                // facets.
                EXPECT_EQ(set, facetsTurnedBy(Move{face, position, direction, kTabMove}));
            }
    const FacetSet all = facetsTurnedBy(Move{2, 0, kClockwise, kWholeCube});
    for (const auto& f : all) EXPECT_TRUE(std::all_of(f.begin(), f.end(), [](bool b) { return b; }));
    // Faces run from 0 to 5 and half-turn positions from 0 to 3. Values beyond these give an empty
    // set and must not be used as indexes.
    EXPECT_EQ(facetsTurnedBy(Move{7, 0, kUp, kPlainMove}), FacetSet{});
    EXPECT_EQ(facetsTurnedBy(Move{2, 4, kUp, kPlainMove}), FacetSet{});
}

}  // namespace
