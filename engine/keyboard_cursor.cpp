/*
 * Chooses where the keyboard cursor goes from plain lists of facet centres, keeping no state
 * between calls. cursorTarget finds the current centre, hands over to cursorEntry when it is not
 * listed, and otherwise keeps the best candidate of a single pass. Both searches settle near-equal
 * values with lowerFacet instead of relying on list order. The two cycle functions ignore the
 * screen and compute on face and position numbers alone.
 */
#include "engine/keyboard_cursor.h"

#include <cmath>
#include <numbers>

namespace {

struct Direction2 {
    double x, y;
};

// Unit screen directions of the steps (y down), in CursorStep order.
constexpr double kHalfRoot2 = std::numbers::sqrt2 / 2;
// Indexed by the enumerator's value, so the order must match CursorStep. The vectors must have
// length 1, because cursorTarget divides the dot product by the distance alone to get a cosine.
constexpr std::array<Direction2, 8> kStepDirections{{
    {0, -1}, {kHalfRoot2, -kHalfRoot2}, {1, 0}, {kHalfRoot2, kHalfRoot2},
    {0, 1}, {-kHalfRoot2, kHalfRoot2}, {-1, 0}, {-kHalfRoot2, -kHalfRoot2},
}};
// Centres closer than this are one point: no direction leads from one to the other.
constexpr double kSamePoint = 1e-9;
// Angles and distances this close count as equal, so that rounding never decides a tie.
constexpr double kTieTolerance = 1e-9;

bool isDiagonal(CursorStep step) { return static_cast<int>(step) % 2 == 1; }

// The result points into the caller's span and is null when the facet is not listed.
const FacetCentre* find(std::span<const FacetCentre> visible, FacetPlace facet) {
    for (const FacetCentre& c : visible)
        if (c.facet == facet) return &c;
    return nullptr;
}

bool lowerFacet(FacetPlace a, FacetPlace b) {
    return a.face != b.face ? a.face < b.face : a.position < b.position;
}

}  // namespace

std::optional<FacetPlace> cursorTarget(std::span<const FacetCentre> visible, FacetPlace current, CursorStep step) {
    const FacetCentre* from = find(visible, current);
    if (!from) return cursorEntry(visible);
    const Direction2 dir = kStepDirections[static_cast<std::size_t>(step)];
    const double cone = (isDiagonal(step) ? kDiagonalConeDegrees : kStraightConeDegrees) * std::numbers::pi / 180;
    // A cosine falls as the angle grows, so a centre is inside the cone when its cosine is at
    // least this value: about 0.707 for 45 degrees, 0.866 for 30.
    const double minCos = std::cos(cone);
    const FacetCentre* best = nullptr;
    double bestDistance = 0, bestCos = 0;
    for (const FacetCentre& c : visible) {
        const double dx = c.x - from->x, dy = c.y - from->y;
        const double distance = std::hypot(dx, dy);
        // Skipping coincident centres also keeps the division below away from zero.
        if (c.facet == current || distance < kSamePoint) continue;
        // With an offset of (30, 10) the distance is about 31.6. Right gives 30 / 31.6 = 0.95,
        // inside its cone; UpRight gives 0.45, outside, since a positive y points down.
        const double cosine = (dx * dir.x + dy * dir.y) / distance;
        if (cosine < minCos - kTieTolerance) continue;
        bool better = !best;
        if (!better) {
            if (distance < bestDistance - kTieTolerance)
                better = true;
            else if (distance <= bestDistance + kTieTolerance)
                better = cosine > bestCos + kTieTolerance ||
                         (cosine >= bestCos - kTieTolerance && lowerFacet(c.facet, best->facet));
        }
        if (better) {
            best = &c;
            bestDistance = distance;
            bestCos = cosine;
        }
    }
    if (!best) return std::nullopt;
    return best->facet;
}

std::optional<FacetPlace> cursorEntry(std::span<const FacetCentre> visible) {
    // Without this, the averages below would divide by zero and best would stay null.
    if (visible.empty()) return std::nullopt;
    double cx = 0, cy = 0;
    for (const FacetCentre& c : visible) cx += c.x, cy += c.y;
    cx /= static_cast<double>(visible.size());
    cy /= static_cast<double>(visible.size());
    const FacetCentre* best = nullptr;
    double bestDistance = 0;
    for (const FacetCentre& c : visible) {
        const double d = std::hypot(c.x - cx, c.y - cy);
        if (!best || d < bestDistance - kTieTolerance ||
            (d <= bestDistance + kTieTolerance && lowerFacet(c.facet, best->facet))) {
            best = &c;
            bestDistance = d;
        }
    }
    return best->facet;
}

FacetPlace cycleFace(FacetPlace current, bool forward) {
    // Adding kFaces - 1 steps back without a negative remainder: from face 0, (0 + 5) % 6 = 5.
    return FacetPlace{(current.face + (forward ? 1 : kFaces - 1)) % kFaces, current.position};
}

FacetPlace cycleFacet(FacetPlace current, bool forward) {
    // Faces and positions become one running number: face 2, position 7 is 23, and one step
    // forward gives 24, which is face 3, position 0.
    const int index = current.face * kPositions + current.position;
    const int next = (index + (forward ? 1 : kFacetCount - 1)) % kFacetCount;
    return FacetPlace{next / kPositions, next % kPositions};
}

std::string_view cursorStepName(CursorStep step) {
    static constexpr std::array<std::string_view, 8> kNames{"up",   "upper right", "right", "lower right",
                                                            "down", "lower left",  "left",  "upper left"};
    return kNames[static_cast<std::size_t>(step)];
}
