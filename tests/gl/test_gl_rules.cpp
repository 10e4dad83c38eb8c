// Colour conversion, turn planning, turn axes and direction mapping of the GL renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <tuple>

#include "engine/puzzle.h"
#include "views/gl/gl_colours.h"
#include "views/gl/gl_geometry.h"
#include "views/gl/gl_picking.h"
#include "views/gl/gl_turn.h"

using gl_model::Vec3;

// With 255 as full scale, pure red gives 255 * 0.3 / 255 = 0.3 in all three colour channels, and
// alpha stays 1.
TEST(GlColours, MonoUsesTheWeightedGrey) {
    const GlColour red = glColourOf(rgb(255, 0, 0), true);
    EXPECT_FLOAT_EQ(red[0], 0.3f);
    EXPECT_FLOAT_EQ(red[1], 0.3f);
    EXPECT_FLOAT_EQ(red[2], 0.3f);
    EXPECT_FLOAT_EQ(red[3], 1.0f);
    // An uneven colour brings in the other weights: 0.3 * 174 + 0.59 * 178 + 0.11 * 195 = 178.67,
    // and 178.67 / 255 = 0.70067. The channels are compared exactly because a grey must hold one
    // value in all of them.
    const GlColour background = glColourOf(rgb(174, 178, 195), true);
    EXPECT_NEAR(background[0], 0.70067, 5e-6);
    EXPECT_EQ(background[0], background[2]);
}

// Without mono each channel is divided by 255 on its own, so 174 becomes 0.68235 and 195 becomes
// 0.76471.
TEST(GlColours, ColourModeDividesEachChannel) {
    const GlColour background = glColourOf(rgb(174, 178, 195), false);
    EXPECT_NEAR(background[0], 0.68235, 5e-6);
    EXPECT_NEAR(background[1], 0.69804, 5e-6);
    EXPECT_NEAR(background[2], 0.76471, 5e-6);
    EXPECT_FLOAT_EQ(background[3], 1.0f);
}

TEST(GlColours, TableHoldsFacesThenBorderThenBackground) {
    Puzzle p;
    // Fills the face colours first. The comparisons below pass false for mono, so they also rely
    // on the defaults leaving mono off.
    applyDefaultSettings(p.settings);
    // Border and background get colours that differ from each other, so swapping slots 6 and 7
    // would fail the test.
    p.settings.pieceBorder = rgb(1, 2, 3);
    p.settings.background = rgb(4, 5, 6);
    const GlColours table = makeGlColours(p);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(table[i], glColourOf(p.settings.faceColor[i], false)) << i;
    EXPECT_EQ(table[6], glColourOf(p.settings.pieceBorder, false));
    EXPECT_EQ(table[7], glColourOf(p.settings.background, false));
}

// The four results fit min(delay + 1, 10): delay 0 still gives one frame, 6 gives 7, and both 10
// and 25 stop at the cap of 10.
TEST(GlTurn, FramesFollowTheDelay) {
    EXPECT_EQ(turnFramesFor(10), 10);
    EXPECT_EQ(turnFramesFor(0), 1);
    EXPECT_EQ(turnFramesFor(25), 10);
    EXPECT_EQ(turnFramesFor(6), 7);
}

TEST(GlTurn, PlansTheFramesAnglesAndPausesOfEachTurn) {
    // One planned turn: the inputs, the angle in degrees reached after each step, and the pause
    // expected with them.
    struct Case {
        int delay, mode;
        bool wholeCube;
        std::vector<double> angles;
        int pause;
    };
    // The last angle is 180 for a half turn and 90 for a whole-cube turn. The step counts match
    // frames / mode in integers, with at least one step: delay 6 gives 7 frames, 7 / 2 = 3 steps
    // of 60 degrees, and delay 0 gives 1 / 2 = 0, raised to a single step of 180. In mode 1 the
    // pause is 40 * (delay / 10), so 25 gives 40 * 2 = 80.
    const Case cases[] = {
        {10, 1, false, {18, 36, 54, 72, 90, 108, 126, 144, 162, 180}, 40},
        {10, 2, false, {36, 72, 108, 144, 180}, 0},
        {10, 1, true, {9, 18, 27, 36, 45, 54, 63, 72, 81, 90}, 40},
        {6, 2, false, {60, 120, 180}, 0},
        {0, 2, false, {180}, 0},
        {25, 1, false, {18, 36, 54, 72, 90, 108, 126, 144, 162, 180}, 80},
    };
    for (const Case& c : cases) {
        const TurnAnimation plan = planTurnAnimation(turnFramesFor(c.delay), c.mode, c.wholeCube, c.delay);
        // Stops the test on a length mismatch, since the loop below indexes the plan by the
        // expected length and would read past a shorter one.
        ASSERT_EQ(plan.angles.size(), c.angles.size()) << c.delay << " " << c.mode;
        for (std::size_t i = 0; i < c.angles.size(); ++i) EXPECT_NEAR(plan.angles[i], c.angles[i], 1e-9);
        EXPECT_EQ(plan.pauseMs, c.pause) << c.delay << " " << c.mode;
    }
}

// The frame count and the delay are separate arguments because they can come from different
// moments. The division drops the remainder: 45 / 10 = 4 gives 160, and 9 / 10 = 0 gives no pause.
TEST(GlTurn, PauseUsesTheCurrentDelayWithFramesFixedEarlier) {
    // Frames fixed at 10 (delay 10 at context creation), delay raised to 45 later.
    EXPECT_EQ(planTurnAnimation(10, 1, false, 45).pauseMs, 160);
    EXPECT_EQ(planTurnAnimation(10, 1, false, 9).pauseMs, 0);
}

TEST(GlTurn, HugeDelaysSaturateInsteadOfOverflowing) {
    // 40 * (delay / 10) passes INT_MAX from delay 536870920 on.
    for (int delay : {536870910, 536870920, 1000000000, INT_MAX}) {
        // Worked out in long long so that the expected value can't overflow itself. Delay
        // 536870910 gives 2147483640, which still fits an int, while 536870920 gives 2147483680
        // and must be cut to INT_MAX.
        const long long exact = 40LL * (delay / 10);
        EXPECT_EQ(planTurnAnimation(10, 1, false, delay).pauseMs, std::min<long long>(exact, INT_MAX)) << delay;
    }
    // With mode at INT_MAX the pause is 0 even for the longest delay, which in mode 1 above
    // saturates at INT_MAX.
    EXPECT_EQ(planTurnAnimation(INT_MAX, INT_MAX, true, INT_MAX).pauseMs, 0);
}

TEST(GlTurn, WholeCubeMovesAreTheEnginesOnes) {
    EXPECT_TRUE(isWholeCubeMove(kUp, kWholeCube));
    // Directions 4 and kClockwise count as whole-cube moves without kWholeCube being passed; kLeft
    // and kRight below do not.
    EXPECT_TRUE(isWholeCubeMove(static_cast<Direction>(4), kPlainMove));
    EXPECT_TRUE(isWholeCubeMove(kClockwise, kTabMove));
    EXPECT_FALSE(isWholeCubeMove(kLeft, kPlainMove));
    EXPECT_FALSE(isWholeCubeMove(kRight, kTabMove));  // Tab held: still a half turn
}

TEST(GlTurn, WholeCubeAxesMatchTheTable) {
    // Indexed by face, then direction. Directions d and d + 2 have opposite axes, and no row uses
    // the axis that its own face looks along: face 2 looks along z and turns about x or y.
    const Vec3 table[6][4] = {
        {{-1, 0, 0}, {0, 0, -1}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, -1}, {0, 1, 0}, {0, 0, 1}, {0, -1, 0}},
        {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}},
        {{0, 0, 1}, {0, 1, 0}, {0, 0, -1}, {0, -1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}},
        {{-1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}},
    };
    for (int face = 0; face < 6; ++face)
        for (int d = 0; d < 4; ++d) {
            const Vec3 axis = wholeCubeAxis(face, static_cast<Direction>(d));
            EXPECT_TRUE(axis == table[face][d]) << face << " " << d;
            // Directions 4 to 7 must give the same axes as 0 to 3, so adding 4 changes nothing
            // here.
            EXPECT_TRUE(wholeCubeAxis(face, static_cast<Direction>(d + 4)) == table[face][d]) << face << " " << d + 4;
        }
    EXPECT_TRUE(wholeCubeAxis(2, kClockwise) == (Vec3{0, 1, 0}));
}

TEST(GlTurn, HalfTurnEdgesOfTheFrontFace) {
    struct Expect {
        Vec3 axis;
        float sign;
    };
    // Indexed by quadrant, then direction. The axis points at the cube edge the half turn goes
    // round: {1, 0, 1} lies between the front and right faces, and 180 degrees about it swaps x
    // with z. Opposite directions share the edge and differ in sign; since +180 and -180 end in
    // the same place, the sign decides which way the pieces sweep.
    const Expect table[4][4] = {
        {{{1, 0, 1}, -1}, {{0, 1, 1}, 1}, {{1, 0, 1}, 1}, {{0, 1, 1}, -1}},
        {{{1, 0, 1}, -1}, {{0, -1, 1}, -1}, {{1, 0, 1}, 1}, {{0, -1, 1}, 1}},
        {{{-1, 0, 1}, 1}, {{0, -1, 1}, -1}, {{-1, 0, 1}, -1}, {{0, -1, 1}, 1}},
        {{{-1, 0, 1}, 1}, {{0, 1, 1}, 1}, {{-1, 0, 1}, -1}, {{0, 1, 1}, -1}},
    };
    for (int q = 0; q < 4; ++q)
        for (int d = 0; d < 4; ++d) {
            const EdgeTurn edge = halfTurnEdge(2, q, static_cast<Direction>(d));
            EXPECT_TRUE(edge.axis == table[q][d].axis) << q << " " << d;
            EXPECT_EQ(edge.sign, table[q][d].sign) << q << " " << d;
        }
    // Another face must use its own edges: on face 0 this one lies between +x and +y.
    const EdgeTurn top = halfTurnEdge(0, 0, kUp);
    EXPECT_TRUE(top.axis == (Vec3{1, 1, 0}));
    EXPECT_EQ(top.sign, -1.0f);
}

TEST(GlPicking, RotationMatricesAndProducts) {
    // Filled with 7 so that a write by the refused call below would show.
    Matrix3 m{{{7, 7, 7}, {7, 7, 7}, {7, 7, 7}}};
    rotationMatrix(90, 1, 1, m);  // neither pure x nor pure y: untouched
    EXPECT_EQ(m[0][0], 7);
    rotationMatrix(90, 1, 0, m);
    EXPECT_NEAR(m[1][2], -1, 1e-7);
    EXPECT_NEAR(m[2][1], 1, 1e-7);
    Matrix3 y{};
    rotationMatrix(90, 0, 1, y);
    EXPECT_NEAR(y[0][2], 1, 1e-7);
    EXPECT_NEAR(y[2][0], -1, 1e-7);
    Matrix3 product{};
    // Column 0 of the product is where the x axis ends up, which is why the checks read [0][0],
    // [1][0] and [2][0].
    multiplyMatrix(m, y, product);  // Rx(90) * Ry(90): the x axis goes to -z, then to y
    EXPECT_NEAR(product[0][0], 0, 1e-6);
    EXPECT_NEAR(product[1][0], 1, 1e-6);
    EXPECT_NEAR(product[2][0], 0, 1e-6);
}

TEST(GlPicking, EyePointOffTheFourViewsPicksNothing) {
    // View 4 is just past the last valid one, 3; both results must then be -1.
    const PickedFacet picked = pickFromEyePoint(0, 0, -9, 400, 400, 4, 90);
    EXPECT_EQ(picked.face, -1);
    EXPECT_EQ(picked.quadrant, -1);
}

TEST(GlPicking, MidlinesCountAsRightAndLower) {
    // View 0 and 1 rotations undone by hand: a point straight ahead lies on the cube's
    // diagonal; a point in front of the front face centre, on both midlines, in view 1.
    // With no rotation left (a = 0) the eye point maps to itself.
    const PickedFacet front = pickFromEyePoint(0, 0, 1.1f - 10, 400, 400, 1, 0);
    EXPECT_EQ(front.face, 2);
    EXPECT_EQ(front.quadrant, 1);
}

TEST(GlPicking, DirectionTable) {
    // view, face, key, result
    const std::tuple<int, int, int, int> cases[] = {
        {0, 1, 0, 11}, {0, 1, 8, 0}, {2, 3, 0, 10}, {2, 3, 8, 3},
        {0, 1, 1, 8}, {0, 1, 11, 3}, {0, 3, 1, 11}, {0, 3, 9, 0},
        {1, 0, 0, 8}, {1, 0, 3, 11}, {1, 0, 8, 1}, {1, 0, 11, 0},
        {3, 4, 0, 9}, {3, 4, 3, 8}, {3, 4, 8, 2}, {3, 4, 10, 0},
        {1, 5, 0, 2}, {1, 5, 1, 3}, {1, 5, 8, 10}, {1, 5, 11, 9},
        {0, 0, 0, 0}, {0, 0, 9, 9}, {1, 1, 2, 2}, {2, 2, 10, 10}, {1, 3, 8, 8},
    };
    for (const auto& [view, face, key, expected] : cases) {
        // The mapping rewrites its argument in place, so it gets a copy and the key stays
        // available for the failure message.
        int direction = key;
        EXPECT_TRUE(mapGlScreenDirection(view, face, direction)) << view << face << key;
        EXPECT_EQ(direction, expected) << "view " << view << " face " << face << " key " << key;
    }
}

TEST(GlPicking, RefusesNonDirectionsAndPassesTurns) {
    for (int view = 0; view < 4; ++view)
        for (int face = 0; face < 6; ++face) {
            // These keys are refused whatever the view and face, including 4 and 6, which lie
            // between accepted values.
            for (int key : {4, 6, -1, 12, 100}) {
                int direction = key;
                EXPECT_FALSE(mapGlScreenDirection(view, face, direction)) << key;
            }
            for (int key : {5, 7}) {
                int direction = key;
                EXPECT_TRUE(mapGlScreenDirection(view, face, direction));
                EXPECT_EQ(direction, key);
            }
        }
    // Face 2 in view 1 is an identity case: each accepted key must come back unchanged.
    for (int key : {0, 1, 2, 3, 5, 7, 8, 9, 10, 11}) {
        int direction = key;
        EXPECT_TRUE(mapGlScreenDirection(1, 2, direction));
        EXPECT_EQ(direction, key);
    }
}

TEST(GlLetters, EveryLetterFillsItsUnitBoxWithStrokesInsideIt) {
    std::set<char> seen;
    for (const auto& l : gl_model::kLetterStrokes) {
        SCOPED_TRACE(l.letter);
        EXPECT_TRUE(seen.insert(l.letter).second) << "each letter once";
        // The count must fit the stroke array before the loop uses it as a bound.
        ASSERT_GE(l.count, 1);
        ASSERT_LE(l.count, static_cast<int>(l.strokes.size()));
        // Each minimum starts at the top of the unit range and each maximum at the bottom, so the
        // first stroke replaces them.
        float minX = 1, maxX = 0, minY = 1, maxY = 0;
        for (int i = 0; i < l.count; ++i) {
            const auto& s = l.strokes[static_cast<std::size_t>(i)];
            EXPECT_FALSE(s.x0 == s.x1 && s.y0 == s.y1) << "stroke " << i << " has no length";
            for (float v : {s.x0, s.x1, s.y0, s.y1}) {
                EXPECT_GE(v, 0.0f);
                EXPECT_LE(v, 1.0f);
            }
            minX = std::min({minX, s.x0, s.x1});
            maxX = std::max({maxX, s.x0, s.x1});
            minY = std::min({minY, s.y0, s.y1});
            maxY = std::max({maxY, s.y0, s.y1});
        }
        // Exact comparison works because min and max just copy table values. A letter that stopped
        // short of one side would be drawn smaller than its box.
        EXPECT_EQ(minX, 0.0f);
        EXPECT_EQ(maxX, 1.0f);
        EXPECT_EQ(minY, 0.0f);
        EXPECT_EQ(maxY, 1.0f);
    }
    // The default face letters are all in the table, in either case; others get the box.
    for (char c : {'R', 'Y', 'B', 'O', 'W', 'G'}) {
        EXPECT_EQ(gl_model::strokesOf(c).letter, c);
        // The lower-case form is built by offset and must find the upper-case entry.
        EXPECT_EQ(gl_model::strokesOf(static_cast<char>(c - 'A' + 'a')).letter, c);
    }
    EXPECT_EQ(gl_model::strokesOf('Q').letter, '?');
}
