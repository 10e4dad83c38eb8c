#include "search/ida.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "search/corner_classes.h"
#include "search/frames.h"

namespace search {

namespace {

struct Shared {
    const PruningTables& tables;
    const MoveTables& moves;
    const IdaLimits& limits;
    int frames = 0;                      // extra lookup frames
    const CornerClasses* classes = nullptr;  // with the corner class table (exact runs)
    std::array<int, kOrbits> rootClassDistances{};  // the start's exact class distances
    std::vector<int> frameRotations;     // their rotations
    std::vector<FrameState> rootFrames;  // the start seen through each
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

// A position's exact class distances, by orbit slot.
using ClassDistances = std::array<std::uint8_t, kOrbits>;

class Worker {
public:
    explicit Worker(Shared& s)
        : s_(s), parity_(parityTable()), exact_(s.limits.weight == 1.0 && !s.limits.guided) {}

    // The start position: the main frame's rotation is 0 there.
    void begin() {
        mainRotation_[0] = 0;
        for (int j = 0; j < s_.frames; ++j) frames_[0][j] = s_.rootFrames[j];
        for (int o = 0; o < kOrbits; ++o) classDistances_[0][o] = static_cast<std::uint8_t>(s_.rootClassDistances[o]);
    }

    // Follows a prefix's turn from level g to g + 1 (reaching `child`) in every frame and
    // in the class distances.
    void follow(int g, int turn, const Coordinates& child) {
        path_[g] = turn;
        advance(g, turn, kUnreached);  // no entry exceeds it: prefixes are not pruned here
        if (s_.classes)
            exceedsClassLimit(s_.classes->ofState[classRank(child)], child, turn, classDistances_[g],
                              classDistances_[g + 1], kNoLimit);
    }

    // Depth-first below a prefix; true when a solution was recorded.
    bool search(const Coordinates& c, int g, int previous) {
        if (c == solved_) return record(g);
        if (++local_ == 4096) {
            flush();
            if (s_.stop.load(std::memory_order_relaxed)) return false;
        }
        const int limit = s_.bound - g - 1;  // turns left for a child
        if (limit < 0) return false;
        // The children first, their entries asked for ahead, then looked up: the memory
        // latency of one child's entries overlaps the others'.
        Coordinates children[kHalfTurns];
        std::uint8_t turns[kHalfTurns];
        std::uint32_t classOf[kHalfTurns];
        ClassDistances childDistances[kHalfTurns];
        int count = 0;
        for (int m = 0; m < kHalfTurns; ++m) {
            if (!s_.moves.allowedAfter[previous][m]) continue;
            children[count] = applyTurn(s_.moves, c, m);
            if (exact_) prefetchEntries(s_.tables, children[count]);
            if (s_.classes) __builtin_prefetch(&s_.classes->ofState[classRank(children[count])]);
            turns[count++] = static_cast<std::uint8_t>(m);
        }
        if (s_.classes)  // the classes found, their four entries asked for
            for (int i = 0; i < count; ++i) {
                classOf[i] = s_.classes->ofState[classRank(children[i])];
                for (int o = 0; o < kOrbits; ++o)
                    __builtin_prefetch(s_.tables.cornerOrbitClasses.data + (classEntry(classOf[i], children[i], o) >> 2));
            }
        for (int i = 0; i < count; ++i) {
            if (s_.classes && exceedsClassLimit(classOf[i], children[i], turns[i], classDistances_[g], childDistances[i], limit))
                continue;
            if (exact_ ? exceedsLimit(s_.tables, children[i], limit) : estimate(children[i]) > limit) continue;
            if (s_.frames && advance(g, turns[i], limit)) continue;
            path_[g] = turns[i];
            if (s_.classes) classDistances_[g + 1] = childDistances[i];
            if (search(children[i], g + 1, turns[i])) return true;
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

    static constexpr int kMaxDepth = 64;
    std::array<int, kMaxDepth> path_{};

private:
    // The child's state in each extra frame, level g to g + 1; true (and the rest left
    // undone) at the first frame whose orbit entries exceed `limit`.
    bool advance(int g, int turn, int limit) {
        const int main = mainRotation_[g];
        mainRotation_[g + 1] = s_.moves.rotationProduct[main][s_.moves.reframe[turn]];
        // Every frame's state first and its entries asked for, then the lookups: the frames'
        // memory latencies overlap instead of adding up.
        for (int j = 0; j < s_.frames; ++j) {
            frames_[g + 1][j] = turnFrame(s_.moves, frameTurn_, frames_[g][j], main, turn);
            prefetchOrbitEntries(s_.tables, frames_[g + 1][j].coords);
        }
        for (int j = 0; j < s_.frames; ++j)
            if (exceedsOrbitLimit(s_.tables, frames_[g + 1][j].coords, limit)) return true;
        return false;
    }

    static std::uint32_t classRank(const Coordinates& n) { return reachableCornerRank(n.cornerPerm, n.cornerTwist); }
    std::uint64_t classEntry(std::uint32_t packed, const Coordinates& n, int orbit) const {
        return cornerOrbitClassIndex(packed, conjugation_, orbit, n.orbit[orbit]);
    }
    // The exact distances of the child's corners with each orbit, `turn` after a parent at
    // `parent` (orbit slot o's content moves to slot orbitTarget[turn][o], one turn nearer or
    // further as its residue says): true at the first above the limit, the rest left undone.
    bool exceedsClassLimit(std::uint32_t packed, const Coordinates& n, int turn, const ClassDistances& parent,
                           ClassDistances& child, int limit) const {
        for (int o = 0; o < kOrbits; ++o) {
            const int slot = s_.moves.orbitTarget[turn][o];
            const int d = residueStep(parent[o], s_.tables.cornerOrbitClasses.get(classEntry(packed, n, slot)));
            child[slot] = static_cast<std::uint8_t>(d);
            if (d > limit) return true;
        }
        return false;
    }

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
    // The table bound itself (no weight, no guide): pruned by exceedsLimit, which equals
    // estimate(n) > limit since `limit` always has the parity of the child's corner permutation.
    const bool exact_;
    const Coordinates solved_ = solvedCoordinates();
    const FrameTurnTable& frameTurn_ = frameTurn();
    const OrbitConjugation& conjugation_ = orbitConjugation();
    static constexpr int kMaxFrames = kRotations - 1;
    static constexpr int kNoLimit = 1 << 20;  // above every distance: a prefix is never pruned
    std::array<std::uint8_t, kMaxDepth + 1> mainRotation_{};
    std::array<ClassDistances, kMaxDepth + 1> classDistances_{};  // along the path, by level
    std::array<std::array<FrameState, kMaxFrames>, kMaxDepth + 1> frames_{};
    std::uint64_t local_ = 0;
};

struct Prefix {
    std::array<std::uint8_t, 3> turns;
    int length;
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
    Shared shared{tables, moveTables(), limits, 0, nullptr, {}, {}, {}, 0, {}, {}, {}, {}, {}};
    if (limits.weight == 1.0 && !limits.guided) {
        // A part the table never reached (it holds every reachable one) bounds nothing: the
        // proof then goes on without the table rather than prune every turn.
        std::array<int, kOrbits> rootClasses{-1};
        if (!tables.cornerOrbitClasses.empty()) rootClasses = cornerOrbitClassDistances(tables.cornerOrbitClasses, start);
        if (std::ranges::all_of(rootClasses, [](int d) { return d >= 0; })) {
            shared.classes = &cornerClasses();
            shared.rootClassDistances = rootClasses;
        }
        shared.frames = std::clamp(limits.frames, 0, static_cast<int>(lookupRotations().size()));
        for (int j = 0; j < shared.frames; ++j) {
            shared.frameRotations.push_back(lookupRotations()[j]);
            shared.rootFrames.push_back(relabelled(start, lookupRotations()[j]));
        }
    }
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
    // Prefixes of two and three turns, shared out to the threads one at a time: a thousand
    // small pieces of work keep both cores busy to the end of a depth.
    std::vector<Prefix> shortPrefixes, prefixes;
    for (int a = 0; a < kHalfTurns; ++a)
        for (int b = 0; b < kHalfTurns; ++b) {
            if (!moveTables().allowedAfter[a][b]) continue;
            shortPrefixes.push_back({{std::uint8_t(a), std::uint8_t(b), 0}, 2});
            for (int c = 0; c < kHalfTurns; ++c)
                if (moveTables().allowedAfter[b][c]) prefixes.push_back({{std::uint8_t(a), std::uint8_t(b), std::uint8_t(c)}, 3});
        }

    int bound = std::max(h0, 1);
    if ((bound & 1) != parity) ++bound;
    result.ruledOut = bound - 2 >= 0 ? bound - 2 : -1;
    // Started above the table bound, the search skips shorter lengths: it proves nothing.
    const bool skipsLengths = limits.firstLength > bound;
    if (skipsLengths) {
        bound = limits.firstLength + ((limits.firstLength & 1) != parity);
        result.ruledOut = -1;
    }
    for (; bound <= limits.maxLength; bound += 2) {
        shared.bound = bound;
        if (bound == 1) {  // a single turn: no prefix fits
            for (int m = 0; m < kHalfTurns && !shared.found; ++m)
                if (applyTurn(shared.moves, start, m) == solvedCoordinates()) shared.solution = {m}, shared.found = true;
        } else {
            std::atomic<std::size_t> next{0};
            const std::vector<Prefix>& pieces = bound == 2 ? shortPrefixes : prefixes;
            auto run = [&] {
                Worker w(shared);
                for (;;) {
                    const std::size_t i = next.fetch_add(1);
                    if (i >= pieces.size() || shared.stop) break;
                    const Prefix& prefix = pieces[i];
                    Coordinates c = start;
                    w.begin();
                    for (int k = 0; k < prefix.length; ++k) {
                        c = applyTurn(shared.moves, c, prefix.turns[k]);
                        w.follow(k, prefix.turns[k], c);
                    }
                    int h = limits.guided ? guideEstimate(tables, c) : lowerBound(tables, c);
                    if (limits.weight != 1.0) h = static_cast<int>(std::ceil(h * limits.weight));
                    if (prefix.length + h > bound) continue;
                    w.search(c, prefix.length, prefix.turns[prefix.length - 1]);
                }
                w.flush();
            };
            runOnThreads(threads, run);
        }
        if (shared.found) break;
        if (shared.stop) break;
        if (skipsLengths) continue;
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
