#include "search/ida.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace search {

namespace {

struct Shared {
    const PruningTables& tables;
    const MoveTables& moves;
    const IdaLimits& limits;
    int bound = 0;
    std::atomic<bool> found{false}, stop{false}, overBudget{false};
    std::atomic<std::uint64_t> nodes{0};
    std::vector<int> solution;
};

const std::vector<std::uint8_t>& parityTable() {
    static const std::vector<std::uint8_t> table = [] {
        std::vector<std::uint8_t> t(kCornerPerms);
        int values[kCornerSlots - 1];
        for (int r = 0; r < kCornerPerms; ++r) {
            unrankPermutation(r, kCornerSlots - 1, values);
            int inversions = 0;
            for (int i = 0; i < kCornerSlots - 1; ++i)
                for (int j = i + 1; j < kCornerSlots - 1; ++j) inversions += values[j] < values[i];
            t[r] = inversions & 1;
        }
        return t;
    }();
    return table;
}

class Worker {
public:
    explicit Worker(Shared& s) : s_(s), parity_(parityTable()) {}

    // Depth-first below a prefix; true when a solution was recorded.
    bool search(const Coordinates& c, int g, int previous) {
        if (c == solvedCoordinates()) return record(g);
        if (++local_ == 4096) {
            flush();
            if (s_.stop.load(std::memory_order_relaxed)) return false;
        }
        for (int m = 0; m < kHalfTurns; ++m) {
            if (!s_.moves.allowedAfter[previous][m]) continue;
            const Coordinates n = applyTurn(s_.moves, c, m);
            if (g + 1 + estimate(n) > s_.bound) continue;
            path_[g] = m;
            if (search(n, g + 1, m)) return true;
            if (s_.stop.load(std::memory_order_relaxed)) return false;
        }
        return false;
    }

    void flush() {
        const std::uint64_t total = s_.nodes.fetch_add(local_) + local_;
        local_ = 0;
        if (s_.limits.nodeBudget && total > s_.limits.nodeBudget) {
            s_.overBudget = true;
            s_.stop = true;
        }
        if (s_.limits.deadline != std::chrono::steady_clock::time_point{} &&
            std::chrono::steady_clock::now() > s_.limits.deadline) {
            s_.overBudget = true;
            s_.stop = true;
        }
        if (s_.limits.cancel && s_.limits.cancel->load(std::memory_order_relaxed)) s_.stop = true;
    }

    std::array<int, 64> path_{};

private:
    int estimate(const Coordinates& n) const {
        int h = s_.limits.guided ? guideEstimate(s_.tables, n) : lowerBound(s_.tables, n);
        if (s_.limits.weight != 1.0) h = static_cast<int>(std::ceil(h * s_.limits.weight));
        // The remaining length has the parity of the corner permutation.
        return h + ((h ^ parity_[n.cornerPerm]) & 1);
    }

    bool record(int g) {
        bool expected = false;
        if (s_.found.compare_exchange_strong(expected, true)) {
            s_.solution.assign(path_.begin(), path_.begin() + g);
            s_.stop = true;
        }
        return true;
    }

    Shared& s_;
    const std::vector<std::uint8_t>& parity_;
    std::uint64_t local_ = 0;
};

struct Prefix {
    int first, second;  // second -1: the prefix is one turn
};

}  // namespace

int cornerParity(const Coordinates& c) { return parityTable()[c.cornerPerm]; }

int guideEstimate(const PruningTables& t, const Coordinates& c) {
    int pairs = 0;
    for (int i = 0; i < kOrbits; ++i)
        for (int j = i + 1; j < kOrbits; ++j) pairs += t.pairs.get(pairIndex(i, j, c));
    int h = t.corners.get(cornerIndex(c)) * 12 + pairs * 4;
    if (!t.triples.empty())
        for (int k = 0; k < kOrbits; ++k) h += t.triples.get(tripleIndex(k, c)) * 3;
    return h / 12;
}

IdaResult idaSearch(const PruningTables& tables, const Coordinates& start, const IdaLimits& limits) {
    IdaResult result;
    Shared shared{tables, moveTables(), limits, 0, {}, {}, {}, {}, {}};
    const int parity = cornerParity(start);
    if (tables.corners.get(cornerIndex(start)) == kUnreached) return result;  // no turn reaches it
    int h0 = limits.guided ? guideEstimate(tables, start) : lowerBound(tables, start);
    if (start == solvedCoordinates()) {
        result.found = true;
        result.ruledOut = -1;
        return result;
    }
    const int threads = limits.threads > 0 ? limits.threads
                                           : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // Two-turn prefixes shared out to the threads keep both cores busy to the end of a depth.
    std::vector<Prefix> prefixes;
    for (int a = 0; a < kHalfTurns; ++a)
        for (int b = 0; b < kHalfTurns; ++b)
            if (moveTables().allowedAfter[a][b]) prefixes.push_back({a, b});

    int bound = std::max(h0, 1);
    if ((bound & 1) != parity) ++bound;
    result.ruledOut = bound - 2 >= 0 ? bound - 2 : -1;
    for (; bound <= limits.maxLength; bound += 2) {
        shared.bound = bound;
        if (bound == 1) {  // a single turn: no two-turn prefix fits
            for (int m = 0; m < kHalfTurns && !shared.found; ++m)
                if (applyTurn(shared.moves, start, m) == solvedCoordinates()) shared.solution = {m}, shared.found = true;
        } else {
            std::atomic<std::size_t> next{0};
            auto run = [&] {
                Worker w(shared);
                for (;;) {
                    const std::size_t i = next.fetch_add(1);
                    if (i >= prefixes.size() || shared.stop) break;
                    const Coordinates one = applyTurn(shared.moves, start, prefixes[i].first);
                    const Coordinates two = applyTurn(shared.moves, one, prefixes[i].second);
                    int h = limits.guided ? guideEstimate(tables, two) : lowerBound(tables, two);
                    if (limits.weight != 1.0) h = static_cast<int>(std::ceil(h * limits.weight));
                    if (2 + h > bound) continue;
                    w.path_[0] = prefixes[i].first;
                    w.path_[1] = prefixes[i].second;
                    w.search(two, 2, prefixes[i].second);
                }
                w.flush();
            };
            std::vector<std::thread> pool;
            for (int t = 1; t < threads; ++t) pool.emplace_back(run);
            run();
            for (std::thread& t : pool) t.join();
        }
        if (shared.found) break;
        if (shared.stop) break;
        result.ruledOut = bound;
        if (limits.depthDone && limits.weight == 1.0 && !limits.guided) limits.depthDone(bound);
    }
    result.nodes = shared.nodes;
    result.found = shared.found;
    result.turns = shared.solution;
    result.outOfBudget = shared.overBudget && !shared.found;
    result.cancelled = !shared.found && !shared.overBudget && shared.stop;
    if (limits.weight != 1.0 || limits.guided) result.ruledOut = -1;
    return result;
}

}  // namespace search
