// Turns and animation frames played from the main loop: the order of frames, turn and
// delay on the timer, the player's own animated turns, and a stop in the middle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/playback.h"
#include "engine/turns.h"
#include "tests/support/engine_fakes.h"
#include "tests/support/fake_timer.h"

namespace {

// A renderer that animates every move it is asked to in `frames` frames, each followed by
// `pauseMs`, and logs what it is asked and how many turns were made at the time.
class AnimatingView final : public PuzzleView {
public:
    int frames = 3, pauseMs = 40;
    std::vector<std::string> log;

    void animateTurn(Puzzle& p, int, int, Direction, Control, MoveMode mode) override {
        left_ = frames;
        log.push_back("begin mode " + std::to_string(mode) + " after " + made(p));
    }
    int nextTurnFrame(Puzzle& p) override {
        if (left_ == 0) return kNoTurnFrame;
        --left_;
        log.push_back("frame after " + made(p));
        return pauseMs;
    }
    void endTurnAnimation(Puzzle&) override {
        if (left_ > 0) log.push_back("ended");
        left_ = 0;
    }
    void drawAllFacets(Puzzle&) override { log.push_back("scene"); }

private:
    static std::string made(const Puzzle& p) { return std::to_string(p.game.history.undoList.count()); }
    int left_ = 0;
};

struct PlaybackFixture : ::testing::Test {
    EngineFixture engine;
    AnimatingView view;
    FakeTimer timer;
    Playback playback{engine.puzzle, timer};
    Puzzle& p = engine.puzzle;

    void SetUp() override {
        p.seams.views = &view;
        p.settings.renderer = Renderer::SolidModel;  // the renderer that animates
        p.settings.delay = 7;
        p.seams.playback = &playback;
    }
    int turnsMade() const { return p.game.history.undoList.count(); }
};

const std::vector<Move> kTwoTurns = {{2, 0, kUp, kPlainMove}, {1, 3, kRight, kPlainMove}};

TEST_F(PlaybackFixture, EachTurnIsMadeThenItsFramesThenTheDelay) {
    int ends = 0;
    playTurns(p, kTwoTurns, [&] { ++ends; });
    while (timer.fire()) {
    }
    const std::vector<std::string> expected = {
        // The first turn at once: the view keeps the old position, the facets turn and the
        // first frame is drawn in the same step (before the undo record is written); the
        // other frames on the timer.
        "begin mode 1 after 0", "frame after 0", "frame after 1", "frame after 1",
        "begin mode 1 after 1", "frame after 1", "frame after 2", "frame after 2"};
    EXPECT_EQ(view.log, expected);
    // Three frame pauses and the delay, twice.
    EXPECT_EQ(timer.started, (std::vector<int>{40, 40, 40, 7, 40, 40, 40, 7}));
    EXPECT_EQ(turnsMade(), 2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(playback.busy());
}

TEST_F(PlaybackFixture, APlayersTurnIsMadeAtOnceAndAnimatesWithoutADelay) {
    ASSERT_TRUE(movePuzzle(p, 2, 0, kUp, kPlainMove, kHistoryMode));
    EXPECT_EQ(turnsMade(), 1);
    EXPECT_TRUE(playbackBusy(p));
    while (timer.fire()) {
    }
    EXPECT_EQ(view.log.front(), "begin mode 2 after 0");
    EXPECT_EQ(view.log.size(), 4u);
    EXPECT_EQ(timer.started, (std::vector<int>{40, 40, 40}));
    EXPECT_FALSE(playbackBusy(p));
}

TEST_F(PlaybackFixture, AStopMidTurnEndsItsAnimationDrawsTheSceneAndMakesNoFurtherTurn) {
    int ends = 0;
    playTurns(p, kTwoTurns, [&] { ++ends; });
    timer.fire();  // the second frame of the first turn
    stopPlayback(p);
    EXPECT_EQ(turnsMade(), 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timer.pending());
    EXPECT_FALSE(playback.busy());
    const std::vector<std::string> tail(view.log.end() - 2, view.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ended", "scene"}));
    stopPlayback(p);  // a second stop does nothing more
    EXPECT_EQ(ends, 1);
}

TEST_F(PlaybackFixture, NewTurnsStopThoseStillPlaying) {
    std::vector<int> ended;
    playTurns(p, kTwoTurns, [&] { ended.push_back(1); });
    playTurns(p, kTwoTurns, [&] { ended.push_back(2); });
    EXPECT_EQ(ended, std::vector<int>{1});
    while (timer.fire()) {
    }
    EXPECT_EQ(ended, (std::vector<int>{1, 2}));
    EXPECT_EQ(turnsMade(), 3);
}

TEST_F(PlaybackFixture, MovesTheViewDoesNotAnimateGoStraightToTheDelay) {
    struct Case {
        Renderer renderer;
        MoveMode mode;
    };
    // The flat renderer, and an instant move on the animating one.
    for (const Case c : {Case{Renderer::FlatNet, kAnimated}, Case{Renderer::SolidModel, kInstant}}) {
        p.settings.renderer = c.renderer;
        ASSERT_TRUE(movePuzzle(p, 2, 0, kUp, kPlainMove, c.mode));
        EXPECT_FALSE(playbackBusy(p)) << rendererNumber(c.renderer);
        EXPECT_TRUE(timer.started.empty()) << rendererNumber(c.renderer);
        for (const std::string& entry : view.log) EXPECT_EQ(entry.rfind("begin", 0), std::string::npos) << rendererNumber(c.renderer);
    }
    p.settings.renderer = Renderer::FlatNet;
    playTurns(p, kTwoTurns, {});
    EXPECT_EQ(timer.started, std::vector<int>{7});
    while (timer.fire()) {
    }
    EXPECT_EQ(timer.started, (std::vector<int>{7, 7}));
    EXPECT_EQ(turnsMade(), 4);
}

TEST(PlaybackWithoutTimer, TurnsAndFramesAreMadeAtOnce) {
    EngineFixture engine;
    Puzzle& p = engine.puzzle;
    AnimatingView view;
    p.seams.views = &view;
    p.settings.renderer = Renderer::SolidModel;
    bool ended = false;
    playTurns(p, kTwoTurns, [&] { ended = true; });
    EXPECT_TRUE(ended);
    EXPECT_EQ(p.game.history.undoList.count(), 2);
    EXPECT_EQ(view.log.size(), 8u);
    EXPECT_FALSE(playbackBusy(p));
}

}  // namespace
