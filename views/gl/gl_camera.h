#pragma once
// The free camera of the solid model: the rotation that carries model coordinates into eye
// coordinates, and a zoom. A left drag on the background turns it as a virtual trackball;
// Control with the wheel (or + and -) zooms; the preset views (`view` 0..3) at the first
// zoom are the starting points it returns to. Pure arithmetic, no GL calls.
#include "views/gl/gl_geometry.h"
#include "views/gl/gl_picking.h"

inline constexpr float kMinZoom = 0.5f, kMaxZoom = 2.0f;
// The zoom a preset view shows the model at.
inline constexpr float kDefaultZoom = 1.0f;

struct GlCamera {
    Matrix3 rotation{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    float zoom = kDefaultZoom;
    int preset = -1;  // the preset view the rotation was last reset to
};

// `m` as a 4x4 GL matrix (stored by columns, as glMultMatrixf takes it).
std::array<float, 16> glMatrixOf(const Matrix3& m);
// The rotation preset view `view` (0..3) shows the model with, for the frame's view angle;
// the identity for any other view.
Matrix3 presetRotation(int view, int viewAngle);
// m applied to v.
gl_model::Vec3 applyMatrix(const Matrix3& m, gl_model::Vec3 v);
// The transpose of m (the inverse of a rotation).
Matrix3 transposed(const Matrix3& m);
// The rotation nearest to m (Gram-Schmidt on its rows), so that long drags do not drift.
Matrix3 orthonormalized(const Matrix3& m);
// The eye-space rotation a drag from (x0, y0) to (x1, y1) gives on a virtual trackball
// filling the smaller side of a width x height area (y down, pixels of that area).
Matrix3 trackballRotation(double x0, double y0, double x1, double y1, int width, int height);
// `zoom` after a wheel turn of `wheelDelta` (120 per notch away from the player: nearer),
// kept within kMinZoom..kMaxZoom.
float zoomedBy(float zoom, int wheelDelta);
// Face and quadrant of a point on the model, in model coordinates scaled by any uniform
// factor: the face is the one whose axis the point lies furthest along.
PickedFacet pickModelPoint(gl_model::Vec3 point);
// Face and quadrant of the eye-space point (px, py, pz) unprojected from a frame drawn in a
// width x height viewport through the camera `rotation` (any zoom); none for an empty area.
PickedFacet pickThroughCamera(float px, float py, float pz, int width, int height,
                              const Matrix3& rotation);
// Rewrites a keypad `direction` seen on screen into the frame of `face` as the camera
// `rotation` shows it: the face's right and up axes projected on the screen, rounded to the
// nearest eighth of a turn. False for codes that are no direction (4, 6, <0, >11).
bool mapCameraScreenDirection(const Matrix3& rotation, int face, int& direction);

// A face is seen well when its outward normal is within about 60 degrees of the line of
// sight (the cosine of that angle); turned to show it, it comes to about 37 degrees.
inline constexpr float kShownFaceCosine = 0.5f, kShowFaceCosine = 0.8f;
// `rotation` when it shows `face` well (kShownFaceCosine); else `rotation` turned by the
// least turn that brings the face to kShowFaceCosine towards the viewer, on the side of the
// screen it lay towards.
Matrix3 turnedToShowFace(const Matrix3& rotation, int face);
