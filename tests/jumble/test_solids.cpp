// The cut of the cube into convex solids.
#include <gtest/gtest.h>

#include <cmath>

#include "jumble/jumble.h"
#include "jumble/solids.h"

using namespace jumble;

namespace {

// Checks the pieces of the solved cube as geometry: their number, volume, stickers and shape, and
// then the plane cut on a plain cube. The cube runs from -1 to 1 on each axis, so its volume is 8
// and a face has area 4. A polygon with a colour is a sticker and one without is an inner cut
// surface, which is how corner, inner and hidden pieces are told apart.
int stickerCount(const Solid& s) {
    int n = 0;
    for (const FacePolygon& f : s.faces) n += f.colour != kNoColour;
    return n;
}

}  // namespace

TEST(Solids, TheCutPlanesCutTheCubeInto45SolidsFilling8) {
    const Position solved = solvedPosition();
    ASSERT_EQ(solved.pieces.size(), 45u);
    double volume = 0;
    int withStickers = 0, corners = 0, inner = 0;
    for (const Piece& p : solved.pieces) {
        // Rules out slivers that rounding could leave where several planes meet.
        EXPECT_GT(volumeOf(p.home), 1e-3);
        volume += volumeOf(p.home);
        const int stickers = stickerCount(p.home);
        withStickers += stickers > 0;
        corners += stickers == 3;
        inner += stickers == 1;
        EXPECT_TRUE(stickers == 0 || stickers == 1 || stickers == 3) << stickers;
    }
    EXPECT_NEAR(volume, 8.0, 1e-9);
    // The 8 corners and 24 inner pieces make 32, leaving 13 solids without a sticker. Their
    // stickers number 8 * 3 + 24 = 48, eight to a face.
    EXPECT_EQ(withStickers, 32);
    EXPECT_EQ(corners, 8);
    EXPECT_EQ(inner, 24);
}

TEST(Solids, StickersCoverEachFaceWithItsColourInFourCornerAndFourInnerTriangles) {
    std::array<double, kCubeFaces> area{};
    std::array<int, kCubeFaces> triangles{};
    for (const Piece& p : solvedPosition().pieces)
        for (const FacePolygon& f : p.home.faces) {
            // A colour doubles as the index of its face below, so uncoloured polygons must be
            // passed over first.
            if (f.colour == kNoColour) continue;
            EXPECT_NEAR(dot(f.normal, kFaceNormals[f.colour]), 1.0, 1e-12);
            EXPECT_EQ(f.vertices.size(), 3u);
            area[f.colour] += areaOf(f);
            ++triangles[f.colour];
        }
    for (int face = 0; face < kCubeFaces; ++face) {
        EXPECT_NEAR(area[face], 4.0, 1e-9) << face;
        EXPECT_EQ(triangles[face], 8) << face;
    }
}

TEST(Solids, EverySolidIsConvexWithOutwardCounterClockwiseFaces) {
    for (const Piece& p : solvedPosition().pieces) {
        const Vec3 centre = centreOf(p.home.vertices);
        for (const FacePolygon& f : p.home.faces) {
            EXPECT_GT(dot(f.normal, f.vertices[0] - centre), 0);
            // The solid is convex when no vertex lies in front of a face's plane; the face's own
            // vertices give 0, hence the tolerance.
            for (Vec3 v : p.home.vertices) EXPECT_LE(dot(f.normal, v - f.vertices[0]), 1e-9);
            // Two successive edges turn counter-clockwise, seen from outside, when their cross
            // product points along the outward normal.
            const Vec3 turn = cross(f.vertices[1] - f.vertices[0], f.vertices[2] - f.vertices[1]);
            EXPECT_GT(dot(turn, f.normal), 0);
        }
    }
}

TEST(Solids, ACutThatMissesASolidKeepsIt) {
    const std::vector<Solid> cube{unitCube()};
    // The plane x = 1 only touches a face, so no empty second solid may appear.
    EXPECT_EQ(cutByPlane(cube, {1, 0, 0}, 1.0, 1e-9).size(), 1u);
    const std::vector<Solid> halves = cutByPlane(cube, {1, 0, 0}, 0.25, 1e-9);
    ASSERT_EQ(halves.size(), 2u);
    // The part behind the plane comes first: 1.25 * 4 = 5 for x below 0.25, then 0.75 * 4 = 3.
    EXPECT_NEAR(volumeOf(halves[0]), 5.0, 1e-12);
    EXPECT_NEAR(volumeOf(halves[1]), 3.0, 1e-12);
}
