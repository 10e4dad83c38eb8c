#include "search/beam.h"

#include <algorithm>

#include "search/ida.h"

namespace search {

namespace {

std::uint64_t keyOf(const Coordinates& c) {
    std::uint64_t k = cornerIndex(c);
    for (auto o : c.orbit) k = k * 1024 + o;
    return k;
}

constexpr int kSeenLog2 = 26;
constexpr std::uint64_t kSeenBits = std::uint64_t{1} << kSeenLog2;

struct BeamNode {
    Coordinates c;
    std::uint32_t parent;  // index into the previous depth's nodes
    std::uint8_t turn;
};

struct Candidate {
    std::uint64_t key;
    int score;
    BeamNode node;
};

// Lower bound first, then the sum of every entry to break its many ties; the corner x orbit
// entries tie the corners to the orbits. Measured on random positions, this order (and those
// tables) halved the beam's lengths against a plain weighted sum of corner and pair entries.
// Every entry is an exact distance of a part, so score / kScoreScale is a lower bound.
constexpr int kScoreScale = 100;
int beamScore(const PruningTables& t, const Coordinates& c) {
    int sum = t.corners.get(cornerIndex(c)), top = sum;
    auto add = [&](int v) {
        sum += v;
        top = std::max(top, v);
    };
    for (int i = 0; i < kOrbits; ++i) {
        for (int j = i + 1; j < kOrbits; ++j) add(t.pairs.get(pairIndex(i, j, c)));
        add(t.permOrbit.get(permOrbitIndex(i, c)));
        add(t.twistOrbit.get(twistOrbitIndex(i, c)));
    }
    return top * kScoreScale + sum;
}

// Exact depth-first finish within `bound` turns, with a node budget.
class Finisher {
public:
    Finisher(const PruningTables& t, std::uint64_t budget) : t_(t), m_(moveTables()), budget_(budget) {}

    bool run(const Coordinates& c, int previous, int bound) {
        bound_ = bound;
        return dfs(c, 0, previous);
    }
    std::vector<int> path;
    std::uint64_t nodes = 0;

private:
    bool dfs(const Coordinates& c, int g, int previous) {
        if (c == solvedCoordinates()) {
            path.assign(path_.begin(), path_.begin() + g);
            return true;
        }
        if (++nodes > budget_) return false;
        for (int m = 0; m < kHalfTurns; ++m) {
            if (!m_.allowedAfter[previous][m]) continue;
            const Coordinates n = applyTurn(m_, c, m);
            if (g + 1 + lowerBound(t_, n) > bound_) continue;
            path_[g] = m;
            if (dfs(n, g + 1, m)) return true;
        }
        return false;
    }
    const PruningTables& t_;
    const MoveTables& m_;
    std::uint64_t budget_;
    int bound_ = 0;
    std::array<int, 64> path_{};
};

}  // namespace

BeamResult beamSearch(const PruningTables& tables, const Coordinates& start, const BeamLimits& limits) {
    const MoveTables& moves = moveTables();
    BeamResult result;
    std::vector<std::vector<BeamNode>> levels{{{start, 0, kHalfTurns}}};
    // Positions taken before are dropped, so the beam keeps moving into new ground; a hashed
    // bit set (8 MB) keeps the memory fixed, a false hit only drops one candidate.
    std::vector<std::uint64_t> seen(kSeenBits / 64);
    auto bitOf = [](std::uint64_t key) { return (key * 0x9E3779B97F4A7C15ull) >> (64 - kSeenLog2); };
    auto mark = [&](std::uint64_t key) { seen[bitOf(key) >> 6] |= std::uint64_t{1} << (bitOf(key) & 63); };
    auto known = [&](std::uint64_t key) { return (seen[bitOf(key) >> 6] >> (bitOf(key) & 63)) & 1; };
    mark(keyOf(start));
    std::vector<Candidate> candidates;
    auto pathTo = [&](int depth, std::uint32_t index) {
        std::vector<int> turns(depth);
        for (int d = depth; d > 0; --d) {
            turns[d - 1] = levels[d][index].turn;
            index = levels[d][index].parent;
        }
        return turns;
    };
    for (int depth = 0; depth <= limits.maxLength; ++depth) {
        const std::vector<BeamNode>& level = levels[depth];
        // The level is in score order: the first few positions near solved are finished exactly.
        int tried = 0;
        for (std::uint32_t i = 0; i < level.size() && tried < limits.finishTries; ++i) {
            const int lb = lowerBound(tables, level[i].c);
            if (lb > limits.finishBound || depth + lb > limits.maxLength) continue;
            ++tried;
            Finisher f(tables, limits.finishNodes);
            const int parity = cornerParity(level[i].c);
            for (int bound = lb + ((lb ^ parity) & 1); bound <= limits.finishBound && depth + bound <= limits.maxLength;
                 bound += 2) {
                if (f.run(level[i].c, level[i].turn, bound)) {
                    result.found = true;
                    result.turns = pathTo(depth, i);
                    result.turns.insert(result.turns.end(), f.path.begin(), f.path.end());
                    result.nodes += f.nodes;
                    return result;
                }
            }
            result.nodes += f.nodes;
        }
        if (depth == limits.maxLength) break;
        if ((limits.cancel && limits.cancel->load(std::memory_order_relaxed)) ||
            (limits.deadline != std::chrono::steady_clock::time_point{} &&
             std::chrono::steady_clock::now() > limits.deadline)) {
            result.stopped = true;
            break;
        }
        candidates.clear();
        for (std::uint32_t i = 0; i < level.size(); ++i)
            for (int m = 0; m < kHalfTurns; ++m) {
                if (!moves.allowedAfter[level[i].turn][m]) continue;
                const Coordinates n = applyTurn(moves, level[i].c, m);
                const std::uint64_t key = keyOf(n);
                if (known(key)) continue;
                const int score = beamScore(tables, n);
                // A position that cannot be solved within the length left is never kept: a beam
                // asked for few turns ends early on a deep position.
                if (depth + 1 + score / kScoreScale > limits.maxLength) continue;
                candidates.push_back({key, score, {n, i, static_cast<std::uint8_t>(m)}});
            }
        result.nodes += candidates.size();
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
        candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                     [](const Candidate& a, const Candidate& b) { return a.key == b.key; }),
                         candidates.end());
        const auto byScore = [](const Candidate& a, const Candidate& b) {
            return a.score != b.score ? a.score < b.score : a.key < b.key;
        };
        if (candidates.size() > static_cast<std::size_t>(limits.width)) {
            std::nth_element(candidates.begin(), candidates.begin() + limits.width, candidates.end(), byScore);
            candidates.resize(limits.width);
        }
        std::sort(candidates.begin(), candidates.end(), byScore);
        if (candidates.empty()) break;
        std::vector<BeamNode> next;
        next.reserve(candidates.size());
        for (const Candidate& c : candidates) {
            next.push_back(c.node);
            mark(c.key);
        }
        levels.push_back(std::move(next));
    }
    return result;
}

}  // namespace search
