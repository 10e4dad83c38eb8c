#pragma once
// The corner states of the reduced frame grouped into classes under the 48 symmetries (each
// followed by the rotation that brings piece 0 home again), and the table of exact distances
// of the corners with one orbit, indexed by (class, orbit, arrangement): the corners x one
// orbit table reduced by symmetry. A position's entry is that of its conjugate whose corners
// are the class's representative; the orbit is carried along by the same conjugation (to
// another orbit, maybe). The entries hold the distances modulo 3 (a ResidueTable): a proof
// follows the exact distances along its path from the start's. See docs/search.md.
#include <array>
#include <cstdint>
#include <vector>

#include "search/symmetry.h"
#include "search/tables.h"

namespace search {

// Reachable corner states: every permutation, the twists of slots 1..6 (slot 7's twist
// follows: the twists add up to 0 modulo 3).
inline constexpr int kTwistsOfSixSlots = kCornerTwists / 3;
inline constexpr int kReachableCornerStates = kCornerPerms * kTwistsOfSixSlots;  // 3,674,160
inline std::uint32_t reachableCornerRank(std::uint16_t cornerPerm, std::uint16_t cornerTwist) {
    return std::uint32_t{cornerPerm} * kTwistsOfSixSlots + cornerTwist / 3;
}
// The twists (3^7 index) of a reachable rank's six leading twists.
int completedTwist(int sixTwists);

// Class packing: class index above the symmetry pair (orbitConjugation's index, < 2^11).
inline constexpr int kPairBits = 11;
inline constexpr std::uint32_t kPairMask = (1u << kPairBits) - 1;

struct CornerClasses {
    // ofState[rank]: the class << kPairBits | the pair (rotation * 48 + symmetry) whose
    // conjugation carries the state to the class's representative.
    std::vector<std::uint32_t> ofState;
    std::vector<std::uint32_t> representative;  // [class]: its smallest state's rank
    std::vector<std::uint8_t> stabiliser;       // [class]: symmetries that fix the representative
    // The pairs other than the identity that fix a class's representative, for the classes
    // with a symmetry of their own: stabiliserPairs[stabiliserBegin[c] .. stabiliserBegin[c + 1]).
    std::vector<std::uint32_t> stabiliserBegin;
    std::vector<std::uint16_t> stabiliserPairs;
    std::uint32_t count() const { return static_cast<std::uint32_t>(representative.size()); }
};

// The classes, computed on first use (thread-safe; about a second, 29 MB).
const CornerClasses& cornerClasses();

// The table's entry of the position's corners with orbit `orbit`: (class, the orbit the
// conjugation carries it to, the arrangement there).
inline std::uint64_t cornerOrbitClassIndex(std::uint32_t packed, const OrbitConjugation& oc, int orbit,
                                           std::uint16_t arrangement) {
    const std::uint32_t pair = packed & kPairMask;
    return (std::uint64_t{packed >> kPairBits} * kOrbits + oc.orbit[pair][orbit]) * kOrbitArrangements +
           oc.arrangement[pair][arrangement];
}

// The smallest entry of the same state up to the symmetries that fix the class's
// representative. The table's search walks these entries only (a turn leads to the smallest
// form of its target, which keeps the turns' graph symmetric, as the breadth-first search
// needs); the other forms get their value after it, so a lookup never needs this.
std::uint64_t smallestEquivalentEntry(std::uint64_t index);

// The graph of the table: (class, orbit, arrangement), entries = classes x 4 x 720.
TableGraph cornerOrbitClassTableGraph();

// The table, mapped from the cache or built there (minutes) on first use; the process keeps
// it. Empty when cancelled. Cache faults go to the options' notice (else standard error).
ResidueTable cornerOrbitClassTable(const TableOptions& options = {});

// The exact distances of the position's corners with each orbit (by descents in the table);
// -1 for a part the table never reached.
std::array<int, kOrbits> cornerOrbitClassDistances(const ResidueTable& table, const Coordinates& c);
// True when the table is held by this process or its file is in the options' cache (so
// using it costs a load, never a build).
bool cornerOrbitClassTableAvailable(const TableOptions& options = {});

}  // namespace search
