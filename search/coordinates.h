#pragma once
// The reduced position: the cube turned so that corner piece 0 sits in slot 0 untwisted (the
// whole cube's orientation factored out), then the corner permutation and twists of slots 1..7
// and the arrangement of the six colours in each inner-facet orbit. A shortest solution
// depends on nothing else. Turns act on it through small move tables.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/facet.h"
#include "search/geometry.h"

namespace search {

inline constexpr int kCornerPerms = 5040;   // 7! arrangements of pieces 1..7
inline constexpr int kCornerTwists = 2187;  // 3^7 twists of slots 1..7 (a third reachable)
inline constexpr int kOrbitArrangements = 720;
inline constexpr int kCornerStates = kCornerPerms * kCornerTwists;

struct Coordinates {
    std::uint16_t cornerPerm = 0, cornerTwist = 0;
    std::array<std::uint16_t, kOrbits> orbit{};  // orbit[i]: rank of face -> colour on orbit i
    friend bool operator==(const Coordinates&, const Coordinates&) = default;
};

// Everything a turn does to the coordinates, and the frame bookkeeping that turns a turn
// in the reduced frame back into the game's turn.
struct MoveTables {
    std::vector<std::array<std::uint16_t, kHalfTurns>> cornerPerm;   // [5040][turn]
    std::vector<std::array<std::uint16_t, kHalfTurns>> cornerTwist;  // [2187][turn]
    // orbitMove[turn][orbit][rank]: the arrangement after the turn, found on orbitTarget.
    std::array<std::array<std::array<std::uint16_t, kOrbitArrangements>, kOrbits>, kHalfTurns> orbitMove{};
    std::array<std::array<std::uint8_t, kOrbits>, kHalfTurns> orbitTarget{};
    std::array<std::uint8_t, kHalfTurns> reframe{};  // rotation that restores corner 0
    std::array<std::array<std::uint8_t, kHalfTurns>, kRotations> turnInFrame{};  // game turn
    std::array<std::array<std::uint8_t, kRotations>, kRotations> rotationProduct{};
    // allowedAfter[previous][next]: false when the pair is undone or repeats an earlier
    // ordered pair's effect; previous == 12 is the start.
    std::array<std::array<bool, kHalfTurns>, kHalfTurns + 1> allowedAfter{};
    // Reachable parity signatures (corner permutation parity, four orbit parities).
    std::array<bool, 32> reachableSignature{};
};

// The move tables, built on first use (thread-safe, a few milliseconds).
const MoveTables& moveTables();

// Applies one turn in the reduced frame.
inline Coordinates applyTurn(const MoveTables& t, const Coordinates& c, int turn) {
    Coordinates n;
    n.cornerPerm = t.cornerPerm[c.cornerPerm][turn];
    n.cornerTwist = t.cornerTwist[c.cornerTwist][turn];
    for (int i = 0; i < kOrbits; ++i) n.orbit[t.orbitTarget[turn][i]] = t.orbitMove[turn][i][c.orbit[i]];
    return n;
}

// The reduced position of a colouring and the rotation (index into geometry().rotationPerm)
// that turned it; nullopt when the colours cannot form a cube (not eight distinct corner
// pieces, or an orbit without one facet of each colour). Reachability needs more: see
// isReachable in search/shortest.h.
struct Reduced {
    Coordinates coords;
    int frame = 0;
};
std::optional<Reduced> reduce(const CubeFacets& facets);
// The colouring (rotations 0) of reduced coordinates, cube in its reference orientation.
CubeFacets expand(const Coordinates& c);
// The parity signature (bit 0 corner permutation, bit 1+i orbit i).
int paritySignature(const Coordinates& c);
// The solved position.
Coordinates solvedCoordinates();

// Permutation ranks (Lehmer code) used by the coordinates.
int rankPermutation(const int* values, int n);
void unrankPermutation(int rank, int n, int* values);

}  // namespace search
