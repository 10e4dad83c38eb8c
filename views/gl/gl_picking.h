#pragma once
// Picking on the solid model: from a point read back from the depth buffer to the face
// and quadrant under it, and keypad directions seen on screen into a face's own frame.
#include <array>

// 3x3 single-precision matrix stored by rows.
using Matrix3 = std::array<std::array<float, 3>, 3>;

// Rotation by `degrees` about x when only ax is non-zero, about y when only ay is;
// otherwise m is left as it was.
void rotationMatrix(float degrees, int ax, int ay, Matrix3& m);
// m = a * b.
void multiplyMatrix(const Matrix3& a, const Matrix3& b, Matrix3& m);

// A facet choice: face 0..5 and quadrant 0..3, or -1 and -1.
struct PickedFacet {
    int face = -1;
    int quadrant = -1;
};

// Face and quadrant of the eye-space point (px, py, pz) unprojected from a frame drawn in a
// width x height viewport from preset `view` at `viewAngle`; none for a view outside 0..3.
PickedFacet pickFromEyePoint(float px, float py, float pz, int width, int height, int view,
                             int viewAngle);

// Rewrites `direction` (a keypad code seen on screen) into the frame of `face` as shown by
// `view`; false for codes that are no direction (4, 6, negative, above 11).
bool mapGlScreenDirection(int view, int face, int& direction);
