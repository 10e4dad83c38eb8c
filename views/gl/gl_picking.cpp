#include "views/gl/gl_picking.h"

#include <cmath>
#include <numbers>

#include "views/gl/gl_geometry.h"

void rotationMatrix(float degrees, int ax, int ay, Matrix3& m) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    if (ax != 0 && ay == 0) {
        m = {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
    } else if (ax == 0 && ay != 0) {
        m = {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
    }
}

void multiplyMatrix(const Matrix3& a, const Matrix3& b, Matrix3& m) {
    Matrix3 product{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            product[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    m = product;
}

namespace {

// Undoes the view rotation of a frame: M = A * B.
bool inverseViewRotation(int view, int viewAngle, Matrix3& m) {
    const float a = static_cast<float>(viewAngle);
    Matrix3 first{}, second{};
    switch (view) {
    case 0: rotationMatrix(-a / 2, 1, 0, first); rotationMatrix(-a / 2, 0, 1, second); break;
    case 1: rotationMatrix(-a / 2, 0, 1, first); rotationMatrix(-a / 2, 1, 0, second); break;
    case 2: rotationMatrix(3 * a / 2, 1, 0, first); rotationMatrix(a / 2, 0, 1, second); break;
    case 3: rotationMatrix(3 * a / 2, 0, 1, first); rotationMatrix(a / 2, 1, 0, second); break;
    default: return false;
    }
    multiplyMatrix(first, second, m);
    return true;
}

int quadrantOf(float a, float b) {
    if (a >= 0) return b > 0 ? 0 : 1;
    return b > 0 ? 3 : 2;
}

}  // namespace

PickedFacet pickFromEyePoint(float px, float py, float pz, int width, int height, int view,
                             int viewAngle) {
    PickedFacet picked;
    if (width <= 0 || height <= 0) return picked;
    // Undo the aspect scale; the common factor 1.1 stays, only signs and comparisons follow.
    if (height > width) {
        py = py * static_cast<float>(height) / static_cast<float>(width);
    } else {
        px = px * static_cast<float>(width) / static_cast<float>(height);
    }
    pz = pz + 10.0f;
    Matrix3 m{};
    if (!inverseViewRotation(view, viewAngle, m)) return picked;
    const gl_model::Vec3 point{m[0][0] * px + m[0][1] * py + m[0][2] * pz,
                               m[1][0] * px + m[1][1] * py + m[1][2] * pz,
                               m[2][0] * px + m[2][1] * py + m[2][2] * pz};
    const float x = point.x, y = point.y, z = point.z;
    int face = 0;
    if (view == 0 || view == 1) {
        face = (y >= -x && y >= z) ? 0 : (-x >= z ? 1 : 2);
    } else {
        face = (x >= -y && x >= -z) ? 3 : (-y >= -z ? 4 : 5);
    }
    const auto& frame = gl_model::kFaceFrames[face];
    picked.face = face;
    picked.quadrant = quadrantOf(dot(point, frame.right), dot(point, frame.up));
    return picked;
}

bool mapGlScreenDirection(int view, int face, int& direction) {
    const int d = direction;
    if (d == 5 || d == 7) return true;
    const bool orthogonal = d >= 0 && d <= 3;
    const bool diagonal = d >= 8 && d <= 11;
    if (!orthogonal && !diagonal) return false;
    const int k = d - 8;
    const bool evenView = view == 0 || view == 2;
    const bool oddView = view == 1 || view == 3;
    if (evenView && face == 1) {
        direction = orthogonal ? 8 + (d + 3) % 4 : k;
    } else if (evenView && face == 3) {
        direction = orthogonal ? 8 + (d + 2) % 4 : (k + 3) % 4;
    } else if (oddView && face == 0) {
        direction = orthogonal ? 8 + d : (k + 1) % 4;
    } else if (oddView && face == 4) {
        direction = orthogonal ? 8 + (d + 1) % 4 : (k + 2) % 4;
    } else if (oddView && face == 5) {
        direction = orthogonal ? (d + 2) % 4 : 8 + (k + 2) % 4;
    }
    return true;
}
