/*
 * Shortens a turn sequence by sliding a window along it and asking idaSearch for a shorter
 * spelling of each stretch. A spelling that is found gets inverted through inverseTurns, spliced
 * in, and kept only if the whole sequence still ends on the same position. Passes repeat until one
 * changes nothing or the limits stop them, so stopping early still returns a valid sequence.
 */
#include "search/shortcut.h"

#include "search/ida.h"

namespace search {

namespace {

Coordinates played(Coordinates c, const std::vector<int>& turns, std::size_t from, std::size_t to) {
    const MoveTables& t = moveTables();
    for (std::size_t i = from; i < to; ++i) c = applyTurn(t, c, turns[i]);
    return c;
}

bool stopped(const ShortcutLimits& limits) {
    return (limits.cancel && limits.cancel->load(std::memory_order_relaxed)) ||
           (limits.deadline != std::chrono::steady_clock::time_point{} &&
            std::chrono::steady_clock::now() > limits.deadline);
}

}  // namespace

// Found by trying each pair of turns from the solved position, once, on the first call; later
// calls reuse the table.
const std::array<int, kHalfTurns>& inverseTurns() {
    static const std::array<int, kHalfTurns> inverse = [] {
        const MoveTables& t = moveTables();
        std::array<int, kHalfTurns> out{};
        for (int m = 0; m < kHalfTurns; ++m)
            for (int k = 0; k < kHalfTurns; ++k)
                if (applyTurn(t, applyTurn(t, solvedCoordinates(), m), k) == solvedCoordinates()) out[m] = k;
        return out;
    }();
    return inverse;
}

std::vector<int> shortenSolution(const PruningTables& tables, const Coordinates& start, std::vector<int> turns,
                                 const ShortcutLimits& limits, std::uint64_t* nodes) {
    const auto& inverse = inverseTurns();
    bool improved = true;
    while (improved && !stopped(limits)) {
        improved = false;
        // Adding to i, rather than subtracting from the unsigned size, keeps the test right for
        // sequences of fewer than two turns.
        for (std::size_t i = 0; i + 2 < turns.size() && !stopped(limits); ++i) {
            const std::size_t end = std::min(turns.size(), i + static_cast<std::size_t>(limits.window));
            // The stretch as a position of its own: a spelling v that solves it undoes the
            // stretch, so v reversed and inverted does what the stretch does.
            const Coordinates stretch = played(solvedCoordinates(), turns, i, end);
            IdaLimits ida;
            // Turn parity is fixed by the position, so a shorter spelling saves at least two
            // turns: a stretch of 14 is searched up to length 12.
            ida.maxLength = static_cast<int>(end - i) - 2;
            ida.nodeBudget = limits.windowNodes;
            ida.threads = 1;
            ida.cancel = limits.cancel;
            ida.deadline = limits.deadline;  // a stretch cut off here is simply kept
            const IdaResult r = idaSearch(tables, stretch, ida);
            if (nodes) *nodes += r.nodes;
            if (!r.found) continue;
            std::vector<int> replacement;
            for (auto it = r.turns.rbegin(); it != r.turns.rend(); ++it) replacement.push_back(inverse[*it]);
            std::vector<int> candidate(turns.begin(), turns.begin() + static_cast<std::ptrdiff_t>(i));
            candidate.insert(candidate.end(), replacement.begin(), replacement.end());
            candidate.insert(candidate.end(), turns.begin() + static_cast<std::ptrdiff_t>(end), turns.end());
            if (played(start, candidate, 0, candidate.size()) != played(start, turns, 0, turns.size())) continue;
            // The pass goes on at i + 1 in the shortened sequence; stretches starting earlier get
            // another try in the next pass.
            turns = std::move(candidate);
            improved = true;
        }
    }
    return turns;
}

}  // namespace search
