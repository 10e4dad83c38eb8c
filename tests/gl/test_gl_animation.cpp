// The turn animation on a real surface: frame angles, pauses, the highlight in the first
// frame only, what turns, the return to rest, and a repaint or an early end mid-turn.
#include "engine/turns.h"
#include "tests/gl/gl_fixture.h"

namespace {

struct FrameRecord {
    double angle;
    int turnFace, control;
    int currentFace;
};

}  // namespace

class GlAnimation : public GlViewFixture {
protected:
    void SetUp() override {
        GlViewFixture::SetUp();
        open(300, 300, 9);  // front view: only face 2 in sight
        onFrame = [this] {
            const GlTurnState& turn = glView->turnState();
            frames.push_back({turn.angle, turn.face, turn.control, p.ui.currentFace});
        };
    }
    std::vector<int> pauses;
    std::vector<FrameRecord> frames;

    // Begins a move's animation and draws its frames one after another, as the main loop's
    // timer would, keeping the pause each frame asks for.
    void animate(int face, int position, Direction direction, Control control, MoveMode mode) {
        glView->animateTurn(p, face, position, direction, control, mode);
        for (int pause = glView->nextTurnFrame(p); pause != kNoTurnFrame; pause = glView->nextTurnFrame(p))
            pauses.push_back(pause);
    }
};

TEST_F(GlAnimation, HalfTurnWithTheDefaultDelay) {
    animate(2, 0, kUp, kPlainMove, kAnimated);
    ASSERT_EQ(frames.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(frames[i].angle, 18.0 * (i + 1));
        EXPECT_EQ(frames[i].turnFace, 2);
        EXPECT_EQ(frames[i].control, 0);
    }
    EXPECT_EQ(pauses, std::vector<int>(10, 40));
    EXPECT_EQ(glView->turnState().face, GlTurnState::kRest);
    EXPECT_EQ(glView->turnState().position, -1);
    EXPECT_EQ(glView->turnState().direction, -1);
    EXPECT_EQ(glView->turnState().control, 0);
}

TEST_F(GlAnimation, UndoSpeedAndShortDelays) {
    struct Case {
        int delayAtCreation, delay;
        MoveMode mode;
        std::vector<double> angles;
        int pause;
    };
    const Case cases[] = {
        {10, 10, kHistoryMode, {36, 72, 108, 144, 180}, 0},
        {6, 6, kHistoryMode, {60, 120, 180}, 0},
        {0, 0, kHistoryMode, {180}, 0},
        {0, 0, kAnimated, {180}, 0},
    };
    for (const Case& c : cases) {
        p.settings.delay = c.delayAtCreation;
        open(200, 200, 9);
        frames.clear();
        pauses.clear();
        p.settings.delay = c.delay;
        animate(2, 1, kRight, kPlainMove, c.mode);
        ASSERT_EQ(frames.size(), c.angles.size()) << c.delay << " mode " << c.mode;
        for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_DOUBLE_EQ(frames[i].angle, c.angles[i]);
        EXPECT_EQ(pauses, std::vector<int>(frames.size(), c.pause));
    }
}

TEST_F(GlAnimation, WholeCubeMoveTurnsNinetyDegrees) {
    animate(2, 0, kClockwise, kWholeCube, kAnimated);
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_DOUBLE_EQ(frames.front().angle, 9.0);
    EXPECT_DOUBLE_EQ(frames.back().angle, 90.0);
    EXPECT_EQ(frames.back().control, 1);
    EXPECT_EQ(glView->turnState().control, 0);
}

TEST_F(GlAnimation, HighlightOnlyInTheFirstFrame) {
    p.ui.currentFace = 2;
    p.ui.currentPosition = 3;
    std::vector<int> highlighted;
    const gl_model::Vec3 pressed = facetCentre(2, 3, 1.012f);
    onFrame = [&] {
        const Frame frame = readBackBuffer(p.ui.clientWidth, p.ui.clientHeight);
        highlighted.push_back(faceOfPixel(pixelAt(frame, pressed)) == -1);
    };
    // A turn of the right edge, which leaves the pressed upper-left facet in place.
    animate(2, 0, kUp, kPlainMove, kAnimated);
    ASSERT_EQ(highlighted.size(), 10u);
    EXPECT_TRUE(highlighted[0]);
    for (std::size_t i = 1; i < highlighted.size(); ++i) EXPECT_FALSE(highlighted[i]) << i;
    EXPECT_EQ(p.ui.currentFace, -1);
    EXPECT_EQ(p.ui.currentPosition, -1);
}

TEST_F(GlAnimation, HalfTurnSwingsTheEdgesTenFacetsOnly) {
    // Front view, right edge of the front face turned up: at 180 degrees the right face's
    // facets stand where the front's right half was; the left half never moves.
    std::vector<Frame> seen;
    onFrame = [&] { seen.push_back(readBackBuffer(p.ui.clientWidth, p.ui.clientHeight)); };
    animate(2, 0, kUp, kPlainMove, kAnimated);
    ASSERT_EQ(seen.size(), 10u);
    const Frame& last = seen.back();
    for (int position : {0, 1, 4, 5})
        EXPECT_EQ(faceOfPixel(pixelAt(last, facetCentre(2, position))), 3) << position;
    for (const Frame& frame : seen)
        for (int position : {2, 3, 6, 7})
            EXPECT_EQ(faceOfPixel(pixelAt(frame, facetCentre(2, position))), 2) << position;
    // Back at rest, a repaint shows the puzzle as it is.
    EXPECT_EQ(faceOfPixel(pixelAt(draw(), facetCentre(2, 0))), 2);
}

TEST_F(GlAnimation, WholeCubeMoveBringsTheNeighbourFaceToTheFront) {
    // Face 2 moved right (direction 1, about +y): the left face arrives in front.
    std::vector<Frame> seen;
    onFrame = [&] { seen.push_back(readBackBuffer(p.ui.clientWidth, p.ui.clientHeight)); };
    animate(2, 0, kRight, kWholeCube, kAnimated);
    ASSERT_FALSE(seen.empty());
    for (int position = 0; position < 8; ++position)
        EXPECT_EQ(faceOfPixel(pixelAt(seen.back(), facetCentre(2, position))), 1) << position;
}

TEST_F(GlAnimation, MoveWithDirectionAboveThreeIsShownAsAWholeCubeMove) {
    animate(2, 0, static_cast<Direction>(4), kPlainMove, kAnimated);
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_EQ(frames.back().control, 1);
    EXPECT_DOUBLE_EQ(frames.back().angle, 90.0);
}

TEST_F(GlAnimation, FramesShowThePositionBeforeTheMoveTurningEvenWhenMadeFirst) {
    // The engine makes the move right after beginning its animation; the frames, and a
    // repaint between them, still show the old position turning, the pressed facet too.
    std::vector<Frame> seen;
    onFrame = [&] { seen.push_back(readBackBuffer(p.ui.clientWidth, p.ui.clientHeight)); };
    p.ui.currentFace = 2;
    p.ui.currentPosition = 3;
    glView->animateTurn(p, 2, 0, kUp, kPlainMove, kAnimated);
    EXPECT_EQ(p.ui.currentFace, -1) << "the pressed facet is kept for the first frame only";
    p.seams.views = nullptr;  // the move itself draws nothing here
    movePieces(p, 2, 0, kUp, kPlainMove, kInstant);
    ASSERT_NE(glView->nextTurnFrame(p), kNoTurnFrame);
    glView->paintView(p);  // a repaint in the middle of the turn
    ASSERT_EQ(seen.size(), 2u);
    // (Facet 2.3 is the pressed one, outlined in the first frame.)
    for (const Frame& frame : seen)
        for (int position : {2, 6, 7})
            EXPECT_EQ(faceOfPixel(pixelAt(frame, facetCentre(2, position))), 2) << position;
    EXPECT_TRUE(glView->animating());
    glView->endTurnAnimation(p);
    EXPECT_FALSE(glView->animating());
    EXPECT_EQ(glView->turnState().face, GlTurnState::kRest);
    EXPECT_EQ(glView->nextTurnFrame(p), kNoTurnFrame);
    EXPECT_EQ(seen.size(), 2u) << "an ended animation draws no further frame";
}
