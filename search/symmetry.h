#pragma once
// The 48 symmetries of the cube (the 24 rotations, and each of them after one mirror) as
// permutations of the puzzle's places, derived from the turns: a symmetry is a permutation of
// the faces that keeps opposite faces opposite and whose action on the places carries the set
// of half turns onto itself. Conjugating a position by a symmetry (moving every facet by it and
// recolouring by its face map) keeps its distance from solved: the solved cube goes to the
// solved cube, and every turn to a turn. See docs/search.md.
#include <array>
#include <cstdint>

#include "engine/facet.h"
#include "search/coordinates.h"
#include "search/geometry.h"

namespace search {

inline constexpr int kSymmetries = 48;  // 0..23 the rotations, 24 + r: mirror then rotation r
inline constexpr int kCornerFacets = 3;

struct SymmetryTables {
    // to[k][p]: the place symmetry k carries the facet at place p to. to[r] for r < 24 is
    // rotation r (geometry().rotationPerm[r] read the other way).
    std::array<Perm48, kSymmetries> to{};
    std::array<std::array<std::uint8_t, kFaces>, kSymmetries> face{};  // face f goes to face[f]
    std::array<bool, kSymmetries> mirror{};
    // Corner slot s goes to slot[s]; its facet i (cornerFacets order) to facet (shift + i) % 3
    // of that slot, or (shift - i) % 3 for a mirror, which reverses the turning sense.
    std::array<std::array<std::uint8_t, kCornerSlots>, kSymmetries> slot{};
    std::array<std::array<std::uint8_t, kCornerSlots>, kSymmetries> shift{};
    // Orbit o goes to orbit[o]; its facet on face f to the facet of that orbit on face[f].
    std::array<std::array<std::uint8_t, kOrbits>, kSymmetries> orbit{};
    // turn[k][t]: the half turn that turn t becomes (to[k] t to[k]^-1).
    std::array<std::array<std::uint8_t, kHalfTurns>, kSymmetries> turn{};
    std::array<std::array<std::uint8_t, kSymmetries>, kSymmetries> product{};  // [a][b]: a, then b
    std::array<std::uint8_t, kSymmetries> inverse{};
};

// The symmetries, derived on first use (thread-safe, about a millisecond).
const SymmetryTables& symmetries();

// The colouring conjugated by symmetry k: the facet at place p moves to to[k][p] and its
// colour c becomes face[k][c] (facet turns are not kept: the search reads colours only).
// Same distance from solved as the colouring.
CubeFacets conjugated(const CubeFacets& facets, int k);

// A corner state of the reduced frame, slot by slot (slot 0 holds piece 0 untwisted).
struct CornerArrays {
    std::array<std::uint8_t, kCornerSlots> piece{}, twist{};
};
CornerArrays cornerArrays(int cornerPerm, int cornerTwist);
// The reduced coordinates back (piece 0 must be in slot 0 untwisted).
void cornerCoordinates(const CornerArrays& a, std::uint16_t& cornerPerm, std::uint16_t& cornerTwist);

// Symmetry k applied to a reduced corner state, then the rotation that brings piece 0 home
// untwisted again (its index, < 24, in `anchor`): the corner part of conjugated() in the
// reduced frame, from small tables.
CornerArrays conjugatedCorners(const CornerArrays& a, int k, int& anchor);

// What the conjugation by symmetry k, re-anchored by rotation r, does to an orbit: the orbit
// it lands on and the arrangement there. Indexed by pair = r * 48 + k.
inline constexpr int kSymmetryPairs = kRotations * kSymmetries;
struct OrbitConjugation {
    std::array<std::array<std::uint8_t, kOrbits>, kSymmetryPairs> orbit{};
    std::array<std::array<std::uint16_t, kOrbitArrangements>, kSymmetryPairs> arrangement{};
};
const OrbitConjugation& orbitConjugation();

// The reduced position conjugated by symmetry k (the reduction of conjugated(expand(c), k)),
// from the tables above.
Coordinates conjugatedCoordinates(const Coordinates& c, int k);

}  // namespace search
