/*
 * Builds convex solids as intersections of half-spaces, each plane keeping the points where
 * dot(normal, p) <= offset. Vertices come from meeting the planes three at a time, and faces are
 * then recovered as the vertices lying on each plane. A cut adds the new plane to a solid's list,
 * once in each orientation, and builds both halves anew from their planes.
 */
#include "jumble/solids.h"

#include <algorithm>
#include <cmath>

namespace jumble {

namespace {

// The point where three planes meet, or false when they meet in no single point.
bool meet(const Plane& a, const Plane& b, const Plane& c, Vec3& out) {
    const Vec3 bc = cross(b.normal, c.normal);
    const double det = dot(a.normal, bc);
    if (std::fabs(det) < 1e-12) return false;
    // Cramer's rule. For x = 1, y = 1 and z = 1 the determinant is 1 and the sum is (1, 1, 1). A
    // determinant near 0 means two planes are parallel or all three share a direction.
    const Vec3 sum = a.offset * bc + b.offset * cross(c.normal, a.normal) + c.offset * cross(a.normal, b.normal);
    out = (1.0 / det) * sum;
    return true;
}

bool inside(const std::vector<Plane>& planes, Vec3 p) {
    // The slack keeps points that lie on a plane but were rounded slightly outside it.
    return std::all_of(planes.begin(), planes.end(),
                       [&](const Plane& q) { return dot(q.normal, p) <= q.offset + kOnPlane; });
}

bool near(Vec3 a, Vec3 b) { return length(a - b) < 1e-7; }

// The vertices on `plane`, counter-clockwise about its outward normal.
std::vector<Vec3> faceVertices(const Plane& plane, const std::vector<Vec3>& vertices) {
    std::vector<Vec3> on;
    for (Vec3 v : vertices)
        if (std::fabs(dot(plane.normal, v) - plane.offset) < 1e-7) on.push_back(v);
    if (on.size() < 3) return {};
    const Vec3 c = centreOf(on);
    const Vec3 u = normalised(on[0] - c);
    const Vec3 w = cross(plane.normal, u);
    // A convex face has its centre inside, so sorting by angle about it gives the outline. As w is
    // normal x u, growing angles run counter-clockwise seen from outside.
    std::sort(on.begin(), on.end(), [&](Vec3 a, Vec3 b) {
        return std::atan2(dot(a - c, w), dot(a - c, u)) < std::atan2(dot(b - c, w), dot(b - c, u));
    });
    return on;
}

}  // namespace

Vec3 centreOf(const std::vector<Vec3>& points) {
    Vec3 sum;
    for (Vec3 p : points) sum = sum + p;
    return points.empty() ? sum : (1.0 / static_cast<double>(points.size())) * sum;
}

Solid solidFromPlanes(const std::vector<Plane>& planes) {
    std::vector<Vec3> vertices;
    const std::size_t n = planes.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            for (std::size_t k = j + 1; k < n; ++k) {
                Vec3 p;
                if (!meet(planes[i], planes[j], planes[k], p) || !inside(planes, p)) continue;
                // Where four or more planes meet, several triples give the same corner; it is kept
                // once.
                if (std::none_of(vertices.begin(), vertices.end(), [&](Vec3 v) { return near(v, p); }))
                    vertices.push_back(p);
            }
    Solid s;
    if (vertices.size() < 4) return s;
    for (const Plane& plane : planes) {
        std::vector<Vec3> face = faceVertices(plane, vertices);
        if (face.empty()) continue;  // the plane only touches the solid: it bounds nothing
        FacePolygon polygon{plane.normal, std::move(face), plane.colour};
        if (areaOf(polygon) < 1e-12) continue;
        // Planes that bound no face are dropped, so the list does not grow with every cut. The
        // search is cubic: 6 planes make 20 triples, 12 make 220.
        s.planes.push_back(plane);
        s.faces.push_back(std::move(polygon));
    }
    s.vertices = std::move(vertices);
    return s;
}

Solid unitCube() {
    std::vector<Plane> planes;
    for (int face = 0; face < kCubeFaces; ++face) planes.push_back({kFaceNormals[face], 1.0, face});
    return solidFromPlanes(planes);
}

std::vector<Solid> cutByPlane(const std::vector<Solid>& solids, Vec3 normal, double offset, double tolerance) {
    std::vector<Solid> out;
    for (const Solid& s : solids) {
        double lo = INFINITY, hi = -INFINITY;
        for (Vec3 v : s.vertices) {
            lo = std::min(lo, dot(normal, v) - offset);
            hi = std::max(hi, dot(normal, v) - offset);
        }
        // A solid that merely touches the plane stays whole, which avoids slivers. One without
        // vertices keeps lo at infinity and is passed on as well.
        if (lo >= -tolerance || hi <= tolerance) {
            out.push_back(s);
            continue;
        }
        std::vector<Plane> below = s.planes, above = s.planes;
        below.push_back({normal, offset, kNoColour});
        // Negating both normal and offset selects the other side: x >= 0.7 becomes -x <= -0.7. The
        // halves take their parent's place in the list, below first.
        above.push_back({-normal, -offset, kNoColour});
        out.push_back(solidFromPlanes(below));
        out.push_back(solidFromPlanes(above));
    }
    return out;
}

double areaOf(const FacePolygon& f) {
    Vec3 sum;
    // The cross products round the closed outline add up to twice the area along the normal. For
    // the cube face z = 1 each contributes 2, so the sum is 8 and the area 4.
    for (std::size_t i = 0; i < f.vertices.size(); ++i)
        sum = sum + cross(f.vertices[i], f.vertices[(i + 1) % f.vertices.size()]);
    return 0.5 * std::fabs(dot(sum, f.normal));
}

double volumeOf(const Solid& s) {
    const Vec3 origin = centreOf(s.vertices);
    double v = 0;
    // Adds up pyramids from the centre to each face; any vertex of a face gives the same height.
    // The cube gives 6 * 4 * 1 / 3 = 8.
    for (const FacePolygon& f : s.faces) v += areaOf(f) * dot(f.normal, f.vertices[0] - origin) / 3.0;
    return v;
}

}  // namespace jumble
