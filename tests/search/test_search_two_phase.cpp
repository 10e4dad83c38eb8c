// The two-phase search: the subgroup H of the top and bottom faces' edge turns, its coset
// coordinate (checked against the groups' orders, found by Schreier-Sims), phase 2 staying in
// H, and the answers. The 134 MB phase-1 table is not built here: the searches run only when
// the player's cache holds it (a test builds nothing bigger than the two layers' byte tables).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "engine/puzzle.h"
#include "engine/turns.h"
#include "search/game_tables.h"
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
    EXPECT_EQ(reachedValues(kHalfSpace * kParityClasses, kLayerSets * kLayerTwists), std::uint64_t{kLayerSets} * kLayerTwists);
    EXPECT_EQ(reachedValues(kParityClasses, kHalfSpace), kHalfSpace);
    int parities = 0;
    for (bool r : reachableParities()) parities += r;
    EXPECT_EQ(parities, 64);
    EXPECT_EQ(kParityClasses, 512 / parities);
    EXPECT_EQ(cosets, static_cast<long double>(kPhase1Entries));  // one entry per coset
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

TEST(SearchTwoPhase, PhaseOneTableGraphFollowsTheCoordinate) {
    // Its turns, entry by entry and row by row, are those of the states themselves.
    const TableGraph graph = phase1TableGraph();
    ASSERT_GT(graph.rowLength, 0u);
    ASSERT_EQ(graph.entries % graph.rowLength, 0u);
    std::mt19937 rng(17);
    std::set<int> classes;
    for (int trial = 0; trial < 300; ++trial) {
        const CubeState s = randomWalk(rng, trial % 31, false);
        const std::uint64_t index = phase1Index(s);
        ASSERT_LT(index, kPhase1Entries);
        classes.insert(static_cast<int>(index % kParityClasses));
        std::uint64_t out[kHalfTurns];
        ASSERT_EQ(graph.neighbours(index, out), kHalfTurns);
        RowTurns row;
        graph.rowTurns(index / graph.rowLength, row);
        for (int m = 0; m < kHalfTurns; ++m) {
            ASSERT_EQ(out[m], phase1Index(playTurn(s, m))) << "turn " << m;
            ASSERT_EQ(row.base[m] + row.lastMove[m][index % graph.rowLength], out[m]) << "turn " << m;
        }
    }
    EXPECT_EQ(classes.size(), std::size_t{kParityClasses});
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

TEST(SearchTwoPhase, EachLayersTurnsLeaveTheOtherLayerAlone) {
    std::set<int> both;
    for (Layer layer : {Layer::Top, Layer::Bottom})
        for (int m : layerTurns(layer)) both.insert(m);
    EXPECT_EQ(both, std::set<int>(subgroupTurns().begin(), subgroupTurns().end()));
    std::mt19937 rng(21);
    for (int trial = 0; trial < 200; ++trial) {
        const CubeState s = randomWalk(rng, trial % 30, true);
        for (Layer layer : {Layer::Top, Layer::Bottom}) {
            const Layer other = layer == Layer::Top ? Layer::Bottom : Layer::Top;
            for (int k = 0; k < kLayerTurns; ++k) {
                const CubeState next = playTurn(s, layerTurns(layer)[k]);
                ASSERT_EQ(layerIndex(next, other), layerIndex(s, other)) << "turn " << k;
                ASSERT_EQ(layerIndex(next, layer), layerNeighbour(layer, layerIndex(s, layer), k)) << "turn " << k;
            }
        }
    }
}

TEST(SearchTwoPhase, SubgroupIsTheProductOfItsLayersAndItsDistanceTheirSum) {
    TwoPhaseTables tables;
    for (Layer layer : {Layer::Top, Layer::Bottom}) {
        tables.layerDistance[static_cast<int>(layer)] = buildByteTable(layerTableGraph(layer));
        const auto& d = tables.layerDistance[static_cast<int>(layer)].distance;
        // |H| = 4.408e10 is the square of each layer's 209,952 parts.
        EXPECT_EQ(std::count_if(d.begin(), d.end(), [](std::uint8_t v) { return v != kByteUnreached; }), 209952);
    }
    // Against a breadth-first search of H's own turns on whole states.
    std::map<std::vector<std::uint8_t>, int> distance;
    const auto key = [](const CubeState& s) {
        std::vector<std::uint8_t> k(s.piece.begin(), s.piece.end());
        k.insert(k.end(), s.twist.begin(), s.twist.end());
        for (const auto& orbit : s.colour) k.insert(k.end(), orbit.begin(), orbit.end());
        return k;
    };
    std::vector<CubeState> level{solvedState()};
    distance[key(solvedState())] = 0;
    for (int d = 0; d <= 5; ++d) {
        std::vector<CubeState> next;
        for (const CubeState& s : level) {
            ASSERT_EQ(subgroupDistance(tables, s), d);
            for (int m : subgroupTurns()) {
                const CubeState n = playTurn(s, m);
                if (distance.emplace(key(n), d + 1).second) next.push_back(n);
            }
        }
        level = std::move(next);
    }
    // Phase 2's turns: H's own, as many as the distance says, and they solve the state.
    for (int trial = 0; trial < 100; ++trial) {
        std::mt19937 walks(40 + trial);
        const CubeState s = randomWalk(walks, trial, true);
        const std::vector<int> turns = subgroupSolution(tables, s);
        ASSERT_EQ(static_cast<int>(turns.size()), subgroupDistance(tables, s));
        CubeState after = s;
        for (int m : turns) {
            ASSERT_TRUE(std::find(subgroupTurns().begin(), subgroupTurns().end(), m) != subgroupTurns().end());
            after = playTurn(after, m);
        }
        EXPECT_EQ(after, solvedState()) << "trial " << trial;
    }
    // A state with H's layers and halves but not H's parities is told apart. Two swaps in two
    // orbits: the group keeps the sum of the four orbits' parities.
    std::mt19937 rng(22);
    int outside = 0;
    for (int trial = 0; trial < 300; ++trial) {
        CubeState s = randomWalk(rng, 20, true);
        const int o = static_cast<int>(rng() % kOrbits), other = (o + 1 + static_cast<int>(rng() % (kOrbits - 1))) % kOrbits;
        for (int orbit : {o, other}) {
            const int a = static_cast<int>(rng() % kOrbitPlaces);
            const int b = (a + 1 + static_cast<int>(rng() % (kOrbitPlaces - 1))) % kOrbitPlaces;
            std::swap(s.colour[orbit][a], s.colour[orbit][b]);
        }
        if (phase1Index(s) / kParityClasses != 0) continue;  // the layers or halves not home
        EXPECT_EQ(subgroupDistance(tables, s) >= 0, inSubgroup(s));
        EXPECT_EQ(phase1Index(s) == 0, inSubgroup(s));
        outside += !inSubgroup(s);
    }
    EXPECT_GT(outside, 10);
}

TEST(SearchTwoPhase, RetiredTablesAreRemovedAndNothingElse) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("gyrel-retired-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto write = [](const fs::path& path) { std::ofstream(path) << "table"; };
    write(dir / "two-phase-1.table");                             // retired: removed
    write(dir / "two-phase-1.table.verified");                    // its stamp: removed
    write(dir / "two-phase-2-corner-orbits.table.verified");      // a stamp alone: removed
    write(dir / "keep");
    fs::create_symlink(dir / "keep", dir / "two-phase-2-perm-pairs.table");  // a link: left
    fs::create_directory(dir / "two-phase-2-twist-pairs.table");            // not a file: left
    write(dir / (std::string(kPhase1TableName) + ".table"));      // today's tables: left
    write(dir / "corners.table");
    std::vector<std::string> said;
    EXPECT_EQ(removeRetiredTwoPhaseTables(dir.string(), [&](const std::string& line) { said.push_back(line); }), 3);
    EXPECT_FALSE(fs::exists(dir / "two-phase-1.table"));
    EXPECT_FALSE(fs::exists(dir / "two-phase-1.table.verified"));
    EXPECT_FALSE(fs::exists(dir / "two-phase-2-corner-orbits.table.verified"));
    EXPECT_TRUE(fs::is_symlink(dir / "two-phase-2-perm-pairs.table"));
    EXPECT_TRUE(fs::exists(dir / "keep"));
    EXPECT_TRUE(fs::is_directory(dir / "two-phase-2-twist-pairs.table"));
    EXPECT_TRUE(fs::exists(dir / (std::string(kPhase1TableName) + ".table")));
    EXPECT_TRUE(fs::exists(dir / "corners.table"));
    ASSERT_EQ(said.size(), 3u);
    EXPECT_NE(said[0].find("two-phase-1.table: removed"), std::string::npos);
    fs::remove_all(dir);
}

// Whether a search may use the table without building it: only a regular file at its name.
// (Before any test here loads the tables: once loaded, they are available whatever the cache.)
TEST(SearchTwoPhase, TablesAreAvailableOnlyFromARegularFileInTheCache) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("gyrel-available-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    TableOptions options;
    options.cacheDirectory = dir.string();
    const fs::path file = dir / (std::string(kPhase1TableName) + ".table");
    EXPECT_FALSE(twoPhaseTablesAvailable(options));  // missing: a search would build it
    fs::create_directory(file);
    EXPECT_FALSE(twoPhaseTablesAvailable(options));
    fs::remove(file);
    std::ofstream(dir / "elsewhere") << "table";
    fs::create_symlink(dir / "elsewhere", file);
    EXPECT_FALSE(twoPhaseTablesAvailable(options));
    fs::remove(file);
    std::ofstream(file) << "table";  // its contents are checked when it is loaded
    EXPECT_TRUE(twoPhaseTablesAvailable(options));
    options.cacheDirectory = "-";
    EXPECT_FALSE(twoPhaseTablesAvailable(options));
    fs::remove_all(dir);
}

// The player's cache directory when it holds every two-phase table, else empty.
std::string cacheWithTwoPhaseTables() {
    const std::string dir = tableCacheDirectory();
    for (const char* name :
         {kPhase1TableName})
        if (dir.empty() || !std::filesystem::exists(dir + "/" + name + ".table")) return {};
    return dir;
}
// The player's cache with its two-phase tables loaded, when it holds them (found).
struct CachedTwoPhase {
    bool found = false;
    TableOptions options;
    const TwoPhaseTables* tables = nullptr;
};
CachedTwoPhase cachedTwoPhase() {
    CachedTwoPhase c;
    c.options.cacheDirectory = cacheWithTwoPhaseTables();
    c.found = !c.options.cacheDirectory.empty();
    if (c.found) c.tables = twoPhaseTables(c.options);
    return c;
}
constexpr const char* kNotCached =
    "the two-phase tables are not cached (run gyrel-solve --shortest --fast on a random position once to build them)";

// The searches themselves need the 134 MB table: run when the player's cache has it.
TEST(SearchTwoPhase, FastAnswersSolveRandomPositions) {
    const CachedTwoPhase cached = cachedTwoPhase();
    if (!cached.found) GTEST_SKIP() << kNotCached;
    ASSERT_NE(cached.tables, nullptr);
    const TwoPhaseTables* tables = cached.tables;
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
        fast.tables = cached.options;
        fast.twoPhase = true;  // a random position is deep: the two-phase search answers it
        fast.fastBudgetSeconds = 0.3;
        const Solution s = solve(position, fast);
        ASSERT_EQ(s.status, SolveStatus::Solved);
        EXPECT_TRUE(solvesPosition(position, s.turns));
    }
}

// Every improvement the search reports, whatever form of solution it came from (the three
// axes, every orientation the cube may end in, the inverse, a turn after H's part), solves
// the position and is shorter than the one before.
TEST(SearchTwoPhase, EveryImprovementSolvesThePositionAndIsShorter) {
    const CachedTwoPhase cached = cachedTwoPhase();
    if (!cached.found) GTEST_SKIP() << kNotCached;
    ASSERT_NE(cached.tables, nullptr);
    const TwoPhaseTables* tables = cached.tables;
    for (std::uint64_t seed : {7u, 8u, 9u}) {
        SCOPED_TRACE(seed);
        const CubeFacets position = randomReachablePosition(seed);
        TwoPhaseLimits limits;
        limits.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        std::vector<std::vector<CanonicalTurn>> improvements;
        limits.improved = [&](const std::vector<CanonicalTurn>& turns) { improvements.push_back(turns); };
        const TwoPhaseResult r = twoPhaseSolve(*tables, position, limits);
        ASSERT_FALSE(improvements.empty());
        EXPECT_EQ(r.turns, improvements.back());
        for (std::size_t i = 0; i < improvements.size(); ++i) {
            EXPECT_TRUE(solvesPosition(position, improvements[i])) << "improvement " << i;
            if (i > 0) {
                EXPECT_LT(improvements[i].size(), improvements[i - 1].size());
            }
        }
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
    const CachedTwoPhase cached = cachedTwoPhase();
    if (!cached.found) GTEST_SKIP() << kNotCached;
    ASSERT_NE(cached.tables, nullptr);
    const TwoPhaseTables* tables = cached.tables;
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
    const CachedTwoPhase cached = cachedTwoPhase();
    if (!cached.found) GTEST_SKIP() << kNotCached;
    ASSERT_NE(cached.tables, nullptr);
    std::mt19937 rng(31);
    for (int trial = 0; trial < 6; ++trial) {
        std::vector<int> walk;
        for (int k = 0; k < 16; ++k) walk.push_back(static_cast<int>(rng() % kHalfTurns));
        const CubeFacets position = facetsAfter(walk);
        SolveOptions fast;
        fast.mode = SolveMode::Fast;
        fast.tables = cached.options;
        fast.fastBudgetSeconds = 0.05;
        const Solution s = solve(position, fast);
        ASSERT_EQ(s.status, SolveStatus::Solved);
        EXPECT_TRUE(solvesPosition(position, s.turns));
        EXPECT_LE(s.turns.size(), 28u) << "trial " << trial;  // the narrow beam's longest shallow answer
    }
}
