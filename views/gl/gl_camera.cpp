/*
 * Computes the rotations and zoom of the model's camera, and carries picked points and key
 * directions from the screen back to the model. Matrices multiply column vectors and take model to
 * eye coordinates, so a further turn in eye space is multiplied on the left and the transpose
 * leads back. Picking undoes the frame's scaling first and the rotation second, then reads face
 * and quadrant from the model point. Direction mapping instead projects a face's axes onto the
 * screen and compares them with the screen's own.
 */
#include "views/gl/gl_camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/facet.h"

using gl_model::Vec3;

namespace {

constexpr Matrix3 kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// A zero vector comes back unchanged, which avoids a division by zero.
Vec3 normalized(Vec3 v) {
    const float length = std::sqrt(gl_model::dot(v, v));
    return length > 0 ? (1.0f / length) * v : v;
}

// The point of the trackball's sphere under pixel (x, y); outside its outline, the nearest
// point of its rim.
Vec3 onTrackball(double x, double y, int width, int height) {
    // The lower bound of 1 keeps the radius above zero for an empty area. In a 200 x 100 area the
    // radius is 50, so pixel (100, 25) gives sx = 0, sy = 0.5 and a depth of about 0.87.
    const double radius = std::max(1, std::min(width, height)) / 2.0;
    const double sx = (x - width / 2.0) / radius, sy = (height / 2.0 - y) / radius;
    const double r2 = sx * sx + sy * sy;
    // This branch also keeps the square root below from getting a negative argument.
    if (r2 >= 1) return normalized(Vec3{static_cast<float>(sx), static_cast<float>(sy), 0});
    return Vec3{static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(std::sqrt(1 - r2))};
}

// Rotation by `radians` about the unit `axis` (Rodrigues' formula).
Matrix3 axisRotation(Vec3 axis, double radians) {
    const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    const float t = 1 - c, x = axis.x, y = axis.y, z = axis.z;
    return {{{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
             {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
             {t * x * z - s * y, t * y * z + s * x, t * z * z + c}}};
}

Vec3 row(const Matrix3& m, int i) { return {m[i][0], m[i][1], m[i][2]}; }

// Screen keys in clockwise order, an eighth of a turn apart, starting at up.
constexpr std::array<int, 8> kClockwiseKeys = {kUp, kUpperRight, kRight, kLowerRight,
                                               kDown, kLowerLeft, kLeft, kUpperLeft};

}  // namespace

Matrix3 presetRotation(int view, int viewAngle) {
    // Converting before halving keeps the fraction of an odd angle: 45 gives 22.5.
    const float a = static_cast<float>(viewAngle);
    Matrix3 first = kIdentity, second = kIdentity, m{};
    switch (view) {
    case 0: rotationMatrix(a / 2, 0, 1, first); rotationMatrix(a / 2, 1, 0, second); break;
    case 1: rotationMatrix(a / 2, 1, 0, first); rotationMatrix(a / 2, 0, 1, second); break;
    case 2: rotationMatrix(-a / 2, 0, 1, first); rotationMatrix(-3 * a / 2, 1, 0, second); break;
    case 3: rotationMatrix(-a / 2, 1, 0, first); rotationMatrix(-3 * a / 2, 0, 1, second); break;
    default: return kIdentity;
    }
    // The order of the factors matters, since turns about different axes do not commute.
    multiplyMatrix(first, second, m);
    return m;
}

std::array<float, 16> glMatrixOf(const Matrix3& m) {
    std::array<float, 16> columns{};
    // Row i, column j goes to index j * 4 + i, so m[0][2] lands at 8. The untouched entries stay
    // zero, which means no translation.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) columns[static_cast<std::size_t>(j * 4 + i)] = m[i][j];
    columns[15] = 1;
    return columns;
}

Vec3 applyMatrix(const Matrix3& m, Vec3 v) {
    return {gl_model::dot(row(m, 0), v), gl_model::dot(row(m, 1), v), gl_model::dot(row(m, 2), v)};
}

Matrix3 transposed(const Matrix3& m) {
    Matrix3 t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t[i][j] = m[j][i];
    return t;
}

// The first row keeps its direction and the second loses its part along the first. The third is
// rebuilt as their cross product, so m's own third row is not read and the result is never a
// mirror image.
Matrix3 orthonormalized(const Matrix3& m) {
    const Vec3 x = normalized(row(m, 0));
    const Vec3 y0 = row(m, 1);
    const Vec3 y = normalized(y0 - gl_model::dot(y0, x) * x);
    const Vec3 z = gl_model::cross(x, y);
    return {{{x.x, x.y, x.z}, {y.x, y.y, y.z}, {z.x, z.y, z.z}}};
}

Matrix3 trackballRotation(double x0, double y0, double x1, double y1, int width, int height) {
    const Vec3 from = onTrackball(x0, y0, width, height), to = onTrackball(x1, y1, width, height);
    // Both points are unit vectors, so the cross product is the turning axis and its length the
    // sine of the angle. A drag from the centre to the right rim gives axis (0, 1, 0) and a
    // quarter turn.
    const Vec3 axis = gl_model::cross(from, to);
    const float sine = std::sqrt(gl_model::dot(axis, axis));
    // Equal points, and opposite points of the rim, define no axis; dividing by the sine would
    // fail.
    if (sine < 1e-6f) return kIdentity;
    const double angle = std::atan2(sine, gl_model::dot(from, to));
    return axisRotation((1.0f / sine) * axis, angle);
}

// Each notch multiplies the zoom by 1.1, so two notches from 1.0 give 1.21 and partial notches
// count in proportion. A notch back cancels one forward unless the limit cut in.
float zoomedBy(float zoom, int wheelDelta) {
    const double factor = std::pow(1.1, wheelDelta / 120.0);
    return std::clamp(static_cast<float>(zoom * factor), kMinZoom, kMaxZoom);
}

PickedFacet pickModelPoint(Vec3 point) {
    const std::array<float, 6> along = {point.y, -point.x, point.z, point.x, -point.y, -point.z};
    // On a tie the first maximum wins, so a point on an edge belongs to the face with the lower
    // number.
    const int face = static_cast<int>(std::max_element(along.begin(), along.end()) - along.begin());
    const auto& frame = gl_model::kFaceFrames[face];
    const float a = gl_model::dot(point, frame.right), b = gl_model::dot(point, frame.up);
    PickedFacet picked;
    picked.face = face;
    // Quadrants run clockwise from the upper right. A point on a dividing line counts as right or
    // lower: a = 0, b = 0 gives 1.
    picked.quadrant = a >= 0 ? (b > 0 ? 0 : 1) : (b > 0 ? 3 : 2);
    return picked;
}

PickedFacet pickThroughCamera(float px, float py, float pz, int width, int height,
                              const Matrix3& rotation) {
    // This also rules out a division by zero in the aspect correction.
    if (width <= 0 || height <= 0) return PickedFacet{};
    // Undo the aspect scale and the distance; the common factor 1.1 * zoom stays, which no
    // comparison sees. Then the camera's rotation, by its transpose.
    if (height > width)
        py = py * static_cast<float>(height) / static_cast<float>(width);
    else
        px = px * static_cast<float>(width) / static_cast<float>(height);
    return pickModelPoint(applyMatrix(transposed(rotation), Vec3{px, py, pz + 10.0f}));
}

bool mapCameraScreenDirection(const Matrix3& rotation, int face, int& direction) {
    const int d = direction;
    // Turning codes mean the same however the face lies on screen, so they pass before the face is
    // checked.
    if (d == kClockwise || d == kCounterclockwise) return true;
    const auto* key = std::find(kClockwiseKeys.begin(), kClockwiseKeys.end(), d);
    if (key == kClockwiseKeys.end() || face < 0 || face >= 6) return false;
    // The angle turning the screen's right and up onto the face's, in the screen plane
    // (the least-squares fit of the two pairs), counted clockwise.
    const auto& frame = gl_model::kFaceFrames[face];
    const Vec3 r = applyMatrix(rotation, frame.right), u = applyMatrix(rotation, frame.up);
    // If the face's right points down the screen and its up points right, this is atan2(2, 0), a
    // quarter turn or two eighths. The right key, index 2, then becomes index 0, the face's up.
    const double clockwise = std::atan2(-r.y + u.x, r.x + u.y);
    const int eighths = static_cast<int>(std::lround(clockwise / (std::numbers::pi / 4)));
    const int index = static_cast<int>(key - kClockwiseKeys.begin());
    // The second modulo lifts negative differences: 0 - 2 becomes 6.
    direction = kClockwiseKeys[static_cast<std::size_t>(((index - eighths) % 8 + 8) % 8)];
    return true;
}

Matrix3 turnedToShowFace(const Matrix3& rotation, int face) {
    if (face < 0 || face >= 6) return rotation;
    const Vec3 out = applyMatrix(rotation, gl_model::kFaceFrames[face].out);
    if (out.z >= kShownFaceCosine) return rotation;
    // Keep the side of the screen the face lies towards, tilted to the viewer; a face
    // turned straight away comes over the top.
    const float sideways = std::sqrt(out.x * out.x + out.y * out.y);
    const Vec3 side = sideways > 1e-4f ? (1.0f / sideways) * Vec3{out.x, out.y, 0} : Vec3{0, 1, 0};
    const float sine = std::sqrt(1 - kShowFaceCosine * kShowFaceCosine);
    // The target has unit length, 0.6 sideways and 0.8 towards the viewer. A face pointing
    // straight away, (0, 0, -1), is sent to (0, 0.6, 0.8), a turn of about 143 degrees.
    const Vec3 wanted = sine * side + Vec3{0, 0, kShowFaceCosine};
    const Vec3 axis = gl_model::cross(out, wanted);
    const float axisLength = std::sqrt(gl_model::dot(axis, axis));
    const double angle = std::atan2(axisLength, gl_model::dot(out, wanted));
    const Vec3 unitAxis = axisLength > 1e-6f ? (1.0f / axisLength) * axis : Vec3{1, 0, 0};
    Matrix3 turned{};
    // The turn is worked out in eye space, so it multiplies from the left.
    multiplyMatrix(axisRotation(unitAxis, angle), rotation, turned);
    return orthonormalized(turned);
}
