// Shortest solutions over fixed, seeded sets: the game's scrambles (made as randomize makes
// them) and uniformly random positions. Each benchmark runs its whole set once and reports
// the median and 95th percentile time per position, the mean length and how many were proven,
// as counters. Tables come from the cache ($XDG_CACHE_HOME/gyrel); the table benchmarks build
// them afresh. Proofs stop at a per-position budget (GYREL_BENCH_BUDGET seconds, default 60);
// the length then counts as not proven. GYREL_BENCH_TABLES=small proves with the small tables
// only (no 746 MB triple table); GYREL_BENCH_FRAMES=N looks up N extra frames (0 to 23; default
// the solver's). Counters also give the nodes and total time of the set. BM_LengthDistribution prints the distribution of shortest
// lengths (proven, or the length ruled out when GYREL_BENCH_BUDGET ran out) of
// GYREL_BENCH_SCRAMBLES (default 200) game scrambles and GYREL_BENCH_RANDOM (default 50)
// uniformly random positions, each position on its own line as it is done. The fast mode's
// budget is GYREL_BENCH_FAST_SECONDS (default: the library's, 0.5 s); every fast answer is
// played on its position (counter not_solving). GYREL_BENCH_TWO_PHASE=0 runs the fast mode
// without the two-phase search (the beams alone), for comparison under the same load.
// GYREL_BENCH_CLASSES=0 (or 1) proves without (with) the corner class table, else the library's
// default; the *CornerClasses benchmarks prove each position without it and then with it, side by side.
// GYREL_BENCH_UNDERCUT=S gives the fast mode's deep answers S more seconds for the proof's search
// below them (SolveOptions::undercutSeconds; off by default).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/puzzle.h"
#include "engine/random.h"
#include "engine/turns.h"
#include "search/corner_classes.h"
#include "search/shortest.h"
#include "search/two_phase.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<CubeFacets> gameScrambles(int count) {
    std::vector<CubeFacets> positions;
    seedRandom(20240601);
    for (int i = 0; i < count; ++i) {
        Puzzle p;
        resetPuzzle(p);
        const int turns = nextRandom() % 2 + 24;
        for (int k = 0; k < turns; ++k) {
            const int face = nextRandom() % 6, position = nextRandom() % 4;
            const Direction direction = edgeDirection(nextRandom() % 2 == 1 ? position + 1 : position + 3);
            movePuzzle(p, face, position, direction, kPlainMove, kInstant);
        }
        positions.push_back(p.game.facets);
    }
    return positions;
}

std::vector<CubeFacets> randomPositions(int count) {
    std::vector<CubeFacets> positions;
    for (int i = 0; i < count; ++i) positions.push_back(search::randomReachablePosition(9000 + i));
    return positions;
}

double budgetSeconds() {
    const char* text = std::getenv("GYREL_BENCH_BUDGET");
    return text ? std::atof(text) : 60.0;
}

// GYREL_BENCH_FRAMES: extra lookup frames of a proof (default: the solver's own choice).
int lookupFrames() {
    const char* text = std::getenv("GYREL_BENCH_FRAMES");
    return text ? std::atoi(text) : -1;
}

search::TableLevel provenTables() {
    const char* text = std::getenv("GYREL_BENCH_TABLES");
    return text && std::string(text) == "small" ? search::TableLevel::Small : search::TableLevel::Full;
}

// GYREL_BENCH_CLASSES: 0 or 1, proofs without or with the corner class table
// (search/corner_classes.h); unset, the library's default.
bool cornerClassTable() {
    const char* text = std::getenv("GYREL_BENCH_CLASSES");
    return text ? std::string(text) == "1" : search::SolveOptions{}.cornerClassTable;
}

double fastSeconds() {
    const char* text = std::getenv("GYREL_BENCH_FAST_SECONDS");
    return text ? std::atof(text) : search::SolveOptions{}.fastBudgetSeconds;
}

struct Timed {
    search::Solution solution;
    double ms = 0;
    int ruledOut = -1;  // from the progress reports: still known when a proof is cut off
};

// One solve; a proof is cancelled at the per-position budget. `classes`: with the corner
// class table, without it, or (unset) as GYREL_BENCH_CLASSES says.
Timed timedSolve(const CubeFacets& position, search::SolveMode mode, std::optional<bool> classes = std::nullopt) {
    Timed out;
    std::atomic<bool> cancel{false};
    search::SolveOptions options;
    options.mode = mode;
    options.fastBudgetSeconds = fastSeconds();
    const char* twoPhase = std::getenv("GYREL_BENCH_TWO_PHASE");
    options.twoPhase = !twoPhase || std::string(twoPhase) != "0";
    options.cancel = &cancel;
    options.provenTables = provenTables();
    options.lookupFrames = lookupFrames();
    options.cornerClassTable = classes.value_or(cornerClassTable());
    const char* undercut = std::getenv("GYREL_BENCH_UNDERCUT");
    options.undercutSeconds = undercut ? std::atof(undercut) : 0;
    options.progress = [&](const search::SolveProgress& p) { out.ruledOut = std::max(out.ruledOut, p.ruledOut); };
    std::thread watchdog;
    const auto start = Clock::now();
    if (mode == search::SolveMode::Proven)
        watchdog = std::thread([&] {
            while (!cancel && Clock::now() - start < std::chrono::duration<double>(budgetSeconds()))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            cancel = true;
        });
    out.solution = search::solve(position, options);
    out.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    cancel = true;
    if (watchdog.joinable()) watchdog.join();
    return out;
}

int unsolvedCount(const std::vector<CubeFacets>& positions, const std::vector<search::Solution>& answers);

// Solves every position once; counters: median and 95 % time (ms), mean length, proven share.
void solveSet(benchmark::State& state, const std::vector<CubeFacets>& positions, search::SolveMode mode) {
    for (auto _ : state) {
        std::vector<double> ms;
        std::vector<search::Solution> answers;
        double length = 0, nodes = 0;
        int proven = 0, solved = 0;
        for (const CubeFacets& position : positions) {
            const Timed t = timedSolve(position, mode);
            const search::Solution& s = t.solution;
            answers.push_back(s);
            ms.push_back(t.ms);
            nodes += static_cast<double>(s.nodes);
            if (s.status == search::SolveStatus::Solved) {
                ++solved;
                length += static_cast<double>(s.turns.size());
                proven += s.proven;
            }
        }
        std::sort(ms.begin(), ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
        state.counters["max_ms"] = ms.back();
        state.counters["mean_length"] = solved ? length / solved : 0;
        state.counters["solved"] = solved;
        state.counters["proven"] = proven;
        state.counters["not_solving"] = unsolvedCount(positions, answers);
        state.counters["nodes"] = nodes;
        state.counters["total_s"] = std::accumulate(ms.begin(), ms.end(), 0.0) / 1000;
    }
}

void BM_GameScramblesProven(benchmark::State& state) {
    solveSet(state, gameScrambles(static_cast<int>(state.range(0))), search::SolveMode::Proven);
}
void BM_GameScramblesFast(benchmark::State& state) {
    solveSet(state, gameScrambles(static_cast<int>(state.range(0))), search::SolveMode::Fast);
}
void BM_RandomPositionsFast(benchmark::State& state) {
    solveSet(state, randomPositions(static_cast<int>(state.range(0))), search::SolveMode::Fast);
}
// The fast answer against the proof (small tables, GYREL_BENCH_BUDGET seconds each): how many
// fast answers are as short as the proven shortest, among the positions proven in the budget.
void BM_GameScramblesFastAgainstProof(benchmark::State& state) {
    const std::vector<CubeFacets> positions = gameScrambles(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int proven = 0, shortest = 0;
        for (const CubeFacets& position : positions) {
            const Timed fast = timedSolve(position, search::SolveMode::Fast);
            const Timed proof = timedSolve(position, search::SolveMode::Proven);
            if (proof.solution.status != search::SolveStatus::Solved || !proof.solution.proven) continue;
            ++proven;
            shortest += fast.solution.turns.size() == proof.solution.turns.size();
        }
        state.counters["proven"] = proven;
        state.counters["fast_is_shortest"] = shortest;
        state.counters["share"] = proven ? static_cast<double>(shortest) / proven : 0;
    }
}

// Every fast answer is played on its position: the count of those that do not solve it.
int unsolvedCount(const std::vector<CubeFacets>& positions, const std::vector<search::Solution>& answers) {
    int bad = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Puzzle p;
        resetPuzzle(p);
        p.game.facets = positions[i];
        for (const search::CanonicalTurn& t : answers[i].turns)
            movePuzzle(p, t.face, t.position, t.direction, kPlainMove, kInstant);
        bad += answers[i].status != search::SolveStatus::Solved || !checkSolved(p);
    }
    return bad;
}

void BM_RandomPositionsProven(benchmark::State& state) {
    solveSet(state, randomPositions(static_cast<int>(state.range(0))), search::SolveMode::Proven);
}

// The corner class table's gain, measured side by side: each position proven without the table
// and at once with it (the same budget, the same load), after one warm-up solve of each kind
// on a game scramble (the tables mapped, the classes computed). Counters for each: median
// time, proven count, nodes, total time.
void provenWithAndWithoutClasses(benchmark::State& state, const std::vector<CubeFacets>& positions) {
    for (auto _ : state) {
        const CubeFacets warmUp = gameScrambles(1).front();
        timedSolve(warmUp, search::SolveMode::Proven, false);
        timedSolve(warmUp, search::SolveMode::Proven, true);
        std::array<std::vector<double>, 2> ms;
        std::array<double, 2> nodes{}, proven{};
        for (std::size_t i = 0; i < positions.size(); ++i) {
            for (int with = 0; with < 2; ++with) {
                const Timed t = timedSolve(positions[i], search::SolveMode::Proven, with == 1);
                ms[with].push_back(t.ms);
                nodes[with] += static_cast<double>(t.solution.nodes);
                proven[with] += t.solution.proven;
                std::printf("  position %zu %s: %s %zu turns, ruled out %d, %.3f s, %.3g nodes\n", i,
                            with ? "with classes" : "without", t.solution.proven ? "proven" : "not proven",
                            t.solution.turns.size(), t.ruledOut, t.ms / 1000, static_cast<double>(t.solution.nodes));
                std::fflush(stdout);
            }
        }
        for (int with = 0; with < 2; ++with) {
            const std::string tag = with ? "_with" : "_without";
            state.counters["total_s" + tag] = std::accumulate(ms[with].begin(), ms[with].end(), 0.0) / 1000;
            std::sort(ms[with].begin(), ms[with].end());
            state.counters["median_ms" + tag] = ms[with][ms[with].size() / 2];
            state.counters["max_ms" + tag] = ms[with].back();
            state.counters["proven" + tag] = proven[with];
            state.counters["nodes" + tag] = nodes[with];
        }
    }
}

void BM_GameScramblesCornerClasses(benchmark::State& state) {
    provenWithAndWithoutClasses(state, gameScrambles(static_cast<int>(state.range(0))));
}

void BM_RandomPositionsCornerClasses(benchmark::State& state) {
    provenWithAndWithoutClasses(state, randomPositions(static_cast<int>(state.range(0))));
}

// Shortest lengths of a set: proven ones by length, the others by the length ruled out.
void printDistribution(const char* name, const std::vector<CubeFacets>& positions) {
    std::map<int, int> proven, atLeast;
    int deepest = -1;
    std::size_t deepestIndex = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Timed t = timedSolve(positions[i], search::SolveMode::Proven);
        if (t.solution.status == search::SolveStatus::Solved && t.solution.proven) {
            const int length = static_cast<int>(t.solution.turns.size());
            ++proven[length];
            if (length > deepest) deepest = length, deepestIndex = i;
            std::printf("  position %zu: %d turns, proven, %.2f s, %.3g nodes\n", i, length, t.ms / 1000,
                        static_cast<double>(t.solution.nodes));
        } else {
            ++atLeast[t.ruledOut + 2];  // lengths have the corner permutation's parity
            std::printf("  position %zu: at least %d turns, %.2f s\n", i, t.ruledOut + 2, t.ms / 1000);
        }
        std::fflush(stdout);
    }
    std::printf("%s: %zu positions, budget %.1f s each\n  proven length: count\n", name, positions.size(),
                budgetSeconds());
    for (const auto& [length, count] : proven) std::printf("    %d: %d\n", length, count);
    std::printf("  not proven in the budget, at least: count\n");
    for (const auto& [length, count] : atLeast) std::printf("    >= %d: %d\n", length, count);
    if (deepest >= 0) std::printf("  deepest proven: position %zu of the set, %d turns\n", deepestIndex, deepest);
}

void BM_LengthDistribution(benchmark::State& state) {
    const char* text = std::getenv("GYREL_BENCH_RANDOM");
    const int randomCount = text ? std::atoi(text) : 50;
    const char* scrambleText = std::getenv("GYREL_BENCH_SCRAMBLES");
    const int scrambleCount = scrambleText ? std::atoi(scrambleText) : 200;
    for (auto _ : state) {
        if (scrambleCount > 0) printDistribution("game scrambles (seed 20240601)", gameScrambles(scrambleCount));
        printDistribution("random positions (seeds 9000 on)", randomPositions(randomCount));
    }
}

// One proof of each of 12 positions 20 random turns from solved (seeded walks), one thread, with
// the given number of extra lookup frames and the small tables (or the full set with
// GYREL_BENCH_TABLES unset and the triples cached): nodes and CPU time per set, so the
// frames' pruning and their cost per node are measured apart from the machine's load.
void BM_ProofFrames(benchmark::State& state) {
    constexpr int kProofFramesWalk = 20, kProofFramesPositions = 12;
    std::mt19937 rng(77);
    std::vector<CubeFacets> positions;
    for (int i = 0; i < kProofFramesPositions; ++i) {
        Puzzle p;
        resetPuzzle(p);
        for (int k = 0; k < kProofFramesWalk; ++k) {
            const int face = static_cast<int>(rng() % 6), edge = static_cast<int>(rng() % 4);
            movePuzzle(p, face, edge, edgeDirection(edge + 1), kPlainMove, kInstant);
        }
        positions.push_back(p.game.facets);
    }
    search::SolveOptions options;
    options.provenTables = provenTables();
    options.lookupFrames = static_cast<int>(state.range(0));
    options.threads = 1;
    search::pruningTables(provenTables());  // loaded before the clock runs
    for (auto _ : state) {
        double nodes = 0, length = 0;
        for (const CubeFacets& position : positions) {
            const search::Solution s = search::solve(position, options);
            nodes += static_cast<double>(s.nodes);
            length += static_cast<double>(s.turns.size());
        }
        state.counters["nodes"] = nodes;
        state.counters["mean_length"] = length / static_cast<double>(positions.size());
    }
}

// The two-phase search alone (no proof, no shortening) on the first N random positions, each
// for the fast mode's budget after the tables are loaded: how many it answered (`solving`,
// each answer played on its position), their mean length and mean time to the first answer,
// and the 95th percentile of the whole time.
void BM_TwoPhaseAlone(benchmark::State& state) {
    const std::vector<CubeFacets> positions = randomPositions(static_cast<int>(state.range(0)));
    const search::TwoPhaseTables* tables = search::twoPhaseTables();
    if (!tables) return;
    const double budget = fastSeconds() > 0 ? fastSeconds() : 0.5;
    for (auto _ : state) {
        double length = 0, firstMs = 0, nodes = 0;
        int solving = 0;
        std::vector<double> ms;
        for (const CubeFacets& position : positions) {
            search::TwoPhaseLimits limits;
            const auto start = Clock::now();
            limits.deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budget));
            double first = -1;
            limits.improved = [&](const std::vector<search::CanonicalTurn>&) {
                if (first < 0) first = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            };
            const search::TwoPhaseResult r = search::twoPhaseSolve(*tables, position, limits);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (!r.turns.empty()) {
                length += static_cast<double>(r.turns.size());
                firstMs += first;
            }
            nodes += static_cast<double>(r.nodes);
            Puzzle p;
            resetPuzzle(p);
            p.game.facets = position;
            for (const search::CanonicalTurn& t : r.turns)
                movePuzzle(p, t.face, t.position, t.direction, kPlainMove, kInstant);
            solving += !r.turns.empty() && checkSolved(p);
        }
        std::sort(ms.begin(), ms.end());
        state.counters["mean_length"] = solving ? length / solving : 0;  // of the answers found
        state.counters["first_ms"] = solving ? firstMs / solving : 0;
        state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
        state.counters["solving"] = solving;
        state.counters["nodes"] = nodes;
    }
}

// Table builds from nothing (no cache), with their size in MB; a table of residues also
// counts its entries at each exact distance (d0, d1, ...; never reached: the rest).
void BM_BuildTable(benchmark::State& state, search::TableGraph (*graph)()) {
    for (auto _ : state) {
        const search::TableGraph g = graph();
        if (g.entryBits == 2) {
            search::ResidueTable table;
            std::vector<std::uint64_t> perDistance;
            search::buildTable(g, table, nullptr, nullptr, &perDistance);
            state.counters["MB"] = static_cast<double>(table.packed().size()) / 1e6;
            for (std::size_t d = 0; d < perDistance.size(); ++d)
                state.counters["d" + std::to_string(d)] = static_cast<double>(perDistance[d]);
            continue;
        }
        search::NibbleTable table;
        search::buildTable(g, table, nullptr, nullptr);
        state.counters["MB"] = static_cast<double>(table.packed().size()) / 1e6;
    }
}

// The fast mode's tables built afresh (no cache), as a first hint on a new install builds them.
void BM_TwoPhaseTables(benchmark::State& state) {
    for (auto _ : state) {
        double bytes = 0;
        search::NibbleTable table;
        search::buildTable(search::phase1TableGraph(), table, nullptr, nullptr);
        bytes += static_cast<double>(table.packed().size());
        for (search::Layer layer : {search::Layer::Top, search::Layer::Bottom})
            bytes += static_cast<double>(search::buildByteTable(search::layerTableGraph(layer)).distance.size());
        state.counters["MB"] = bytes / 1e6;
    }
}

}  // namespace

BENCHMARK(BM_GameScramblesProven)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_GameScramblesFast)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RandomPositionsFast)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ProofFrames)->Arg(0)->Arg(3)->Arg(7)->Arg(23)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RandomPositionsProven)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_BuildTable, corners, search::cornerTableGraph)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_BuildTable, pairs, search::pairTableGraph)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_BuildTable, perm_orbit, search::permOrbitTableGraph)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_BuildTable, twist_orbit, search::twistOrbitTableGraph)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_BuildTable, triples, search::tripleTableGraph)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_GameScramblesFastAgainstProof)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TwoPhaseAlone)->Arg(20)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TwoPhaseTables)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LengthDistribution)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_GameScramblesCornerClasses)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RandomPositionsCornerClasses)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_BuildTable, corner_classes, search::cornerOrbitClassTableGraph)->Iterations(1)->Unit(benchmark::kSecond);
