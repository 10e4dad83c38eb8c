// The keyboard cursor on synthetic layouts: the nearest facet in the step's cone, its ties,
// entering a view whose facets do not hold the cursor, cycling through faces and facets, and
// eight-key walks that reach every facet of any layout.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "engine/keyboard_cursor.h"
#include "tests/support/cursor_walk.h"

namespace {

FacetPlace facetNumber(int n) { return FacetPlace{n / kPositions, n % kPositions}; }

// `columns` x `rows` centres `pitch` apart, numbered row by row.
std::vector<FacetCentre> grid(int columns, int rows, double pitch = 10) {
    std::vector<FacetCentre> centres;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) centres.push_back({facetNumber(r * columns + c), c * pitch, r * pitch});
    return centres;
}

TEST(KeyboardCursor, StepsToTheNearestFacetInTheCone) {
    const std::vector<FacetCentre> g = grid(4, 3);
    const FacetPlace middle = facetNumber(5);  // column 1, row 1
    struct Case {
        CursorStep step;
        int expected;
    };
    const Case cases[] = {
        {CursorStep::Up, 1},       {CursorStep::Right, 6},    {CursorStep::Down, 9},
        {CursorStep::Left, 4},     {CursorStep::UpRight, 2},  {CursorStep::DownRight, 10},
        {CursorStep::DownLeft, 8}, {CursorStep::UpLeft, 0},
    };
    for (const Case& c : cases) {
        const auto target = cursorTarget(g, middle, c.step);
        ASSERT_TRUE(target) << cursorStepName(c.step);
        EXPECT_EQ(*target, facetNumber(c.expected)) << cursorStepName(c.step);
    }
    // At the edge the cone holds nothing: the cursor stays.
    EXPECT_FALSE(cursorTarget(g, facetNumber(0), CursorStep::Up));
    EXPECT_FALSE(cursorTarget(g, facetNumber(0), CursorStep::Left));
    EXPECT_FALSE(cursorTarget(g, facetNumber(3), CursorStep::UpRight));
}

TEST(KeyboardCursor, TheConeDecidesWhatANearerFacetOffToTheSideCounts) {
    const FacetPlace a{0, 0}, near{0, 1}, far{0, 2}, edge{0, 3};
    // `near` is 50 degrees off right: outside the right step's cone; `far` is straight right.
    const std::vector<FacetCentre> centres = {{a, 0, 0}, {near, 6.43, -7.66}, {far, 20, 0}};
    EXPECT_EQ(cursorTarget(centres, a, CursorStep::Right), far);
    EXPECT_EQ(cursorTarget(centres, a, CursorStep::Up), near);
    EXPECT_EQ(cursorTarget(centres, a, CursorStep::UpRight), near);
    // Exactly on the 45-degree edge of the straight cones: in both, nearest wins.
    const std::vector<FacetCentre> onEdge = {{a, 0, 0}, {edge, 10, -10}, {far, 30, 0}};
    EXPECT_EQ(cursorTarget(onEdge, a, CursorStep::Right), edge);
    EXPECT_EQ(cursorTarget(onEdge, a, CursorStep::Up), edge);
    // 45 degrees off the diagonal: outside its 30-degree cone.
    const std::vector<FacetCentre> offDiagonal = {{a, 0, 0}, {near, 10, 0}};
    EXPECT_FALSE(cursorTarget(offDiagonal, a, CursorStep::UpRight));
}

TEST(KeyboardCursor, TiesGoToTheStraighterThenTheLowerFacet) {
    const FacetPlace a{0, 0};
    // Equally far: one straight right, one 37 degrees up.
    const std::vector<FacetCentre> straighter = {{a, 0, 0}, {{1, 0}, 8, -6}, {{2, 0}, 10, 0}};
    EXPECT_EQ(cursorTarget(straighter, a, CursorStep::Right), (FacetPlace{2, 0}));
    // Equally far and equally straight: the lower face.
    const std::vector<FacetCentre> mirror = {{a, 0, 0}, {{3, 1}, 10, 10}, {{2, 5}, 10, -10}};
    EXPECT_EQ(cursorTarget(mirror, a, CursorStep::Right), (FacetPlace{2, 5}));
    // Two facets drawn at one point: no step leads from one to the other, and the walk
    // still goes on from either.
    const std::vector<FacetCentre> stacked = {{a, 0, 0}, {{0, 4}, 0, 0}, {{1, 1}, 10, 0}};
    EXPECT_EQ(cursorTarget(stacked, a, CursorStep::Right), (FacetPlace{1, 1}));
    EXPECT_EQ(cursorTarget(stacked, FacetPlace{1, 1}, CursorStep::Left), a);
}

TEST(KeyboardCursor, AHiddenCursorEntersTheViewAtItsCentre) {
    const std::vector<FacetCentre> g = grid(3, 3);
    const FacetPlace hidden{5, 7};
    for (CursorStep step : kAllSteps) EXPECT_EQ(cursorTarget(g, hidden, step), facetNumber(4));
    EXPECT_EQ(cursorEntry(g), facetNumber(4));
    EXPECT_FALSE(cursorEntry({}));
    EXPECT_FALSE(cursorTarget({}, hidden, CursorStep::Up));
}

TEST(KeyboardCursor, CyclingVisitsEveryFaceAndEveryFacet) {
    FacetPlace f{0, 3};
    for (int i = 1; i <= kFaces; ++i) {
        f = cycleFace(f, true);
        EXPECT_EQ(f, (FacetPlace{i % kFaces, 3}));
    }
    EXPECT_EQ(cycleFace({0, 6}, false), (FacetPlace{5, 6}));
    std::set<std::pair<int, int>> seen;
    FacetPlace g{2, 5};
    for (int i = 0; i < kFacetCount; ++i) {
        seen.insert(keyOf(g));
        EXPECT_EQ(cycleFacet(cycleFacet(g, true), false), g);
        g = cycleFacet(g, true);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kFacetCount));
    EXPECT_EQ(g, (FacetPlace{2, 5}));
    EXPECT_EQ(cycleFacet({5, 7}, true), (FacetPlace{0, 0}));
    EXPECT_EQ(cycleFacet({1, 0}, false), (FacetPlace{0, 7}));
}

TEST(KeyboardCursor, EightKeysReachEveryFacetOfAnyLayout) {
    // Each step through the nearest facet in a 30-degree cone brings the cursor strictly
    // nearer any target lying within 22.5 degrees of the step: random clouds, clusters and
    // lines included.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coordinate(0, 500);
    for (int trial = 0; trial < 60; ++trial) {
        std::vector<FacetCentre> centres;
        const int count = 2 + trial % 47;
        for (int i = 0; i < count; ++i) {
            double x = coordinate(rng), y = coordinate(rng);
            if (trial % 3 == 1) y = x * 0.3 + 2 * (i % 2);  // nearly on a line
            if (trial % 3 == 2) x = std::floor(x / 100) * 100, y = std::floor(y / 50) * 50 + i * 0.5;  // clusters
            centres.push_back({facetNumber(i), x, y});
        }
        EXPECT_TRUE(unreachedPairs(centres, kAllSteps).empty()) << "trial " << trial;
    }
}

TEST(KeyboardCursor, ArrowsAloneReachEveryFacetOfAGridAndATriangleLattice) {
    EXPECT_TRUE(unreachedPairs(grid(6, 8), kStraightSteps).empty());
    std::vector<FacetCentre> lattice;  // rows shifted by half a pitch, as triangles lie
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c) lattice.push_back({facetNumber(r * 8 + c), c * 10.0 + (r % 2) * 5, r * 8.66});
    EXPECT_TRUE(unreachedPairs(lattice, kStraightSteps).empty());
}

}  // namespace
