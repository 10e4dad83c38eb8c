#pragma once
// GL world coordinates: the cube is centred on the origin with its faces at distance 1;
// x points right, y up, z towards the viewer before the view rotation. Face 0 (top) lies
// at y = +1, 1 (left) at x = -1, 2 (front) at z = +1, 3 (right) at x = +1, 4 (bottom) at
// y = -1, 5 (back) at z = -1. Each face has an outward normal o, a right direction r and an
// up direction u (r x u = o) so that seen from outside it looks as in the flat net; a point
// of a face is o*h + r*a + u*b. All the constant data of the solid model is here.
#include <array>

namespace gl_model {

struct Vec3 {
    float x, y, z;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator*(float k, Vec3 a) { return {k * a.x, k * a.y, k * a.z}; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

struct FaceFrame {
    Vec3 out, right, up;
};

inline constexpr std::array<FaceFrame, 6> kFaceFrames{{
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},   // 0 top
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   // 1 left
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},    // 2 front
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   // 3 right
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},   // 4 bottom
    {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},  // 5 back
}};

// Signs (right, up) of quadrant q: 0 top-right, 1 bottom-right, 2 bottom-left, 3 top-left.
struct QuadrantSigns {
    float a, b;
};
inline constexpr std::array<QuadrantSigns, 4> kQuadrantSigns{{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};

// A flat polygon with the normal it is lit with.
template <std::size_t N>
struct Polygon {
    Vec3 normal;
    std::array<Vec3, N> vertices;
};

inline constexpr float kCore = 0.61f;
inline constexpr std::array<Polygon<4>, 6> kCoreQuads{{
    {{0, 0, 1}, {{{-kCore, -kCore, kCore}, {kCore, -kCore, kCore}, {kCore, kCore, kCore}, {-kCore, kCore, kCore}}}},
    {{0, 0, -1}, {{{-kCore, kCore, -kCore}, {kCore, kCore, -kCore}, {kCore, -kCore, -kCore}, {-kCore, -kCore, -kCore}}}},
    {{-1, 0, 0}, {{{-kCore, -kCore, kCore}, {-kCore, kCore, kCore}, {-kCore, kCore, -kCore}, {-kCore, -kCore, -kCore}}}},
    {{1, 0, 0}, {{{kCore, -kCore, -kCore}, {kCore, kCore, -kCore}, {kCore, kCore, kCore}, {kCore, -kCore, kCore}}}},
    {{0, -1, 0}, {{{kCore, -kCore, -kCore}, {kCore, -kCore, kCore}, {-kCore, -kCore, kCore}, {-kCore, -kCore, -kCore}}}},
    {{0, 1, 0}, {{{-kCore, kCore, -kCore}, {-kCore, kCore, kCore}, {kCore, kCore, kCore}, {kCore, kCore, -kCore}}}},
}};

// The body of the corner piece at local corner (1, 1, 1), around the piece centre: the
// octant cut by x + y + z = 0.5 with its outer edges and corner chamfered by 0.02.
inline constexpr std::array<Polygon<4>, 3> kCornerBodyQuads{{
    {{1, 1, 0}, {{{0.48f, 0.5f, -0.48f}, {0.48f, 0.5f, 0.48f}, {0.5f, 0.48f, 0.48f}, {0.5f, 0.48f, -0.48f}}}},
    {{0, 1, 1}, {{{-0.48f, 0.48f, 0.5f}, {0.48f, 0.48f, 0.5f}, {0.48f, 0.5f, 0.48f}, {-0.48f, 0.5f, 0.48f}}}},
    {{1, 0, 1}, {{{0.5f, -0.48f, 0.48f}, {0.5f, 0.48f, 0.48f}, {0.48f, 0.48f, 0.5f}, {0.48f, -0.48f, 0.5f}}}},
}};
inline constexpr std::array<Polygon<3>, 7> kCornerBodyTriangles{{
    {{0, 0, 1}, {{{0.48f, -0.48f, 0.5f}, {0.48f, 0.48f, 0.5f}, {-0.48f, 0.48f, 0.5f}}}},
    {{1, 0, 0}, {{{0.5f, 0.48f, -0.48f}, {0.5f, 0.48f, 0.48f}, {0.5f, -0.48f, 0.48f}}}},
    {{0, 1, 0}, {{{-0.48f, 0.5f, 0.48f}, {0.48f, 0.5f, 0.48f}, {0.48f, 0.5f, -0.48f}}}},
    {{1, 1, 1}, {{{0.48f, 0.48f, 0.5f}, {0.5f, 0.48f, 0.48f}, {0.48f, 0.5f, 0.48f}}}},
    {{-1, 1, 1}, {{{-0.5f, 0.48f, 0.5f}, {-0.5f, 0.5f, 0.48f}, {-0.5f, 0.48f, 0.48f}}}},
    {{1, -1, 1}, {{{0.48f, -0.5f, 0.5f}, {0.48f, -0.5f, 0.48f}, {0.5f, -0.5f, 0.48f}}}},
    {{1, 1, -1}, {{{0.5f, 0.48f, -0.5f}, {0.48f, 0.48f, -0.5f}, {0.48f, 0.5f, -0.5f}}}},
}};
// The cut face, facing the cube centre; lit with this normal rather than its own.
inline constexpr Polygon<6> kCornerBodyHexagon{
    {-1, 1, 1},
    {{{-0.48f, 0.48f, 0.5f}, {-0.48f, 0.5f, 0.48f}, {0.48f, 0.5f, -0.48f}, {0.5f, 0.48f, -0.48f},
      {0.5f, -0.48f, 0.48f}, {0.48f, -0.48f, 0.5f}}}};

// A rotation by degrees about an axis, as handed to glRotatef.
struct Rotation {
    float degrees;
    Vec3 axis;
};

// Rotations (applied to the matrix in this order) that carry the corner body's local
// corner (1, 1, 1) to the corner with signs (sx, sy, sz).
struct CornerPlacement {
    Vec3 corner;
    int rotationCount;
    std::array<Rotation, 2> rotations;
};
inline constexpr std::array<CornerPlacement, 8> kCornerPlacements{{
    {{1, 1, 1}, 0, {{{0, {0, 0, 0}}, {0, {0, 0, 0}}}}},
    {{1, 1, -1}, 1, {{{90, {0, 1, 0}}, {0, {0, 0, 0}}}}},
    {{-1, 1, 1}, 1, {{{90, {0, 0, 1}}, {0, {0, 0, 0}}}}},
    {{-1, 1, -1}, 2, {{{90, {0, -1, 0}}, {90, {0, 0, 1}}}}},
    {{1, -1, 1}, 1, {{{90, {1, 0, 0}}, {0, {0, 0, 0}}}}},
    {{1, -1, -1}, 2, {{{90, {0, 1, 0}}, {90, {1, 0, 0}}}}},
    {{-1, -1, 1}, 1, {{{180, {0, 0, 1}}, {0, {0, 0, 0}}}}},
    {{-1, -1, -1}, 2, {{{90, {0, 1, 0}}, {180, {1, 0, 0}}}}},
}};

// Facet outlines in (right, up) units of quadrant 0, counter-clockwise seen from outside;
// the other quadrants mirror them by their signs (and reverse them when they mirror once).
inline constexpr float kFacetHeight = 1.01f;
inline constexpr float kHighlightHeight = 1.012f;
inline constexpr std::array<std::array<float, 2>, 4> kCornerFacetOutline{
    {{0.88f, 0.93f}, {0.12f, 0.93f}, {0.93f, 0.12f}, {0.93f, 0.88f}}};
// The turn preview's outline: its height and line width in pixels.
inline constexpr float kPreviewHeight = 1.014f;
inline constexpr float kPreviewLineWidth = 4.0f;
// The hint's outline and arrow: above the preview's, broader, with a thin edge line, and the
// arrow's head as shares of its length.
inline constexpr float kHintHeight = 1.016f;
inline constexpr float kHintLineWidth = 7.0f, kHintEdgeWidth = 2.0f;
inline constexpr float kCursorLineWidth = 4.0f;  // the keyboard cursor: thinner than the hint
inline constexpr float kCursorInset = 0.7f;      // and drawn at this share of the facet's size
inline constexpr float kHintHeadLength = 0.34f, kHintHeadHalfWidth = 0.2f;
inline constexpr std::array<std::array<float, 2>, 4> kHighlightOutline{
    {{0.751f, 0.882f}, {0.249f, 0.882f}, {0.882f, 0.249f}, {0.882f, 0.751f}}};
inline constexpr std::array<std::array<float, 2>, 3> kInnerFacetOutline{
    {{0.89f, 0.04f}, {0.04f, 0.89f}, {0.04f, 0.04f}}};

// The inner body for face 2 quadrant 0: triangles ABC, ABD, BCD, CAD, all lit with (0, 0, 1).
inline constexpr Vec3 kInnerA{0.94f, 0.02f, 1.0f}, kInnerB{0.02f, 0.94f, 1.0f},
    kInnerC{0.02f, 0.02f, 1.0f}, kInnerD{0.02f, 0.02f, 0.48f};
// Rotation carrying face 2 onto face f (before the quadrant's turn about z).
inline constexpr std::array<Rotation, 6> kInnerFaceRotations{{
    {-90, {1, 0, 0}}, {-90, {0, 1, 0}}, {0, {0, 0, 1}}, {90, {0, 1, 0}}, {90, {1, 0, 0}}, {180, {0, 1, 0}}}};
// Turn about z (degrees) carrying quadrant 0 onto quadrant q; the back face has its own.
inline constexpr std::array<float, 4> kInnerQuadrantTurns{0, -90, 180, 90};
inline constexpr std::array<float, 4> kBackInnerQuadrantTurns{180, 90, 0, -90};

// Anchors of the orientation marks in world coordinates, by face and position 0..7.
inline constexpr std::array<std::array<Vec3, 8>, 6> kMarkAnchors{{
    {{{0.69f, 1.011f, -0.7f}, {0.69f, 1.011f, 0.7f}, {-0.69f, 1.011f, 0.7f}, {-0.69f, 1.011f, -0.7f},
      {0.3f, 1.011f, -0.336f}, {0.3f, 1.011f, 0.336f}, {-0.3f, 1.011f, 0.336f}, {-0.3f, 1.011f, -0.336f}}},
    {{{-1.011f, 0.7f, 0.69f}, {-1.011f, -0.7f, 0.69f}, {-1.011f, -0.69f, -0.7f}, {-1.011f, 0.69f, -0.7f},
      {-1.011f, 0.3f, 0.336f}, {-1.011f, -0.3f, 0.336f}, {-1.011f, -0.3f, -0.336f}, {-1.011f, 0.3f, -0.336f}}},
    {{{0.7f, 0.69f, 1.011f}, {0.7f, -0.69f, 1.011f}, {-0.69f, -0.7f, 1.011f}, {-0.69f, 0.7f, 1.011f},
      {0.3f, 0.336f, 1.011f}, {0.3f, -0.336f, 1.011f}, {-0.3f, -0.336f, 1.011f}, {-0.3f, 0.336f, 1.011f}}},
    {{{1.011f, 0.69f, -0.7f}, {1.011f, -0.69f, -0.7f}, {1.011f, -0.7f, 0.69f}, {1.011f, 0.7f, 0.69f},
      {1.011f, 0.3f, -0.336f}, {1.011f, -0.3f, -0.336f}, {1.011f, -0.3f, 0.336f}, {1.011f, 0.3f, 0.336f}}},
    {{{0.69f, -1.011f, 0.7f}, {0.69f, -1.011f, -0.7f}, {-0.69f, -1.011f, -0.7f}, {-0.69f, -1.011f, 0.7f},
      {0.3f, -1.011f, 0.336f}, {0.3f, -1.011f, -0.336f}, {-0.3f, -1.011f, -0.336f}, {-0.3f, -1.011f, 0.336f}}},
    {{{0.7f, -0.69f, -1.011f}, {0.7f, 0.69f, -1.011f}, {-0.69f, 0.7f, -1.011f}, {-0.69f, -0.7f, -1.011f},
      {0.3f, -0.336f, -1.011f}, {0.3f, 0.336f, -1.011f}, {-0.3f, 0.336f, -1.011f}, {-0.3f, -0.336f, -1.011f}}},
}};
// Orientation mark: a 0.08 wide bar from 0.04 to 0.215 away from its anchor.
inline constexpr float kMarkHalfWidth = 0.04f, kMarkNear = 0.04f, kMarkFar = 0.215f;

// Face letters of mono mode as straight strokes in a unit box (x right, y up, 0..1), so
// the model needs no font. Each letter fills the box; a letter not in the table is drawn
// as the box's outline.
struct Stroke {
    float x0, y0, x1, y1;
};
struct LetterStrokes {
    char letter;
    int count;
    std::array<Stroke, 9> strokes;
};
inline constexpr std::array<LetterStrokes, 6> kLetterStrokes{{
    {'R', 7, {{{0, 0, 0, 1}, {0, 1, 0.75f, 1}, {0.75f, 1, 1, 0.8f}, {1, 0.8f, 1, 0.7f},
               {1, 0.7f, 0.75f, 0.5f}, {0.75f, 0.5f, 0, 0.5f}, {0.45f, 0.5f, 1, 0}}}},
    {'Y', 3, {{{0, 1, 0.5f, 0.5f}, {1, 1, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0}}}},
    {'B', 9, {{{0, 0, 0, 1}, {0, 1, 0.75f, 1}, {0.75f, 1, 0.9f, 0.85f}, {0.9f, 0.85f, 0.9f, 0.65f},
               {0.9f, 0.65f, 0.75f, 0.5f}, {0, 0.5f, 0.8f, 0.5f}, {0.8f, 0.5f, 1, 0.3f},
               {1, 0.3f, 0.8f, 0}, {0.8f, 0, 0, 0}}}},
    {'O', 8, {{{0.3f, 0, 0.7f, 0}, {0.7f, 0, 1, 0.3f}, {1, 0.3f, 1, 0.7f}, {1, 0.7f, 0.7f, 1},
               {0.7f, 1, 0.3f, 1}, {0.3f, 1, 0, 0.7f}, {0, 0.7f, 0, 0.3f}, {0, 0.3f, 0.3f, 0}}}},
    {'W', 4, {{{0, 1, 0.2f, 0}, {0.2f, 0, 0.5f, 0.6f}, {0.5f, 0.6f, 0.8f, 0}, {0.8f, 0, 1, 1}}}},
    {'G', 9, {{{1, 0.8f, 0.8f, 1}, {0.8f, 1, 0.2f, 1}, {0.2f, 1, 0, 0.8f}, {0, 0.8f, 0, 0.2f},
               {0, 0.2f, 0.2f, 0}, {0.2f, 0, 0.8f, 0}, {0.8f, 0, 1, 0.2f}, {1, 0.2f, 1, 0.5f},
               {1, 0.5f, 0.55f, 0.5f}}}},
}};
inline constexpr LetterStrokes kUnknownLetterStrokes{
    '?', 4, {{{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}}}};
// Where a letter sits on a facet: its centre in (right, up) units of quadrant 0 (the
// outlines' centroids) and its size; a little above the highlight.
inline constexpr std::array<float, 2> kCornerLetterCentre{0.715f, 0.715f};
inline constexpr std::array<float, 2> kInnerLetterCentre{0.3233f, 0.3233f};
inline constexpr float kLetterHeight = 0.22f, kLetterWidth = 0.16f, kLetterLift = 1.014f;

// The strokes of `letter` (upper or lower case), or the box for any other character.
constexpr const LetterStrokes& strokesOf(char letter) {
    const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    for (const LetterStrokes& l : kLetterStrokes)
        if (l.letter == upper) return l;
    return kUnknownLetterStrokes;
}

}  // namespace gl_model
