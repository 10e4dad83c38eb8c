#include "search/weighted.h"

#include <algorithm>
#include <queue>
#include <unordered_map>

namespace search {

namespace {

std::uint64_t keyOf(const Coordinates& c) {
    std::uint64_t k = std::uint64_t{c.cornerPerm} * kCornerTwists + c.cornerTwist;
    for (auto o : c.orbit) k = k * 1024 + o;
    return k;
}

// A finer, not admissible, guide: the corner distance plus the mean pair distance and the
// triples when present; it changes with nearly every turn, so the search keeps diving.
double guide(const PruningTables& t, const Coordinates& c) {
    double sum = 0;
    for (int i = 0; i < kOrbits; ++i)
        for (int j = i + 1; j < kOrbits; ++j) sum += t.pairs.get(pairIndex(i, j, c));
    double h = t.corners.get(cornerIndex(c)) + sum / 3.0;
    if (!t.triples.bytes.empty())
        for (int k = 0; k < kOrbits; ++k) h += t.triples.get(tripleIndex(k, c)) / 4.0;
    return h;
}

struct Node {
    Coordinates c;
    std::uint32_t parent;  // index into the node list
    std::uint8_t turn, g;
};

}  // namespace

WeightedResult weightedSearch(const PruningTables& tables, const Coordinates& start, double weight,
                              std::uint64_t maxNodes, int maxLength,
                              std::chrono::steady_clock::time_point deadline, const std::atomic<bool>* cancel) {
    const MoveTables& t = moveTables();
    WeightedResult result;
    std::vector<Node> nodes{{start, 0, 0, 0}};
    std::unordered_map<std::uint64_t, std::uint8_t> bestG{{keyOf(start), 0}};
    using Entry = std::pair<double, std::uint32_t>;  // priority, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    open.push({weight * guide(tables, start), 0});
    while (!open.empty()) {
        const std::uint32_t i = open.top().second;
        open.pop();
        const Node node = nodes[i];
        if (bestG[keyOf(node.c)] < node.g) continue;  // reached more cheaply since
        if (node.c == solvedCoordinates()) {
            result.found = true;
            for (std::uint32_t k = i; k != 0; k = nodes[k].parent) result.turns.push_back(nodes[k].turn);
            std::reverse(result.turns.begin(), result.turns.end());
            return result;
        }
        if (++result.nodes > maxNodes) break;
        if ((result.nodes & 1023) == 0) {
            if (cancel && cancel->load(std::memory_order_relaxed)) break;
            if (deadline != std::chrono::steady_clock::time_point{} && std::chrono::steady_clock::now() > deadline) break;
        }
        // No pruning of turn pairs here: with duplicate detection it could cut the only
        // path through a position first reached in another order.
        for (int m = 0; m < kHalfTurns; ++m) {
            const Coordinates n = applyTurn(t, node.c, m);
            const int h = lowerBound(tables, n);
            const int g = node.g + 1;
            if (g + h > maxLength) continue;
            const auto [it, added] = bestG.emplace(keyOf(n), static_cast<std::uint8_t>(g));
            if (!added) {
                if (it->second <= g) continue;
                it->second = static_cast<std::uint8_t>(g);
            }
            nodes.push_back({n, i, static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(g)});
            open.push({g + weight * guide(tables, n), static_cast<std::uint32_t>(nodes.size() - 1)});
        }
    }
    return result;
}

}  // namespace search
