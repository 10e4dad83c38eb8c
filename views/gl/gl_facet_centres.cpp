#include "views/gl/gl_facet_centres.h"

#include <cstddef>

#include "views/gl/gl_geometry.h"

using gl_model::Vec3;

namespace {

// The frame's projection (glFrustum(-1, 1, -1, 1, 5, 15) after glTranslatef(0, 0, -10)).
constexpr float kNearPlane = 5.0f;
constexpr float kEyeDistance = 10.0f;
// The frame's scale before the zoom, so that the cube fills most of the smaller side.
constexpr float kFrameScale = 1.1f;

// The frame's aspect and zoom scale along x, y and z.
Vec3 frameScale(const GlCamera& camera, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Vec3 s = height > width ? Vec3{kFrameScale, w * kFrameScale / h, kFrameScale}
                            : Vec3{h * kFrameScale / w, kFrameScale, kFrameScale};
    return camera.zoom * s;
}

// The centroid of an outline, in (right, up) units of quadrant 0.
template <std::size_t N>
std::array<float, 2> centroid(const std::array<std::array<float, 2>, N>& outline) {
    float a = 0, b = 0;
    for (const auto& point : outline) a += point[0], b += point[1];
    return {a / static_cast<float>(N), b / static_cast<float>(N)};
}

Vec3 modelCentre(FacetPlace facet) {
    const auto& frame = gl_model::kFaceFrames[static_cast<std::size_t>(facet.face)];
    const auto& signs = gl_model::kQuadrantSigns[static_cast<std::size_t>(quadrantOf(facet))];
    const auto c = facet.position < kQuadrants ? centroid(gl_model::kCornerFacetOutline)
                                               : centroid(gl_model::kInnerFacetOutline);
    return gl_model::kFacetHeight * frame.out + (signs.a * c[0]) * frame.right + (signs.b * c[1]) * frame.up;
}

}  // namespace

Vec3 glFacetEyePoint(const GlCamera& camera, int width, int height, FacetPlace facet) {
    const Vec3 r = applyMatrix(camera.rotation, modelCentre(facet));
    const Vec3 s = frameScale(camera, width, height);
    return Vec3{s.x * r.x, s.y * r.y, s.z * r.z - kEyeDistance};
}

bool glFacetFacesViewer(const GlCamera& camera, int width, int height, FacetPlace facet) {
    // A normal goes through the inverse of the scale; the eye sits at the origin.
    const Vec3 n = applyMatrix(camera.rotation, gl_model::kFaceFrames[static_cast<std::size_t>(facet.face)].out);
    const Vec3 s = frameScale(camera, width, height);
    const Vec3 normal{n.x / s.x, n.y / s.y, n.z / s.z};
    const Vec3 eye = glFacetEyePoint(camera, width, height, facet);
    return gl_model::dot(normal, Vec3{-eye.x, -eye.y, -eye.z}) > 0;
}

std::vector<FacetCentre> glFacetCentres(const GlCamera& camera, int width, int height) {
    std::vector<FacetCentre> centres;
    if (width <= 0 || height <= 0) return centres;
    for (int face = 0; face < kFaces; ++face)
        for (int position = 0; position < kPositions; ++position) {
            const FacetPlace facet{face, position};
            if (!glFacetFacesViewer(camera, width, height, facet)) continue;
            const Vec3 eye = glFacetEyePoint(camera, width, height, facet);
            const double ndcX = kNearPlane * eye.x / -eye.z, ndcY = kNearPlane * eye.y / -eye.z;
            centres.push_back(FacetCentre{facet, (ndcX + 1) / 2 * width, (1 - ndcY) / 2 * height});
        }
    return centres;
}
