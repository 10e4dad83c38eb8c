// Turns by any angle: blocking, stopping angles, agreement with the game's half turns,
// and positions that do not drift.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <set>

#include "engine/geometry.h"
#include "engine/puzzle.h"
#include "engine/turns.h"
#include "jumble/jumble.h"
#include "views/gl/gl_geometry.h"

using namespace jumble;

namespace {

const double kPartial = std::acos(1.0 / 3.0);
constexpr double kPi = std::numbers::pi;

Vec3 fromModel(gl_model::Vec3 v) { return {v.x, v.y, v.z}; }

// The game facet (face * 8 + position) under a sticker's centre, by the faces' frames
// that the 3-D model draws with.
int facetUnder(int face, Vec3 centre) {
    const gl_model::FaceFrame& frame = gl_model::kFaceFrames[face];
    const double a = dot(centre, fromModel(frame.right)), b = dot(centre, fromModel(frame.up));
    int quadrant = 0;
    for (int q = 0; q < kQuadrants; ++q)
        if ((a > 0) == (gl_model::kQuadrantSigns[q].a > 0) && (b > 0) == (gl_model::kQuadrantSigns[q].b > 0)) quadrant = q;
    return face * kPositions + (std::fabs(a) + std::fabs(b) > 1 ? quadrant : kQuadrants + quadrant);
}

// The face a sticker lies on, or -1 when it is not on the cube's surface.
int faceUnder(const FacePolygon& f) {
    for (int face = 0; face < kCubeFaces; ++face)
        if (dot(f.normal, kFaceNormals[face]) > 1 - 1e-9 && std::fabs(dot(f.vertices[0], kFaceNormals[face]) - 1) < 1e-9)
            return face;
    return -1;
}

// For every sticker (piece, face index) the game facet it covers in the solved cube.
std::map<std::pair<int, int>, int> stickerLabels() {
    std::map<std::pair<int, int>, int> labels;
    const Position solved = solvedPosition();
    for (std::size_t i = 0; i < solved.pieces.size(); ++i) {
        const auto faces = placedFaces(solved.pieces[i]);
        for (std::size_t k = 0; k < faces.size(); ++k)
            if (faces[k].colour != kNoColour)
                labels[{static_cast<int>(i), static_cast<int>(k)}] = facetUnder(faces[k].colour, centreOf(faces[k].vertices));
    }
    return labels;
}

// The labels the engine's position shows on the game's 48 facets.
std::array<int, 48> shownFacets(const Position& position, const std::map<std::pair<int, int>, int>& labels) {
    std::array<int, 48> shown{};
    shown.fill(-1);
    for (std::size_t i = 0; i < position.pieces.size(); ++i) {
        const auto faces = placedFaces(position.pieces[i]);
        for (std::size_t k = 0; k < faces.size(); ++k) {
            if (faces[k].colour == kNoColour) continue;
            const int face = faceUnder(faces[k]);
            EXPECT_GE(face, 0) << "a sticker left the surface";
            if (face < 0) continue;
            shown[static_cast<std::size_t>(facetUnder(face, centreOf(faces[k].vertices)))] =
                labels.at({static_cast<int>(i), static_cast<int>(k)});
        }
    }
    return shown;
}

// The engine axis of the game's half turn about edge `edge` of `face`.
int axisOfEdge(int face, int edge) {
    const Vec3 direction = normalised(kFaceNormals[face] + kFaceNormals[edgeNeighbour[face][edge].face]);
    for (int a = 0; a < kAxes; ++a)
        if (length(axisDirections()[a] - direction) < 1e-12) return a;
    return -1;
}

double totalVolume(const Position& p) {
    double v = 0;
    for (const Piece& piece : p.pieces) {
        Solid placed;
        placed.faces = placedFaces(piece);
        placed.vertices = piece.vertices;
        v += volumeOf(placed);
    }
    return v;
}

std::vector<double> anglesOf(const std::vector<StoppingAngle>& stops) {
    std::vector<double> angles;
    for (const StoppingAngle& s : stops) angles.push_back(s.angle);
    return angles;
}

}  // namespace

TEST(JumbleAxes, TwelveDistinctEdgeAxesInOppositePairs) {
    const auto& axes = axisDirections();
    for (int a = 0; a < kAxes; ++a) {
        EXPECT_NEAR(length(axes[a]), 1.0, 1e-15);
        EXPECT_NEAR(length(axes[a] + axes[oppositeAxis(a)]), 0.0, 1e-15);
        int zeros = (axes[a].x == 0) + (axes[a].y == 0) + (axes[a].z == 0);
        EXPECT_EQ(zeros, 1) << a;
        for (int b = 0; b < a; ++b) EXPECT_GT(length(axes[a] - axes[b]), 0.5);
    }
}

TEST(JumbleTurns, EveryHalfTurnMovesTheFacetsAsTheGameDoes) {
    const auto labels = stickerLabels();
    Position position = solvedPosition();
    Puzzle game;
    for (int face = 0; face < kFaces; ++face)
        for (int pos = 0; pos < kPositions; ++pos) game.game.facets[face][pos] = Facet{face * kPositions + pos, 0};
    auto gameLabels = [&] {
        std::array<int, 48> g{};
        for (int face = 0; face < kFaces; ++face)
            for (int pos = 0; pos < kPositions; ++pos) g[face * kPositions + pos] = game.game.facets[face][pos].colour;
        return g;
    };
    ASSERT_EQ(shownFacets(position, labels), gameLabels());
    // Every half turn the game can make, twice over, from ever more scrambled positions.
    for (int round = 0; round < 2; ++round)
        for (int face = 0; face < kFaces; ++face)
            for (int quadrant = 0; quadrant < kQuadrants; ++quadrant)
                for (Direction direction : {kUp, kRight, kDown, kLeft}) {
                    const int axis = axisOfEdge(face, halfTurnEdge(quadrant, direction));
                    ASSERT_GE(axis, 0);
                    ASSERT_TRUE(movePuzzle(game, face, quadrant, direction, kPlainMove, kInstant));
                    ASSERT_TRUE(applyTurn(position, {axis, kPi}));
                    ASSERT_EQ(shownFacets(position, labels), gameLabels())
                        << "face " << face << " quadrant " << quadrant << " direction " << direction;
                }
}

TEST(JumbleStops, FromTheSolvedCubeEveryAxisStopsAtTheHalfTurnAndFourPartialAngles) {
    const Position solved = solvedPosition();
    for (int axis = 0; axis < kAxes; ++axis) {
        const auto stops = stoppingAngles(solved, axis);
        const std::vector<double> expected{-(kPi - kPartial), -kPartial, kPartial, kPi - kPartial, kPi};
        ASSERT_EQ(stops.size(), expected.size()) << axis;
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(stops[i].angle, expected[i], 1e-12) << axis;
        for (std::size_t i = 0; i + 1 < expected.size(); ++i) EXPECT_EQ(stops[i].freedAxes.size(), 2u) << axis;
    }
}

// Axis 0 is (1,1,0)/sqrt2, the edge of the top and right faces. A turn by arccos(1/3)
// carries the projection of axis 8 (0,1,1) onto that of axis 4 (1,0,1), and that of
// axis 6 (1,0,-1) onto that of axis 11 (0,1,-1): those two cut planes come free again.
// Axes 5, 7, 9 and 10 point away from axis 0 (dot product -1/2) and their caps never meet
// its cap, and axis 1 is its opposite: they stay free. Axes 2 and 3 (perpendicular) and 6
// and 8 (whose planes the cap's pieces have left) are blocked.
TEST(JumbleStops, APartialTurnBlocksAndFreesTheAxesTheGeometrySays) {
    Position position = solvedPosition();
    ASSERT_TRUE(applyTurn(position, {0, kPartial}));
    const std::set<int> turnable{0, 1, 4, 5, 7, 9, 10, 11};
    for (int axis = 0; axis < kAxes; ++axis) {
        EXPECT_EQ(isTurnable(position, axis), turnable.count(axis) == 1) << axis;
        EXPECT_EQ(blockingPieces(position, axis).empty(), turnable.count(axis) == 1) << axis;
    }
    // The freed planes are crossed a little before and after the stop: the stop frees them.
    const Position solved = solvedPosition();
    for (int freed : {4, 11}) {
        EXPECT_TRUE(planeFreeDuringTurn(solved, 0, kPartial, freed));
        EXPECT_FALSE(planeFreeDuringTurn(solved, 0, kPartial - 0.01, freed));
        EXPECT_FALSE(planeFreeDuringTurn(solved, 0, kPartial + 0.01, freed));
    }
    // The other way round frees the other pair.
    Position other = solvedPosition();
    ASSERT_TRUE(applyTurn(other, {0, -kPartial}));
    for (int axis : {6, 8}) EXPECT_TRUE(isTurnable(other, axis));
    for (int axis : {2, 3, 4, 11}) EXPECT_FALSE(isTurnable(other, axis));
    // A blocked turn changes nothing.
    const std::string before = positionKey(position);
    EXPECT_FALSE(applyTurn(position, {2, kPi}));
    EXPECT_EQ(positionKey(position), before);
}

// After the unlocked turn about axis 4 the cap of axis 0 cannot go back to the solved
// cube but the unlocked turn can be undone; the cube is then not solved until both are.
TEST(JumbleStops, AnUnlockedTurnJumblesAndUndoesInOrder) {
    Position position = solvedPosition();
    ASSERT_TRUE(applyTurn(position, {0, kPartial}));
    const auto stops = anglesOf(stoppingAngles(position, 4));
    ASSERT_FALSE(stops.empty());
    ASSERT_TRUE(applyTurn(position, {4, stops.back()}));
    EXPECT_FALSE(isSolved(position));
    ASSERT_TRUE(applyTurn(position, {4, -stops.back()}));
    ASSERT_TRUE(applyTurn(position, {0, -kPartial}));
    EXPECT_TRUE(isSolved(position));
    EXPECT_EQ(positionKey(position), positionKey(solvedPosition()));
}

TEST(JumbleTurns, ARandomLegalThousandTurnsAndTheirInverseComeBackToSolved) {
    std::mt19937 random(20261214);
    Position position = solvedPosition();
    const double volume = totalVolume(position);
    std::vector<Turn> made;
    int partial = 0;
    while (made.size() < 1000) {
        const int axis = static_cast<int>(random() % kAxes);
        const auto stops = stoppingAngles(position, axis);
        if (stops.empty()) {
            EXPECT_FALSE(isTurnable(position, axis));
            continue;
        }
        const Turn turn{axis, stops[random() % stops.size()].angle};
        partial += std::fabs(std::fabs(turn.angle) - kPi) > 1e-9;
        ASSERT_TRUE(applyTurn(position, turn));
        made.push_back(turn);
    }
    EXPECT_GT(partial, 150);
    EXPECT_NEAR(totalVolume(position), volume, 1e-9);
    for (const Piece& p : position.pieces) {
        Solid placed{p.home.planes, p.vertices, placedFaces(p)};
        EXPECT_NEAR(volumeOf(placed), volumeOf(p.home), 1e-12);
    }
    for (auto it = made.rbegin(); it != made.rend(); ++it) ASSERT_TRUE(applyTurn(position, inverseOf(*it)));
    EXPECT_EQ(positionKey(position), positionKey(solvedPosition()));
    EXPECT_TRUE(samePlacement(position, solvedPosition(), 1e-9));
    EXPECT_TRUE(isSolved(position));
}

TEST(JumbleKey, PositionsThatLookAlikeShareAKeyAndOthersDoNot) {
    const Position solved = solvedPosition();
    Position twice = solved;
    ASSERT_TRUE(applyTurn(twice, {8, kPi}));
    EXPECT_NE(positionKey(twice), positionKey(solved));
    EXPECT_FALSE(isSolved(twice));
    ASSERT_TRUE(applyTurn(twice, {8, kPi}));
    EXPECT_EQ(positionKey(twice), positionKey(solved));
    // Three partial turns of the same cap add up to a full turn.
    Position round = solved;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(applyTurn(round, {3, kPartial}));
    ASSERT_TRUE(applyTurn(round, {3, kPi - kPartial}));
    ASSERT_TRUE(applyTurn(round, {3, kPi - kPartial}));
    EXPECT_NEAR(2 * kPartial + 2 * (kPi - kPartial), 2 * kPi, 1e-15);
    EXPECT_EQ(positionKey(round), positionKey(solved));
}

TEST(JumbleSolved, SolvedOnlyWhenACubeWithOneColourAFace) {
    EXPECT_TRUE(isSolved(solvedPosition()));
    Position position = solvedPosition();
    ASSERT_TRUE(applyTurn(position, {5, kPartial}));
    EXPECT_FALSE(isSolved(position));  // not a cube
    position = solvedPosition();
    ASSERT_TRUE(applyTurn(position, {5, kPi}));
    EXPECT_FALSE(isSolved(position));  // a cube with mixed faces
}

TEST(JumbleAngles, SnapCatchesRoundingOnlyNearKnownAngles) {
    EXPECT_EQ(snapAngle(kPartial + 1e-9), kPartial);
    EXPECT_EQ(snapAngle(-kPi), kPi);
    EXPECT_EQ(snapAngle(0.5), 0.5);
    EXPECT_EQ(snapAngle(kPi - kPartial - 1e-6), kPi - kPartial - 1e-6);
}

TEST(JumbleTurns, BadTurnsAreRefused) {
    Position position = solvedPosition();
    EXPECT_FALSE(applyTurn(position, {-1, kPi}));
    EXPECT_FALSE(applyTurn(position, {kAxes, kPi}));
    EXPECT_FALSE(applyTurn(position, {0, std::nan("")}));
    EXPECT_TRUE(isSolved(position));
}
