#pragma once
// Shortening a found solution: a stretch of its turns is one group element, and the proof
// search finds that element's shortest spelling quickly when the stretch is short. Replacing
// stretches by shorter spellings keeps the solution a solution (each replacement is checked).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "search/tables.h"

namespace search {

struct ShortcutLimits {
    int window = 14;                    // turns per stretch
    std::uint64_t windowNodes = 200000; // proof nodes per stretch
    std::chrono::steady_clock::time_point deadline{};  // epoch: none
    const std::atomic<bool>* cancel = nullptr;
};

// The turn that undoes each reduced-frame turn.
const std::array<int, kHalfTurns>& inverseTurns();

// `turns` (reduced frame) with stretches replaced by shorter ones, still leading from `start`
// to the same position; returns the nodes searched through `nodes` (may be null).
std::vector<int> shortenSolution(const PruningTables& tables, const Coordinates& start, std::vector<int> turns,
                                 const ShortcutLimits& limits, std::uint64_t* nodes = nullptr);

}  // namespace search
