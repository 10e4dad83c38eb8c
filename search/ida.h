#pragma once
// Iterative-deepening search in the reduced frame. With an admissible bound (weight 1) the
// first solution found at a depth is shortest, since every smaller depth of the same parity
// was searched in full; a weight above 1 trades that proof for speed.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "search/tables.h"

namespace search {

struct IdaLimits {
    const std::atomic<bool>* cancel = nullptr;
    std::uint64_t nodeBudget = 0;  // 0: no budget
    int maxLength = 40;            // give up above this length
    // Search from this length on (0: from the table bound). Lengths below it are not looked
    // at, so no length is claimed ruled out then; with maxLength equal, one depth only.
    int firstLength = 0;
    double weight = 1.0;           // multiplies the table bound (1: proven shortest)
    bool guided = false;           // bound by guideEstimate (not admissible: no proof)
    int threads = 0;               // 0: every core
    int frames = 0;                // extra lookup frames (search/frames.h), exact runs only
    // Stop (as out of budget) at this time; the epoch means no deadline.
    std::chrono::steady_clock::time_point deadline{};
    // Called after each depth searched in full without a solution (admissible runs only).
    std::function<void(int ruledOut)> depthDone;
};

struct IdaResult {
    bool found = false;
    std::vector<int> turns;  // reduced-frame turn indices
    int ruledOut = -1;       // every length up to this one has no solution (weight 1 only)
    bool cancelled = false;
    bool outOfBudget = false;
    std::uint64_t nodes = 0;
};

// Searches a solution of the position (weight 1: a shortest one).
IdaResult idaSearch(const PruningTables& tables, const Coordinates& start, const IdaLimits& limits);

// A finer estimate than lowerBound, not admissible: the corner entry plus a third of the
// pair entries (and a quarter of the triple entries); it changes with nearly every turn.
int guideEstimate(const PruningTables& t, const Coordinates& c);

// Parity of the reduced corner permutation: every solution's length has this parity.
int cornerParity(const Coordinates& c);

}  // namespace search
