#pragma once
// Shortest solutions of Gyrel positions, for the game's hint, solve and scramble commands and
// for gyrel-solve. Positions are colourings (rotations are ignored: the goal is every face one
// colour in any orientation). Everything here may run on a worker thread; a search stops soon
// after its cancel flag becomes true.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/facet.h"
#include "search/geometry.h"
#include "search/tables.h"

namespace search {

enum class SolveMode {
    Proven,  // the fewest half turns, proven (full tables; may take long on deep positions)
    Fast,    // a solution at once, improved while the budget lasts (two-phase search; see docs)
};

// Progress of a solve: every length up to `ruledOut` is known to fail (-1: none yet);
// `bestLength` is the shortest solution found so far (-1: none yet).
struct SolveProgress {
    int ruledOut = -1;
    int bestLength = -1;
};

struct SolveOptions {
    SolveMode mode = SolveMode::Proven;
    double fastBudgetSeconds = 0.5;               // Fast mode only
    const std::atomic<bool>* cancel = nullptr;    // may be null
    std::function<void(const SolveProgress&)> progress;  // may be empty
    TableOptions tables;                          // cache, build progress, build cancel
    TableLevel provenTables = TableLevel::Full;   // Small: proofs without the big table
    int threads = 0;                              // search threads; 0: every core
    // Fast mode and the proof's first second: the two-phase search on deep positions (its
    // table: 134 MB in the cache, built in seconds by the first deep position; never without a
    // cache directory, where the beams answer), and on shallow ones after the beams when its
    // table is at hand. Measured: random positions about 25.5 turns (the beams: 36), game
    // scrambles at their shortest 97 times in 100 (docs/search.md).
    bool twoPhase = true;
    int lookupFrames = -1;                        // extra lookup frames of a proof; -1: the default
    // Proofs also look up the corners with each orbit in the table reduced by the cube's 48
    // symmetries (search/corner_classes.h: every distance modulo 3, 56 MB in the cache, built
    // in about half a minute of two cores beside the full tables when missing; with the small
    // tables only when it is cached). Measured faster on the game's scrambles (docs/benchmarks.md).
    bool cornerClassTable = true;
    // Fast mode, after a deep position's two-phase answer: this long (seconds, beyond the fast
    // budget) for the proof's search at the one length two turns below the answer, then below
    // each shorter one found, with the small tables and the corner class table when cached.
    // Measured not to pay (docs/benchmarks.md): off; kept to measure it again.
    double undercutSeconds = 0;
};

enum class SolveStatus { Solved, Unreachable, Cancelled };

struct Solution {
    SolveStatus status = SolveStatus::Cancelled;
    // Play them in order (control 0) to solve. A cancelled proof keeps the best solution found
    // before it (status Cancelled, proven false), or none.
    std::vector<CanonicalTurn> turns;
    bool proven = false;               // no shorter solution exists
    int ruledOut = -1;                 // every length up to this one was shown to fail
    std::uint64_t nodes = 0;           // positions the search looked at
};

// True when some sequence of half turns turns the colouring into a solved cube.
bool isReachable(const CubeFacets& facets);

// Solves the colouring (see SolveMode). Unreachable colourings are refused.
Solution solve(const CubeFacets& facets, const SolveOptions& options = {});

// A colouring drawn uniformly from all reachable positions (each position counted once,
// whatever the cube's orientation), reproducible from the seed on every platform.
CubeFacets randomReachablePosition(std::uint64_t seed);

// Half turns that lead from the solved cube (as the game resets it) to the target position,
// up to a turn of the whole cube: the reverse of a solution, seen from the solved cube.
// Empty for an unreachable or cancelled target (check isReachable first).
std::vector<CanonicalTurn> turnsFromSolved(const CubeFacets& target, const SolveOptions& options = {});

}  // namespace search
