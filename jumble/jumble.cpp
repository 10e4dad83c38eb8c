/*
 * Models a cube cut by twelve planes, one across each edge direction, whose caps can also stop at
 * partial angles. A piece keeps its home shape and a rotation, and its placed vertices are
 * recomputed from these after every turn. Nearly every question comes down to signed distances
 * from vertices to a plane: they decide which pieces form a cap, which ones block it and when a
 * turn frees another plane. applyTurn changes a position, stoppingAngles finds where a turn can
 * rest, and positionKey, samePlacement and isSolved compare the results.
 */
#include "jumble/jumble.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace jumble {

namespace {

constexpr double kPi = std::numbers::pi;
// Entries of the rotations reached are thirds of thirds...: within this much of a
// multiple of 1/kSnapDenominator an entry is taken to be that multiple.
constexpr double kSnapDenominator = 6561.0;  // 3^8
constexpr double kEntrySnap = 1e-10;
// In radians, and a hundredth of kFreedomProbe, so snapping an angle cannot carry it past the
// points probed beside it.
constexpr double kAngleSnap = 1e-7;
// A stopping angle is an isolated angle of freedom: not free this far on either side.
constexpr double kFreedomProbe = 1e-5;
// Coordinates in a key are rounded to this many per unit.
constexpr double kKeyScale = 1e6;

// Builds the directions in opposite pairs: 0 is (1,1,0), 1 its negative, 2 is (-1,1,0), 3 its
// negative, each scaled to length 1; 4 to 7 have y = 0 and 8 to 11 have x = 0. Indexed turns refer
// to axes by number, so changing this order would change what a written game means.
std::array<Vec3, kAxes> makeAxes() {
    std::array<Vec3, kAxes> axes{};
    int n = 0;
    for (int zero = 2; zero >= 0; --zero)
        for (int first : {1, -1})
            for (int second : {1, -1}) {
                if (n % 2 == 1) {  // the opposite of the one before
                    axes[n] = -axes[n - 1];
                    ++n;
                    continue;
                }
                double c[3] = {0, 0, 0};
                c[(zero + 1) % 3] = first;
                c[(zero + 2) % 3] = second;
                axes[n++] = normalised({c[0], c[1], c[2]});
            }
    return axes;
}

double snapEntry(double x) {
    const double scaled = x * kSnapDenominator;
    const double nearest = std::round(scaled);
    return std::fabs(scaled - nearest) < kEntrySnap * kSnapDenominator ? nearest / kSnapDenominator : x;
}

// Back to a rotation after rounding: Gram-Schmidt on the rows, then snapped entries.
Mat3 cleaned(const Mat3& m) {
    // Without this, rounding errors would build up turn after turn. Taking the third row as a
    // cross product keeps the matrix a rotation and not a reflection.
    Mat3 r;
    r.rows[0] = normalised(m.rows[0]);
    r.rows[1] = normalised(m.rows[1] - dot(r.rows[0], m.rows[1]) * r.rows[0]);
    r.rows[2] = cross(r.rows[0], r.rows[1]);
    for (Vec3& row : r.rows) row = {snapEntry(row.x), snapEntry(row.y), snapEntry(row.z)};
    return r;
}

// Starts from the home vertices, not the current ones, so errors do not pile up. Must be called
// after each change of rotation, because the plane tests read the vertices.
void place(Piece& piece) {
    piece.vertices.clear();
    for (Vec3 v : piece.home.vertices) piece.vertices.push_back(piece.rotation * v);
}

// The extent of a set of points along a plane's normal, relative to the plane.
struct Span {
    // Starting from infinities, an empty set does not straddle. Points within kStraddle of the
    // plane count as touching it, so a piece lying against a cut is not split by it.
    double lo = INFINITY, hi = -INFINITY;
    bool straddles() const { return lo < -kStraddle && hi > kStraddle; }
};

// Positive distances are beyond the plane, on the side its normal points to.
Span spanOf(const std::vector<Vec3>& points, Vec3 normal, double offset) {
    Span s;
    for (Vec3 v : points) {
        const double d = dot(normal, v) - offset;
        s.lo = std::min(s.lo, d);
        s.hi = std::max(s.hi, d);
    }
    return s;
}

const std::vector<Piece>& solvedPieces() {
    // Cut once, on first use. Each plane cuts all the solids left by the planes before it, and the
    // resulting order is the piece numbering that every position shares.
    static const std::vector<Piece> pieces = [] {
        std::vector<Solid> solids{unitCube()};
        for (Vec3 axis : axisDirections()) solids = cutByPlane(solids, axis, kCutOffset, kStraddle);
        std::vector<Piece> out;
        for (Solid& s : solids) {
            Piece p{std::move(s), Mat3{}, {}};
            place(p);
            out.push_back(std::move(p));
        }
        return out;
    }();
    return pieces;
}

// Signed distance of a vertex of the cap to `axis`' plane as the cap turns by theta about
// the unit axis k: a cos(theta) + b sin(theta) + c.
struct Wave {
    double a, b, c;
    double at(double cosine, double sine) const { return a * cosine + b * sine + c; }
};

// Splits v into a part along k, which the turn leaves alone, and a part that circles: the rotated
// vertex is its fixed part plus cos(theta) times the rest plus sin(theta) times k x v. Dotting
// this with n gives a, b and c, with the plane's offset taken into c. At theta 0 the sum a + c is
// the vertex's present distance.
Wave waveOf(Vec3 v, Vec3 k, Vec3 n) {
    const double along = dot(k, v);
    return {dot(n, v) - along * dot(n, k), dot(n, cross(k, v)), along * dot(n, k) - kCutOffset};
}

// The cap of one turning axis with every vertex's wave against one other plane.
struct CapWaves {
    // Grouped by piece because straddling is judged per piece; pooled together, two pieces on
    // opposite sides would look like one that is cut.
    std::vector<std::vector<Wave>> pieces;
    bool freeAt(double angle) const {
        const double c = std::cos(angle), s = std::sin(angle);
        for (const auto& waves : pieces) {
            Span span;
            for (const Wave& w : waves) {
                const double d = w.at(c, s);
                span.lo = std::min(span.lo, d);
                span.hi = std::max(span.hi, d);
            }
            if (span.straddles()) return false;
        }
        return true;
    }
};

// Pieces outside the cap stand still during the turn, so one test covers every angle.
bool restFree(const Position& position, const std::vector<bool>& inCap, Vec3 normal) {
    for (std::size_t i = 0; i < position.pieces.size(); ++i)
        if (!inCap[i] && spanOf(position.pieces[i].vertices, normal, kCutOffset).straddles()) return false;
    return true;
}

std::vector<bool> capMask(const Position& position, int axis) {
    std::vector<bool> mask(position.pieces.size(), false);
    for (int i : capPieces(position, axis)) mask[static_cast<std::size_t>(i)] = true;
    return mask;
}

CapWaves wavesOf(const Position& position, const std::vector<bool>& inCap, Vec3 k, Vec3 n) {
    CapWaves waves;
    for (std::size_t i = 0; i < position.pieces.size(); ++i) {
        if (!inCap[i]) continue;
        std::vector<Wave> piece;
        for (Vec3 v : position.pieces[i].vertices) piece.push_back(waveOf(v, k, n));
        waves.pieces.push_back(std::move(piece));
    }
    return waves;
}

// Brings an angle into (-pi, pi]: 3.5 pi becomes -0.5 pi, and -pi becomes pi. The angle must be
// finite, or the loops may not end.
double wrapped(double angle) {
    while (angle <= -kPi) angle += 2 * kPi;
    while (angle > kPi) angle -= 2 * kPi;
    return angle;
}

// The comma keeps neighbours apart: 1 and 23 must not read like 12 and 3.
void appendKeyNumber(std::string& key, long long n) {
    key += std::to_string(n);
    key += ',';
}

}  // namespace

const std::array<Vec3, kAxes>& axisDirections() {
    static const std::array<Vec3, kAxes> axes = makeAxes();
    return axes;
}

Position solvedPosition() { return {solvedPieces()}; }

// A piece belongs to the cap when all of it lies beyond the plane, give or take kStraddle.
// Straddling pieces are left out, so the cap can be turned as a whole only when isTurnable holds.
// The axis is not range-checked here.
std::vector<int> capPieces(const Position& position, int axis) {
    std::vector<int> cap;
    const Vec3 n = axisDirections()[static_cast<std::size_t>(axis)];
    for (std::size_t i = 0; i < position.pieces.size(); ++i)
        if (spanOf(position.pieces[i].vertices, n, kCutOffset).lo >= -kStraddle) cap.push_back(static_cast<int>(i));
    return cap;
}

// Empty exactly when isTurnable is true; it names the pieces instead of stopping at the first.
std::vector<int> blockingPieces(const Position& position, int axis) {
    std::vector<int> blocking;
    const Vec3 n = axisDirections()[static_cast<std::size_t>(axis)];
    for (std::size_t i = 0; i < position.pieces.size(); ++i)
        if (spanOf(position.pieces[i].vertices, n, kCutOffset).straddles()) blocking.push_back(static_cast<int>(i));
    return blocking;
}

bool isTurnable(const Position& position, int axis) {
    const Vec3 n = axisDirections()[static_cast<std::size_t>(axis)];
    return std::none_of(position.pieces.begin(), position.pieces.end(),
                        [&](const Piece& p) { return spanOf(p.vertices, n, kCutOffset).straddles(); });
}

// Pulls an angle onto 0, a half turn, or plus or minus acos(1/3) (about 70.53 degrees) and its
// supplement, about 109.47. So 1.2309594 becomes acos(1/3), whose cosine is close enough to 1/3
// for snapEntry to work on the matrix. -pi is returned as pi, giving a half turn one spelling.
double snapAngle(double angle) {
    const double partial = std::acos(1.0 / 3.0);
    for (double known : {0.0, kPi, -kPi, partial, -partial, kPi - partial, partial - kPi})
        if (std::fabs(angle - known) < kAngleSnap) return known == -kPi ? kPi : known;
    return angle;
}

Mat3 turnRotation(Turn turn) {
    const double angle = snapAngle(turn.angle);
    return rotationAbout(axisDirections()[static_cast<std::size_t>(turn.axis)], std::cos(angle), std::sin(angle));
}

// Both refusals come before any change, so false leaves the position untouched. Any finite angle
// is accepted on a turnable axis, not just a stopping angle.
bool applyTurn(Position& position, Turn turn) {
    if (turn.axis < 0 || turn.axis >= kAxes || !std::isfinite(turn.angle)) return false;
    if (!isTurnable(position, turn.axis)) return false;
    const Mat3 r = turnRotation(turn);
    // The cap is listed once, before the first piece moves; testing again midway could give a
    // different set.
    for (int i : capPieces(position, turn.axis)) {
        Piece& piece = position.pieces[static_cast<std::size_t>(i)];
        // The turn multiplies from the left because its axis is fixed in space and it follows the
        // piece's earlier rotation.
        piece.rotation = cleaned(r * piece.rotation);
        place(piece);
    }
    return true;
}

bool planeFreeDuringTurn(const Position& position, int turningAxis, double angle, int axis) {
    const Vec3 k = axisDirections()[static_cast<std::size_t>(turningAxis)];
    const Vec3 n = axisDirections()[static_cast<std::size_t>(axis)];
    const std::vector<bool> inCap = capMask(position, turningAxis);
    return restFree(position, inCap, n) && wavesOf(position, inCap, k, n).freeAt(angle);
}

// Lists the angles at which the cap can rest, in ascending order, each with the other axes that
// come free there. A blocked axis gives an empty list; otherwise the half turn is in it at least.
std::vector<StoppingAngle> stoppingAngles(const Position& position, int axis) {
    if (!isTurnable(position, axis)) return {};
    const Vec3 k = axisDirections()[static_cast<std::size_t>(axis)];
    const std::vector<bool> inCap = capMask(position, axis);
    std::vector<StoppingAngle> stops;
    // Finds or adds a stop, comparing through wrapped so that angles just above -pi and just below
    // pi count as one. The reference must be used at once, since a later addition may move the
    // elements.
    auto stopAt = [&](double angle) -> StoppingAngle& {
        for (StoppingAngle& s : stops)
            if (std::fabs(wrapped(s.angle - angle)) < kAngleSnap * 10) return s;
        stops.push_back({angle, {}});
        return stops.back();
    };
    stopAt(kPi);
    for (int other = 0; other < kAxes; ++other) {
        if (other == axis) continue;
        const Vec3 n = axisDirections()[static_cast<std::size_t>(other)];
        // A standing piece across this plane blocks it whatever the cap does, so no angle can free
        // it.
        if (!restFree(position, inCap, n)) continue;
        const CapWaves waves = wavesOf(position, inCap, k, n);
        // A plane comes free only where some vertex arrives on it: the roots of the waves.
        std::vector<double> candidates;
        for (const auto& piece : waves.pieces)
            for (const Wave& w : piece) {
                const double amplitude = std::hypot(w.a, w.b);
                // Near-zero amplitude means the vertex keeps its distance to the plane, as with
                // the plane opposite the turning axis. If |c| exceeds the amplitude, the vertex
                // does not reach the plane at any angle.
                if (amplitude < 1e-12 || std::fabs(w.c) > amplitude) continue;
                // a cos + b sin equals amplitude * cos(theta - phase), so the roots lie at phase
                // plus or minus spread. With a = 1, b = 0, c = -1/3 they are about 1.231 and
                // -1.231. The clamp keeps a quotient rounded slightly past 1 from making acos
                // return NaN.
                const double phase = std::atan2(w.b, w.a), spread = std::acos(std::clamp(-w.c / amplitude, -1.0, 1.0));
                for (double root : {phase + spread, phase - spread}) candidates.push_back(snapAngle(wrapped(root)));
            }
        std::sort(candidates.begin(), candidates.end());
        // Several vertices often reach the plane together; sorting first puts their nearly equal
        // roots side by side for unique.
        candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                     [](double a, double b) { return b - a < kAngleSnap; }),
                         candidates.end());
        for (double angle : candidates) {
            // Angles this close to 0 are the starting position, not a turn.
            if (std::fabs(angle) < kFreedomProbe * 10) continue;
            // The plane must be free at the angle but blocked just before and just after. One that
            // stays free over a whole range gives no particular place to stop.
            if (!waves.freeAt(angle) || waves.freeAt(angle - kFreedomProbe) || waves.freeAt(angle + kFreedomProbe)) continue;
            stopAt(angle).freedAxes.push_back(other);
        }
    }
    std::sort(stops.begin(), stops.end(), [](const StoppingAngle& a, const StoppingAngle& b) { return a.angle < b.angle; });
    return stops;
}

std::vector<FacePolygon> placedFaces(const Piece& piece) {
    std::vector<FacePolygon> faces = piece.home.faces;
    for (FacePolygon& f : faces) {
        f.normal = piece.rotation * f.normal;
        for (Vec3& v : f.vertices) v = piece.rotation * v;
    }
    return faces;
}

// Marks within a piece and pieces within the position are sorted, so the key depends on the shapes
// and stickers in space, not on storage order: two pieces that look alike may trade places without
// changing it. Rounding to integers also merges 0.0 and -0.0.
std::string positionKey(const Position& position) {
    auto rounded = [](double x) { return std::llround(x * kKeyScale); };
    std::vector<std::string> pieces;
    for (const Piece& piece : position.pieces) {
        std::vector<std::array<long long, 4>> marks;
        for (Vec3 v : piece.vertices) marks.push_back({kNoColour, rounded(v.x), rounded(v.y), rounded(v.z)});
        for (const FacePolygon& f : placedFaces(piece))
            if (f.colour != kNoColour) {
                // A sticker is marked by its colour and centre, which tells apart two orientations
                // of a piece with the same outline.
                const Vec3 c = centreOf(f.vertices);
                marks.push_back({f.colour, rounded(c.x), rounded(c.y), rounded(c.z)});
            }
        std::sort(marks.begin(), marks.end());
        std::string text;
        for (const auto& m : marks)
            for (long long n : m) appendKeyNumber(text, n);
        pieces.push_back(text + ';');
    }
    std::sort(pieces.begin(), pieces.end());
    std::string key;
    for (const std::string& p : pieces) key += p;
    return key;
}

// Compares piece i with piece i and vertex j with vertex j, so unlike the key it notices alike
// pieces that traded places, or a piece turned onto its own outline.
bool samePlacement(const Position& a, const Position& b, double tolerance) {
    if (a.pieces.size() != b.pieces.size()) return false;
    for (std::size_t i = 0; i < a.pieces.size(); ++i) {
        const auto& va = a.pieces[i].vertices;
        const auto& vb = b.pieces[i].vertices;
        if (va.size() != vb.size()) return false;
        for (std::size_t j = 0; j < va.size(); ++j)
            if (length(va[j] - vb[j]) > tolerance) return false;
    }
    return true;
}

// Judges by appearance, not by piece identity: every vertex within the cube, one colour per face
// and each face fully covered. A solved cube turned as a whole therefore also counts.
bool isSolved(const Position& position) {
    constexpr double kTolerance = 1e-6;
    std::array<int, kCubeFaces> colour{};
    colour.fill(kNoColour);
    std::array<double, kCubeFaces> covered{};
    for (const Piece& piece : position.pieces) {
        for (Vec3 v : piece.vertices)
            if (std::fabs(v.x) > 1 + kTolerance || std::fabs(v.y) > 1 + kTolerance || std::fabs(v.z) > 1 + kTolerance)
                return false;
        for (const FacePolygon& f : placedFaces(piece)) {
            if (f.colour == kNoColour) continue;
            for (int face = 0; face < kCubeFaces; ++face) {
                // A sticker facing none of the six directions is passed over for each; its area is
                // then missing from the total, which falls short of 4.
                if (dot(f.normal, kFaceNormals[face]) < 1 - kTolerance) continue;
                // One vertex is enough, as the whole sticker is flat and parallel to the face. It
                // must lie on the surface at distance 1, not inside the cube.
                if (std::fabs(dot(kFaceNormals[face], f.vertices[0]) - 1) > kTolerance) return false;
                if (colour[face] != kNoColour && colour[face] != f.colour) return false;
                colour[face] = f.colour;
                covered[face] += areaOf(f);
            }
        }
    }
    // Each face of the cube has area 4: all of it must be stickers.
    return std::all_of(covered.begin(), covered.end(), [](double a) { return std::fabs(a - 4) < kTolerance; });
}

}  // namespace jumble
