#pragma once
// Weighted best-first search for quick, not necessarily shortest, solutions: nodes are taken
// in order of g + weight * bound, so it dives where the tables promise progress.
#include <chrono>
#include <cstdint>
#include <vector>

#include "search/tables.h"

namespace search {

struct WeightedResult {
    bool found = false;
    std::vector<int> turns;  // reduced-frame turn indices
    std::uint64_t nodes = 0;
};

// Gives up after `maxNodes` expansions, at the deadline (epoch: none), or when cancelled;
// solutions longer than `maxLength` are not looked for.
WeightedResult weightedSearch(const PruningTables& tables, const Coordinates& start, double weight,
                              std::uint64_t maxNodes, int maxLength,
                              std::chrono::steady_clock::time_point deadline, const std::atomic<bool>* cancel);

}  // namespace search
