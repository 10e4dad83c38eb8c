// The jumbling game's history: turns at stops only, undo and redo, scramble, reading back.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "jumble/jumble_game.h"

using namespace jumble;

namespace {
// Drives a jumbling game through its history: turns are made, undone, redone, scrambled and
// rebuilt from saved text, and positions are compared by key. A turn is accepted only at a
// stopping angle of the current position, so what is legal depends on the turns made before it.
// The last test covers the functions that choose a stop for a drag or a wheel step, which work on
// a position without a history.
const double kPartial = std::acos(1.0 / 3.0);
constexpr double kPi = std::numbers::pi;
}  // namespace

TEST(JumbleGame, TurnsStopOnlyAtStoppingAnglesAndUndoRedoRetraceThem) {
    JumbleGame game;
    EXPECT_FALSE(makeTurn(game, {0, 0.5}));  // no stop there
    ASSERT_TRUE(makeTurn(game, {0, kPartial}));
    EXPECT_FALSE(makeTurn(game, {2, kPi}));   // blocked after the partial turn
    ASSERT_TRUE(makeTurn(game, {4, kPi}));    // unlocked by it
    const std::string jumbled = positionKey(game.position);
    ASSERT_TRUE(undoTurn(game));
    ASSERT_TRUE(undoTurn(game));
    EXPECT_FALSE(undoTurn(game));
    EXPECT_TRUE(isSolved(game.position));
    ASSERT_TRUE(redoTurn(game));
    ASSERT_TRUE(redoTurn(game));
    EXPECT_FALSE(redoTurn(game));
    EXPECT_EQ(positionKey(game.position), jumbled);
    ASSERT_TRUE(undoTurn(game));
    // Axis 11 is free here because the partial turn about axis 0, which frees it along with axis
    // 4, is still in place.
    ASSERT_TRUE(makeTurn(game, {11, kPi}));
    EXPECT_FALSE(redoTurn(game));  // a new turn drops the turns undone
}

TEST(JumbleGame, AScrambleIsJumbledAndReadsBackFromItsSavedTurns) {
    JumbleGame game;
    scrambleGame(game, 7, 30);
    ASSERT_EQ(game.made.size(), 30u);
    EXPECT_FALSE(isSolved(game.position));
    int partial = 0;
    // Half turns count 0 and other angles 1, whatever their sign; a scramble of half turns alone
    // would not be jumbled.
    for (const MadeTurn& m : game.made) partial += std::fabs(std::fabs(m.turn.angle) - kPi) > 1e-9;
    EXPECT_GT(partial, 0);
    const JumbleRead read = parseJumbleGame(formatJumbleGame(savedTurns(game)));
    ASSERT_TRUE(read.ok) << read.problem;
    const JumbleGame again = gameOfRead(read);
    EXPECT_EQ(positionKey(again.position), positionKey(game.position));
    // The turns must come back too, not just the position, since undo works from them.
    EXPECT_EQ(again.made.size(), game.made.size());
}

TEST(JumbleGame, ADragSettlesAtTheNearestStopAndTheWheelStepsToTheNext) {
    const Position solved = solvedPosition();
    const struct {
        double dragged, settles;
    } cases[] = {
        {0.2, 0}, {-0.5, 0}, {1.0, kPartial}, {-1.5, -kPartial}, {1.8, kPi - kPartial},
        {3.0, kPi}, {-3.0, kPi}, {-2.0, -(kPi - kPartial)},
    };
    // Angle 0, staying put, competes with the stops: -0.5 is nearer to 0 than to -1.231. Distance
    // wraps round the circle, so -3.0 settles at pi, 0.14 away, and not at -1.911.
    for (const auto& c : cases) EXPECT_NEAR(nearestStop(solved, 6, c.dragged), c.settles, 1e-12) << c.dragged;
    EXPECT_NEAR(nextStop(solved, 6, +1), kPartial, 1e-12);
    EXPECT_NEAR(nextStop(solved, 6, -1), -kPartial, 1e-12);
    Position turned = solved;
    ASSERT_TRUE(applyTurn(turned, {0, kPartial}));
    EXPECT_EQ(nearestStop(turned, 2, 1.0), 0);  // blocked
    EXPECT_EQ(nextStop(turned, 2, 1), 0);
}
