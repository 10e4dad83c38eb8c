#pragma once
// Points, directions and rotations of the jumbling model, in doubles: the cube is
// [-1,1]^3 with x to the right, y up and z towards the viewer.
#include <array>
#include <cmath>

namespace jumble {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(double k, Vec3 a) { return {k * a.x, k * a.y, k * a.z}; }
constexpr double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalised(Vec3 a) { return (1.0 / length(a)) * a; }

// A 3x3 matrix by rows; the rotations of pieces.
struct Mat3 {
    std::array<Vec3, 3> rows{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

constexpr Vec3 operator*(const Mat3& m, Vec3 v) {
    return {dot(m.rows[0], v), dot(m.rows[1], v), dot(m.rows[2], v)};
}
constexpr Mat3 transposed(const Mat3& m) {
    const auto& r = m.rows;
    return {{{{r[0].x, r[1].x, r[2].x}, {r[0].y, r[1].y, r[2].y}, {r[0].z, r[1].z, r[2].z}}}};
}
constexpr Mat3 operator*(const Mat3& a, const Mat3& b) {
    const Mat3 bt = transposed(b);
    Mat3 m;
    for (int i = 0; i < 3; ++i)
        m.rows[i] = {dot(a.rows[i], bt.rows[0]), dot(a.rows[i], bt.rows[1]), dot(a.rows[i], bt.rows[2])};
    return m;
}

// The rotation by the angle with this cosine and sine about the unit axis `k`, counter-
// clockwise when seen from the tip of `k` (Rodrigues' formula).
inline Mat3 rotationAbout(Vec3 k, double c, double s) {
    const double t = 1 - c;
    return {{{{c + t * k.x * k.x, t * k.x * k.y - s * k.z, t * k.x * k.z + s * k.y},
              {t * k.y * k.x + s * k.z, c + t * k.y * k.y, t * k.y * k.z - s * k.x},
              {t * k.z * k.x - s * k.y, t * k.z * k.y + s * k.x, c + t * k.z * k.z}}}};
}

}  // namespace jumble
