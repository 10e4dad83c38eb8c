#pragma once
// The puzzle's structure as the search sees it, derived once from the engine's own turn code:
// the 12 distinct half turns, the 24 whole-cube rotations, the 8 corner slots and the 4 orbits
// of inner facets, all as permutations of the 48 facet places (index face * 8 + position).
#include <array>
#include <cstdint>

#include "engine/facet.h"

namespace search {

inline constexpr int kFacetPlaces = 48;
inline constexpr int kHalfTurns = 12;
inline constexpr int kRotations = 24;
inline constexpr int kCornerSlots = 8;
inline constexpr int kOrbits = 4;
inline constexpr int kOrbitPlaces = 6;  // one inner facet per face

// A permutation of facet places: after[i] = before[source[i]].
using Perm48 = std::array<std::uint8_t, kFacetPlaces>;

// One half turn as the game records it (control 0): the canonical of its 8 representations.
struct CanonicalTurn {
    int face = 0, position = 0;
    Direction direction = kUp;
    friend bool operator==(const CanonicalTurn&, const CanonicalTurn&) = default;
};

struct Geometry {
    std::array<CanonicalTurn, kHalfTurns> turns{};
    std::array<Perm48, kHalfTurns> turnPerm{};
    std::array<Perm48, kRotations> rotationPerm{};  // rotationPerm[0] is the identity
    // cornerFacets[slot]: its three corner facets, in the same turning sense for every slot.
    std::array<std::array<std::uint8_t, 3>, kCornerSlots> cornerFacets{};
    // orbitFacets[orbit][face]: the orbit's inner facet on that face.
    std::array<std::array<std::uint8_t, kOrbitPlaces>, kOrbits> orbitFacets{};
};

// The geometry, computed on first use from movePieces on a headless puzzle (thread-safe).
const Geometry& geometry();

// c = a then b (apply a first).
Perm48 composePerms(const Perm48& a, const Perm48& b);
// The inverse permutation.
Perm48 invertPerm(const Perm48& a);
// The half turn (0..11) a game move stands for, or -1 when it is no half turn.
int turnIndexOfMove(int face, int position, Direction direction, Control control);

}  // namespace search
