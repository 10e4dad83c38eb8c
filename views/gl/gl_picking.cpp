/*
 * Picks a facet from an eye-space point under one of four preset views, and remaps direction codes
 * for the face they were made on. Picking builds the preset's rotation and leaves the search to
 * the free camera's routine. The matrix helpers and the direction mapping keep no state and write
 * through their reference arguments.
 */
#include "views/gl/gl_picking.h"

#include <cmath>
#include <numbers>

#include "views/gl/gl_camera.h"
#include "views/gl/gl_geometry.h"

// Writes m only when exactly one of ax and ay is nonzero; otherwise the caller's matrix stays
// unchanged.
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
    // Built apart from m, so m may be the same matrix as a or b.
    Matrix3 product{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            product[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    m = product;
}

PickedFacet pickFromEyePoint(float px, float py, float pz, int width, int height, int view,
                             int viewAngle) {
    if (view < 0 || view > 3) return PickedFacet{};
    return pickThroughCamera(px, py, pz, width, height, presetRotation(view, viewAngle));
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
        // Directions 0..3 and 8..11 swap here: 0 becomes 8 + 3 = 11, and 8 (k = 0) becomes 0.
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
