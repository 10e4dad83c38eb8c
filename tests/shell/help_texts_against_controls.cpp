// The help texts against the game: which keys turn a piece on a corner facet is found by
// pressing every key through the real input path with each renderer's direction mapping,
// and the Features text must say what was found.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>

#include "engine/controls.h"
#include "engine/facet.h"
#include "engine/puzzle.h"
#include "shell/present/help_texts.h"
#include "tests/support/fake_window_system.h"
#include "views/flat/flat_view.h"
#include "views/gl/gl_camera.h"
#include "views/gl/gl_picking.h"
#include "views/isometric/isometric_view.h"

namespace {

using DirectionMap = std::function<bool(Puzzle&, int face, int& direction)>;

// Every point is on the chosen corner facet; directions are mapped by the renderer's rule.
class PointedFacet final : public PuzzleView {
public:
    explicit PointedFacet(DirectionMap map) : map_(std::move(map)) {}
    int face = 0, quadrant = 0;
    // Both coordinates are ignored and the answer is always true, so turns() can press at 0, 0 and
    // still hit the facet stored in face and quadrant. No window size or layout takes part in the
    // hit.
    bool selectFacet(Puzzle&, int, int, int& f, int& q) override {
        f = face;
        q = quadrant;
        return true;
    }
    // A false from the renderer's rule is passed on unchanged, and a remapped direction comes back
    // through the reference, so the input code sees what the rule decided.
    bool mapScreenDirection(Puzzle& p, int f, int& direction) override { return map_(p, f, direction); }

private:
    DirectionMap map_;
};

// Together the two groups are the eight directions of the Features text. They stay apart because a
// facet's shape is judged by how many keys of each group turn it.
constexpr std::array<Direction, 4> kArrows = {kUp, kRight, kDown, kLeft};
constexpr std::array<Direction, 4> kDiagonals = {kUpperRight, kLowerRight, kLowerLeft, kUpperLeft};

// The renderer has to agree with the map, since turns() puts it into the settings while the map
// answers for the view. The name only labels failures and is shared by several angles, so it does
// not identify a case.
struct ViewCase {
    const char* name;
    Renderer renderer;
    DirectionMap map;
};

// Whether the key `direction` (with or without Control) moves anything on that facet.
bool turns(const ViewCase& view, int face, int quadrant, Direction direction, bool control) {
    // Declared before the puzzle, which keeps a pointer to it in its seams, so that it is
    // destroyed after the puzzle.
    PointedFacet pointed(view.map);
    pointed.face = face;
    pointed.quadrant = quadrant;
    // Each key gets its own freshly reset puzzle, so a turn made by one key cannot change the
    // result for the next. The defaults go in first because they could overwrite the practice and
    // renderer settings chosen below.
    Puzzle p;
    applyDefaultSettings(p.settings);
    resetPuzzle(p);
    p.settings.practice = 1;
    p.settings.renderer = view.renderer;
    p.seams.views = &pointed;
    // The snapshot is taken after the reset and just before the press, so a difference can only
    // come from the key. It shows that something moved, not which piece.
    const CubeFacets before = p.game.facets;
    movePuzzleInput(p, 0, 0, direction, control, false);
    return p.game.facets != before;
}

// Presses all eight directions without Control and gathers those that turn something. They are
// stored as plain ints, which containsAll() and countOf() look up again.
std::set<int> turningKeys(const ViewCase& view, int face, int quadrant) {
    std::set<int> keys;
    for (Direction d : kArrows)
        if (turns(view, face, quadrant, d, false)) keys.insert(d);
    for (Direction d : kDiagonals)
        if (turns(view, face, quadrant, d, false)) keys.insert(d);
    return keys;
}

bool containsAll(const std::set<int>& keys, const std::array<Direction, 4>& wanted) {
    for (int d : wanted)
        if (!keys.count(d)) return false;
    return true;
}

// A set holds a key at most once, so each lookup adds 0 or 1 and the result lies between 0 and 4.
int countOf(const std::set<int>& keys, const std::array<Direction, 4>& among) {
    int n = 0;
    for (int d : among) n += static_cast<int>(keys.count(d));
    return n;
}

// Gives twelve cases: two shapes for each of the two drawn views, four preset angles of the model
// and four free cameras. The cases refer to the four views passed in, which must outlive the
// returned vector.
std::vector<ViewCase> allViews(FlatView& flatLandscape, FlatView& flatPortrait, IsometricView& isoLandscape,
                               IsometricView& isoPortrait) {
    // The inner lambda holds the view by reference, so it uses the layout that layOut() gave that
    // very object.
    auto viewMap = [](PuzzleView& v) {
        return [&v](Puzzle& p, int face, int& d) { return v.mapScreenDirection(p, face, d); };
    };
    std::vector<ViewCase> views = {
        {"flat landscape", Renderer::FlatNet, viewMap(flatLandscape)},
        {"flat portrait", Renderer::FlatNet, viewMap(flatPortrait)},
        {"isometric landscape", Renderer::Isometric, viewMap(isoLandscape)},
        {"isometric portrait", Renderer::Isometric, viewMap(isoPortrait)},
    };
    for (int angle = 0; angle < 4; ++angle)
        views.push_back({"3-D model", Renderer::SolidModel, [angle](Puzzle&, int face, int& d) {
                             // The angle is captured by value, because the loop variable is gone
                             // by the time the map is called.
                             return mapGlScreenDirection(angle, face, d);
                         }});
    // The free camera: each preset turned by a drag on the background.
    for (int angle = 0; angle < 4; ++angle) {
        Matrix3 camera{};
        // The third argument runs through 260, 270, 280 and 290, so every preset gets a different
        // drag. The product is written into camera, which the map then copies because the matrix
        // lives for one pass of the loop.
        multiplyMatrix(trackballRotation(200, 200, 260 + 10 * angle, 170, 400, 400), presetRotation(angle, 90), camera);
        views.push_back({"3-D model, free camera", Renderer::SolidModel, [camera](Puzzle&, int face, int& d) {
                             return mapCameraScreenDirection(camera, face, d);
                         }});
    }
    return views;
}

// Only the view outlives this call; the window and puzzle exist just to hand it a client size. 800
// by 400 gives the landscape layout and 400 by 800 the portrait one.
void layOut(PuzzleView& view, int width, int height) {
    FakeWindowSystem window;
    window.clientWidth = width;
    window.clientHeight = height;
    Puzzle p;
    applyDefaultSettings(p.settings);
    p.seams.window = &window;
    view.resizeView(p);
}

bool says(std::string_view text, std::string_view claim) { return text.find(claim) != std::string_view::npos; }

TEST(HelpTexts, CornerFacetKeysAreTheOnesTheControlsTurn) {
    FlatView flatLandscape, flatPortrait;
    IsometricView isoLandscape, isoPortrait;
    layOut(flatLandscape, 800, 400);
    layOut(flatPortrait, 400, 800);
    layOut(isoLandscape, 800, 400);
    layOut(isoPortrait, 400, 800);
    const std::string_view text = featuresText();
    // The wording is asserted before any key is pressed: if a sentence is reworded the test stops
    // here, since the checks below would no longer test what the text says.
    ASSERT_TRUE(says(text, "On a corner facet six of the eight directions turn"));
    ASSERT_TRUE(says(text, "In the flat view every face is drawn square, so all four arrows turn and two "
                           "diagonal keys."));
    ASSERT_TRUE(says(text, "In the isometric view and on the 3-D model a face drawn as a diamond turns with "
                           "all four diagonal keys and with the two arrows along the cut."));

    for (const ViewCase& view : allViews(flatLandscape, flatPortrait, isoLandscape, isoPortrait)) {
        int diamondFaces = 0;
        for (int face = 0; face < kFaces; ++face) {
            bool diamond = false;
            for (int q = 0; q < kQuadrants; ++q) {
                SCOPED_TRACE(std::string(view.name) + " face " + std::to_string(face) + " quadrant " +
                             std::to_string(q));
                const std::set<int> keys = turningKeys(view, face, q);
                // Six keys alone would also allow three arrows and three diagonals, so the split
                // is checked as well: 4 + 2 either way. The two shapes exclude each other, because
                // one needs exactly two diagonals and the other all four.
                EXPECT_EQ(keys.size(), 6u);
                const bool square = containsAll(keys, kArrows) && countOf(keys, kDiagonals) == 2;
                const bool drawnAsDiamond = containsAll(keys, kDiagonals) && countOf(keys, kArrows) == 2;
                EXPECT_TRUE(square || drawnAsDiamond);
                if (view.renderer == Renderer::FlatNet) {
                    EXPECT_TRUE(square);
                }
                // One diamond quadrant is enough to count the face, and the face is counted once
                // however many of its quadrants qualify.
                diamond = diamond || drawnAsDiamond;
            }
            diamondFaces += diamond ? 1 : 0;
        }
        if (view.renderer != Renderer::FlatNet) {
            // Without this, a view that drew every face square would pass the loop above, and the
            // sentence about diamonds would go untested.
            EXPECT_GT(diamondFaces, 0) << view.name << ": the diamond sentence is about nothing";
        }
    }
}

TEST(HelpTexts, FiveAndSlashTurnOnlyWithControl) {
    const std::string_view text = featuresText();
    ASSERT_TRUE(says(text, "Without Control, 5 and \"/\" do nothing."));
    ASSERT_TRUE(says(text, "Control with 5 (or F12) turns it clockwise"));
    const ViewCase gl{"3-D model", Renderer::SolidModel, [](Puzzle&, int face, int& d) { return mapGlScreenDirection(1, face, d); }};
    for (int face = 0; face < kFaces; ++face) {
        for (Direction d : {kClockwise, kCounterclockwise}) {
            // The same key is tried both ways on each face, so the Control flag is the only
            // difference between the two results.
            EXPECT_FALSE(turns(gl, face, 0, d, false)) << face << " " << d;
            EXPECT_TRUE(turns(gl, face, 0, d, true)) << face << " " << d;
        }
    }
}

TEST(HelpTexts, SayNothingTheGameDoesNotDo) {
    const std::string_view features = featuresText();
    for (std::string_view wrong : {"Vuvav2a", "Varar3a", "diamonds are ignored", "only the two diagonal keys",
                                   "rotates the whole cube"})
        EXPECT_FALSE(says(features, wrong)) << wrong;
    EXPECT_TRUE(says(features, "Holding Tab or Alt marks a move"));
    EXPECT_TRUE(says(features, "never judged as a solve"));
    EXPECT_TRUE(says(features, "counts as a press on the corner facet of its quarter"));
}

TEST(HelpTexts, TellOfTheTurnPreviewAndTheFreeCamera) {
    const std::string_view features = featuresText();
    EXPECT_TRUE(says(features, "the pieces that would turn if it were released at the pointer are shown"));
    EXPECT_TRUE(says(features, "Where a release would turn nothing, nothing is shown."));
    EXPECT_TRUE(says(features, "a left drag that starts on the background (not on a piece) turns the view freely"));
    EXPECT_TRUE(says(features, "the wheel on the background zooms"));
    EXPECT_TRUE(says(features, "V turns the 3-D model to its next viewing angle"));
    EXPECT_TRUE(says(features, "B puts the view back to its viewing angle"));
}

TEST(HelpTexts, AboutNamesThisProgramItsVersionAndItsHome) {
    const std::string version = aboutVersionText("1.2.3");
    EXPECT_TRUE(says(version, "Linux"));
    EXPECT_TRUE(says(version, "Version 1.2.3"));
    EXPECT_FALSE(says(version, "Windows"));
    EXPECT_TRUE(says(aboutWebText(), "README.md"));
    EXPECT_FALSE(says(aboutWebText(), "http"));
}

}  // namespace
