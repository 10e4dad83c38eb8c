#pragma once
// Beam search for quick, not necessarily shortest, solutions in bounded time and memory: each
// depth keeps only the `width` most promising distinct positions (by guide estimate), and a
// position close enough to solved is finished by an exact search with the small tables.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "search/tables.h"

namespace search {

struct BeamLimits {
    int width = 2000;      // positions kept per depth
    int maxLength = 60;    // solutions longer than this are not looked for
    int finishBound = 8;   // positions whose lower bound is at most this are finished exactly,
    int finishTries = 4;   // the first few of each depth,
    std::uint64_t finishNodes = 20000;  // each within this many nodes
    std::chrono::steady_clock::time_point deadline{};  // epoch: none
    const std::atomic<bool>* cancel = nullptr;
};

struct BeamResult {
    bool found = false;
    std::vector<int> turns;  // reduced-frame turn indices
    std::uint64_t nodes = 0;
    bool stopped = false;    // deadline or cancel
};

// Finds a solution no longer than limits.maxLength, or nothing. Memory: about
// width x depth x 20 bytes, the candidates of one depth and an 8 MB bit set.
BeamResult beamSearch(const PruningTables& tables, const Coordinates& start, const BeamLimits& limits);

}  // namespace search
