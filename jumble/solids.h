#pragma once
// Convex solids cut from the cube by planes: the pieces of the jumbling model.
#include <array>
#include <vector>

#include "jumble/vector3.h"

namespace jumble {

// A face of the cube carries no sticker colour; a sticker carries its face number
// (0 top, 1 left, 2 front, 3 right, 4 bottom, 5 back, as the game numbers faces).
inline constexpr int kNoColour = -1;
inline constexpr int kCubeFaces = 6;

// The half-space normal . x <= offset with a unit normal, and the colour of the face of
// the solid on it (kNoColour inside the cube).
struct Plane {
    Vec3 normal;
    double offset = 0;
    int colour = kNoColour;
};

// A flat face of a solid: its vertices counter-clockwise seen from outside, its outward
// unit normal and its colour (kNoColour for a face inside the cube).
struct FacePolygon {
    Vec3 normal;
    std::vector<Vec3> vertices;
    int colour = kNoColour;
};

// A convex solid: the planes that bound it (none redundant), its vertices and its faces.
struct Solid {
    std::vector<Plane> planes;
    std::vector<Vec3> vertices;
    std::vector<FacePolygon> faces;
};

// Distance within which a point counts as lying on a plane.
inline constexpr double kOnPlane = 1e-9;

// The outward normals of the cube's faces by face number.
inline constexpr std::array<Vec3, kCubeFaces> kFaceNormals{{
    {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};

// The solid bounded by `planes`: vertices, faces and the planes that bound it; no
// vertices when the half-spaces meet in less than a solid.
Solid solidFromPlanes(const std::vector<Plane>& planes);
// The cube [-1,1]^3 with each face coloured by its face number.
Solid unitCube();
// Cuts every solid that a plane passes through (the plane's two sides each beyond
// `tolerance`) into its two sides.
std::vector<Solid> cutByPlane(const std::vector<Solid>& solids, Vec3 normal, double offset, double tolerance);
// The volume of a solid, from its faces.
double volumeOf(const Solid& s);
// The area of a flat polygon.
double areaOf(const FacePolygon& f);
// The mean of the polygon's vertices.
Vec3 centreOf(const std::vector<Vec3>& points);

}  // namespace jumble
