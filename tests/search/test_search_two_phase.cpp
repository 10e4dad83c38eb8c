// The two-phase search: the subgroup H of the top and bottom faces' edge turns, its coset
// coordinate (checked against the groups' orders, found by Schreier-Sims), phase 2 staying in
// H, and the answers. The 88 MB of tables are not built here: the searches run only when the
// player's cache holds them (a test builds nothing bigger than the two small phase-2 byte tables).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "engine/puzzle.h"
#include "engine/turns.h"
#include "search/shortest.h"
#include "search/table_file.h"
#include "search/two_phase.h"

using namespace search;

namespace {

// The order of the permutation group the generators make (Schreier-Sims with sifting of
// random products; the orders are exact once the chain is complete, checked against known ones).
class StabilizerChain {
public:
    explicit StabilizerChain(const std::vector<Perm48>& generators) {
        for (const Perm48& g : generators) add(g);
        std::mt19937_64 rng(1);
        std::vector<Perm48> pool = generators;
        while (pool.size() < 10) pool.push_back(generators[pool.size() % generators.size()]);
        Perm48 product = identity();
        for (int quiet = 0; quiet < kQuietSifts;) {
            const std::size_t a = rng() % pool.size(), b = rng() % pool.size();
            if (a == b) continue;
            pool[a] = composePerms(pool[a], pool[b]);
            product = composePerms(product, pool[a]);
            if (sift(product).second == identity()) {
                ++quiet;
            } else {
                quiet = 0;
                add(product);
            }
        }
    }
    long double order() const {
        long double o = 1;
        for (const auto& level : transversal_) o *= static_cast<long double>(level.size());
        return o;
    }

private:
    static constexpr int kQuietSifts = 300;
    static Perm48 identity() {
        Perm48 p{};
        for (int i = 0; i < kFacetPlaces; ++i) p[i] = static_cast<std::uint8_t>(i);
        return p;
    }
    std::pair<std::size_t, Perm48> sift(Perm48 g) const {
        for (std::size_t i = 0; i < base_.size(); ++i) {
            const auto it = transversal_[i].find(g[base_[i]]);
            if (it == transversal_[i].end()) return {i, g};
            g = composePerms(invertPerm(it->second), g);
        }
        return {base_.size(), g};
    }
    void orbit(std::size_t i) {
        transversal_[i] = {{base_[i], identity()}};
        std::vector<int> queue{base_[i]};
        for (std::size_t k = 0; k < queue.size(); ++k)
            for (const Perm48& s : generators_[i]) {
                const int y = s[queue[k]];
                if (transversal_[i].count(y)) continue;
                transversal_[i][y] = composePerms(s, transversal_[i][queue[k]]);
                queue.push_back(y);
            }
    }
    void add(const Perm48& g) {
        const auto [level, residue] = sift(g);
        if (residue == identity()) return;
        if (level == base_.size()) {
            int moved = 0;
            while (residue[moved] == moved) ++moved;
            base_.push_back(moved);
            generators_.emplace_back();
            transversal_.emplace_back();
        }
        for (std::size_t j = 0; j <= level; ++j) {
            generators_[j].push_back(residue);
            orbit(j);
        }
    }
    std::vector<int> base_;
    std::vector<std::vector<Perm48>> generators_;
    std::vector<std::map<int, Perm48>> transversal_;
};

// Values reached by a breadth-first search over one part of the phase-1 coordinate: the
// graph's moves of that part depend on that part only.
std::uint64_t reachedValues(std::uint64_t scale, std::uint64_t size) {
    const TableGraph graph = phase1TableGraph();
    std::vector<bool> seen(size, false);
    std::vector<std::uint64_t> queue{0};
    seen[0] = true;
    std::uint64_t out[kHalfTurns];
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int n = graph.neighbours(queue[i] * scale, out);
        for (int k = 0; k < n; ++k) {
            const std::uint64_t v = out[k] / scale % size;
            if (!seen[v]) {
                seen[v] = true;
                queue.push_back(v);
            }
        }
    }
    return queue.size();
}

constexpr std::uint64_t kHalfSpace = std::uint64_t{kHalfSets} * kHalfSets * kHalfSets * kHalfSets;

CubeState randomWalk(std::mt19937& rng, int turns, bool subgroupOnly) {
    CubeState s = solvedState();
    for (int k = 0; k < turns; ++k)
        s = playTurn(s, subgroupOnly ? subgroupTurns()[rng() % kSubgroupTurns] : static_cast<int>(rng() % kHalfTurns));
    return s;
}

CubeFacets facetsAfter(const std::vector<int>& turns) {
    Puzzle p;
    resetPuzzle(p);
    const Geometry& g = geometry();
    for (int t : turns) movePuzzle(p, g.turns[t].face, g.turns[t].position, g.turns[t].direction, kPlainMove, kInstant);
    return p.game.facets;
}

// True when the turns, played from the position, leave every face one colour.
bool solvesPosition(const CubeFacets& position, const std::vector<CanonicalTurn>& turns) {
    Puzzle p;
    resetPuzzle(p);
    p.game.facets = position;
    for (const CanonicalTurn& t : turns)
        if (!movePuzzle(p, t.face, t.position, t.direction, kPlainMove, kInstant)) return false;
    return checkSolved(p);
}

}  // namespace

TEST(SearchTwoPhase, SubgroupOrderAndCosetCountMatchThePhaseOneCoordinate) {
    const Geometry& g = geometry();
    std::vector<Perm48> all(g.turnPerm.begin(), g.turnPerm.end()), subgroup;
    for (int m : subgroupTurns()) subgroup.push_back(g.turnPerm[m]);
    ASSERT_EQ(subgroup.size(), 8u);
    const long double groupOrder = StabilizerChain(all).order(), subgroupOrder = StabilizerChain(subgroup).order();
    // The whole group: 24 orientations of every reduced position (7! x 3^6 corners, 720^4 / 2).
    EXPECT_EQ(groupOrder, 24.0L * 5040 * 729 * 720.0L * 720 * 720 * 720 / 2);
    EXPECT_NEAR(static_cast<double>(subgroupOrder), 4.41e10, 0.01e10);
    const long double cosets = groupOrder / subgroupOrder;
    EXPECT_EQ(cosets, 268800000.0L);  // 2.69e8
    // The coset is 70 layer sets x 20^4 orbit halves x 24: the top layer's twist sum (3) and
    // the layers' and halves' parities (8: H reaches 64 of the 512 the group allows).
    EXPECT_EQ(reachedValues(kHalfSpace, kLayerSets * kLayerTwists), std::uint64_t{kLayerSets} * kLayerTwists);
    EXPECT_EQ(reachedValues(1, kHalfSpace), kHalfSpace);
    int parities = 0;
    for (bool r : reachableParities()) parities += r;
    EXPECT_EQ(parities, 64);
    EXPECT_EQ(cosets, static_cast<long double>(kPhase1Entries) * 512 / parities);
}

TEST(SearchTwoPhase, PhaseTwoNeverLeavesTheSubgroup) {
    std::mt19937 rng(3);
    const std::set<int> subgroup(subgroupTurns().begin(), subgroupTurns().end());
    for (int trial = 0; trial < 200; ++trial) {
        const CubeState s = randomWalk(rng, 1 + trial % 40, true);
        ASSERT_TRUE(inSubgroup(s));
        EXPECT_EQ(phase1Index(s), 0u);  // a position in H has phase-1 length 0
        for (int m = 0; m < kHalfTurns; ++m)
            if (!subgroup.count(m)) {
                EXPECT_FALSE(inSubgroup(playTurn(s, m))) << "turn " << m;
            }
    }
    // The phase-1 table's goal is that index, and H's turns keep it there.
    const TableGraph graph = phase1TableGraph();
    EXPECT_EQ(graph.goals, std::vector<std::uint64_t>{0});
    std::uint64_t out[kHalfTurns];
    graph.neighbours(0, out);
    for (int m = 0; m < kHalfTurns; ++m) EXPECT_EQ(out[m] == 0, subgroup.count(m) == 1) << "turn " << m;
}

TEST(SearchTwoPhase, PhaseOneCoordinateIsTheSameAcrossEachCoset) {
    // The state "h then x" lies in the coset of x for every h in H: same coordinate, same
    // membership of H as x has.
    std::mt19937 rng(9);
    for (int trial = 0; trial < 100; ++trial) {
        std::vector<int> h, x;
        for (int k = 0; k < 12; ++k) h.push_back(subgroupTurns()[rng() % kSubgroupTurns]);
        for (int k = 0; k < trial % 14; ++k) x.push_back(static_cast<int>(rng() % kHalfTurns));
        std::vector<int> both = h;
        both.insert(both.end(), x.begin(), x.end());
        const auto alone = cubeState(facetsAfter(x)), after = cubeState(facetsAfter(both));
        ASSERT_TRUE(alone && after);
        EXPECT_EQ(phase1Index(*alone), phase1Index(*after));
        EXPECT_EQ(inSubgroup(*alone), inSubgroup(*after));
    }
}

TEST(SearchTwoPhase, StatesFollowTheGameTurns) {
    std::mt19937 rng(4);
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<int> turns;
        CubeState s = solvedState();
        for (int k = 0; k < 20; ++k) {
            turns.push_back(static_cast<int>(rng() % kHalfTurns));
            s = playTurn(s, turns.back());
        }
        EXPECT_EQ(cubeState(facetsAfter(turns)), s);
    }
}

TEST(SearchTwoPhase, PhaseTwoTablesAreExactUnderTheSubgroupTurns) {
    for (const TableGraph& graph : {phase2CornerTableGraph(), phase2OrbitTableGraph()}) {
        SCOPED_TRACE(graph.name);
        const ByteTable table = buildByteTable(graph);
        std::uint64_t out[kHalfTurns], reached = 0;
        for (std::uint64_t i = 0; i < graph.entries; ++i) {
            const int d = table.get(i);
            if (d == kByteUnreached) continue;
            ++reached;
            const int n = graph.neighbours(i, out);
            bool closer = d == 0;
            for (int k = 0; k < n; ++k) {
                ASSERT_LE(std::abs(table.get(out[k]) - d), 1);
                closer = closer || table.get(out[k]) == d - 1;
            }
            ASSERT_TRUE(closer) << i;
        }
        // Corners: 576 arrangements x 729 twists (the top layer's sum and the total are 0 mod 3);
        // orbits: 36^4 arrangements of the halves, a quarter of them with H's parities.
        EXPECT_EQ(reached, 419904u);
    }
}

TEST(SearchTwoPhase, SubgroupTwistsAreRankedOnce) {
    // A third of the twists: H keeps the top layer's twist sum (and the total) at 0 mod 3.
    std::set<int> ranks;
    int unranked = 0;
    for (int twist = 0; twist < kPhysicalTwists; ++twist)
        if (subgroupTwistRank(twist) >= 0) ranks.insert(subgroupTwistRank(twist));
        else ++unranked;
    EXPECT_EQ(ranks.size(), std::size_t{kSubgroupTwists});
    EXPECT_EQ(*ranks.rbegin(), kSubgroupTwists - 1);
    EXPECT_EQ(unranked, kPhysicalTwists - kSubgroupTwists);
    EXPECT_EQ(subgroupTwistRank(0), 0);
}

TEST(SearchTwoPhase, CornerOrbitEntriesFollowTheSubgroupTurns) {
    std::mt19937 rng(12);
    for (int o = 0; o < kOrbits; ++o) EXPECT_EQ(cornerOrbitIndex(solvedState(), o), o * kCornerOrbitEntries);
    std::set<std::uint64_t> seen;
    for (int trial = 0; trial < 300; ++trial) {
        const CubeState s = randomWalk(rng, trial % 30, true);
        for (int o = 0; o < kOrbits; ++o) {
            const std::uint64_t index = cornerOrbitIndex(s, o);
            ASSERT_LT(index, kOrbits * kCornerOrbitEntries);
            ASSERT_EQ(index / kCornerOrbitEntries, std::uint64_t(o));
            seen.insert(index);
            std::array<std::uint64_t, kSubgroupTurns> next{};
            cornerOrbitNeighbours(index, next);
            for (int k = 0; k < kSubgroupTurns; ++k)
                ASSERT_EQ(next[k], cornerOrbitIndex(playTurn(s, subgroupTurns()[k]), o)) << "turn " << k;
        }
    }
    EXPECT_GT(seen.size(), 1000u);  // the coordinate tells the states apart
}

// The 60 MB table is never built here: checked when the player's cache holds it.
TEST(SearchTwoPhase, CachedCornerOrbitTableBoundsSubgroupWalks) {
    const std::string dir = tableCacheDirectory();
    const std::string path = dir + "/two-phase-2-corner-orbits.table";
    if (dir.empty() || !std::filesystem::exists(path))
        GTEST_SKIP() << "the corner-orbit table is not cached in " << dir;
    std::vector<std::uint8_t> bytes;
    std::string why;
    ASSERT_TRUE(readTableFile(path, {"two-phase-2-corner-orbits", 1, 2 * kOrbits * kCornerOrbitEntries}, bytes, &why))
        << why;
    CornerOrbitTable table;
    table.payload = {nullptr, bytes.data(), bytes.size()};
    ASSERT_TRUE(cornerOrbitTableSound(table, &why)) << why;
    std::mt19937 rng(13);
    for (int trial = 0; trial < 300; ++trial) {
        const int turns = trial % 24;
        const CubeState s = randomWalk(rng, turns, true);
        for (int o = 0; o < kOrbits; ++o) {
            const int d = table.get(cornerOrbitIndex(s, o));
            ASSERT_LE(d, turns);
            ASSERT_EQ(d % 2, turns % 2);  // every turn swaps two corners
        }
    }
    // One entry next to solved made wrong is seen.
    const std::array<std::uint64_t, kSubgroupTurns> next = [] {
        std::array<std::uint64_t, kSubgroupTurns> out{};
        cornerOrbitNeighbours(0, out);
        return out;
    }();
    bytes[next[3]] = 5;
    EXPECT_FALSE(cornerOrbitTableSound(table, &why));
}

// The player's cache directory when it holds every two-phase table, else empty.
std::string cacheWithTwoPhaseTables() {
    const std::string dir = tableCacheDirectory();
    for (const char* name :
         {"two-phase-1", "two-phase-2-perm-pairs", "two-phase-2-twist-pairs", "two-phase-2-corner-orbits"})
        if (dir.empty() || !std::filesystem::exists(dir + "/" + name + ".table")) return {};
    return dir;
}
constexpr const char* kNotCached =
    "the two-phase tables are not cached (run gyrel-solve --shortest --fast on a random position once to build them)";

// The searches themselves need the 88 MB tables: run when the player's cache has them.
TEST(SearchTwoPhase, FastAnswersSolveRandomPositions) {
    const std::string dir = cacheWithTwoPhaseTables();
    if (dir.empty()) GTEST_SKIP() << kNotCached;
    TableOptions cached;
    cached.cacheDirectory = dir;
    const TwoPhaseTables* tables = twoPhaseTables(cached);
    ASSERT_NE(tables, nullptr);
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        const CubeFacets position = randomReachablePosition(seed);
        TwoPhaseLimits limits;
        limits.enoughLength = 60;  // the first solution ends the search, however loaded the machine
        limits.enoughBy = std::chrono::steady_clock::now();
        int improvements = 0;
        limits.improved = [&](const std::vector<CanonicalTurn>&) { ++improvements; };
        const TwoPhaseResult r = twoPhaseSolve(*tables, position, limits);
        ASSERT_FALSE(r.turns.empty());
        EXPECT_GE(improvements, 1);
        EXPECT_TRUE(solvesPosition(position, r.turns));

        SolveOptions fast;
        fast.mode = SolveMode::Fast;
        fast.tables = cached;
        fast.twoPhase = true;  // a random position is deep: the two-phase search answers it
        fast.fastBudgetSeconds = 0.3;
        const Solution s = solve(position, fast);
        ASSERT_EQ(s.status, SolveStatus::Solved);
        EXPECT_TRUE(solvesPosition(position, s.turns));
    }
}

// The proof's search below a deep position's two-phase answer keeps an answer that solves
// the position and is never longer than any length reported before it.
TEST(SearchTwoPhase, UndercutAnswersSolveAndAreNeverLonger) {
    const std::string dir = cacheWithTwoPhaseTables();
    if (dir.empty()) GTEST_SKIP() << kNotCached;
    for (std::uint64_t seed : {5u, 6u}) {
        SCOPED_TRACE(seed);
        const CubeFacets position = randomReachablePosition(seed);
        SolveOptions fast;
        fast.mode = SolveMode::Fast;
        fast.tables.cacheDirectory = dir;
        fast.fastBudgetSeconds = 0.3;
        fast.undercutSeconds = 0.2;
        std::vector<int> reported;
        fast.progress = [&](const SolveProgress& u) {
            if (u.bestLength >= 0) reported.push_back(u.bestLength);
        };
        const Solution s = solve(position, fast);
        ASSERT_EQ(s.status, SolveStatus::Solved);
        ASSERT_FALSE(reported.empty());
        EXPECT_LE(static_cast<int>(s.turns.size()), *std::min_element(reported.begin(), reported.end()));
        EXPECT_TRUE(solvesPosition(position, s.turns));
    }
}

// The cached phase-1 table itself: 0 for every element of H, 1 one turn outside it.
TEST(SearchTwoPhase, CachedPhaseOneTableGivesLengthZeroExactlyInTheSubgroup) {
    const std::string dir = cacheWithTwoPhaseTables();
    if (dir.empty()) GTEST_SKIP() << kNotCached;
    TableOptions cached;
    cached.cacheDirectory = dir;
    const TwoPhaseTables* tables = twoPhaseTables(cached);
    ASSERT_NE(tables, nullptr);
    const std::set<int> subgroup(subgroupTurns().begin(), subgroupTurns().end());
    std::mt19937 rng(12);
    for (int trial = 0; trial < 50; ++trial) {
        const CubeState s = randomWalk(rng, 1 + trial, true);
        EXPECT_EQ(tables->phase1.get(phase1Index(s)), 0);
        for (int m = 0; m < kHalfTurns; ++m)
            if (!subgroup.count(m)) {
                EXPECT_EQ(tables->phase1.get(phase1Index(playTurn(s, m))), 1) << "turn " << m;
            }
    }
}

// Whether a position is shallow (for the beams) or deep (for the two-phase search) is the
// position's own: a budget too short for anything else still gives shallow positions the
// narrow beam's answer, never the two-phase search's 30 turns or more.
TEST(SearchTwoPhase, ShallowPositionsKeepTheBeamsHoweverShortTheBudget) {
    const std::string dir = cacheWithTwoPhaseTables();
    if (dir.empty()) GTEST_SKIP() << kNotCached;
    TableOptions cached;
    cached.cacheDirectory = dir;
    ASSERT_NE(twoPhaseTables(cached), nullptr);
    std::mt19937 rng(31);
    for (int trial = 0; trial < 6; ++trial) {
        std::vector<int> walk;
        for (int k = 0; k < 16; ++k) walk.push_back(static_cast<int>(rng() % kHalfTurns));
        const CubeFacets position = facetsAfter(walk);
        SolveOptions fast;
        fast.mode = SolveMode::Fast;
        fast.tables = cached;
        fast.fastBudgetSeconds = 0.05;
        const Solution s = solve(position, fast);
        ASSERT_EQ(s.status, SolveStatus::Solved);
        EXPECT_TRUE(solvesPosition(position, s.turns));
        EXPECT_LE(s.turns.size(), 28u) << "trial " << trial;  // the narrow beam's longest shallow answer
    }
}
