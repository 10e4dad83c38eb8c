// Shortest solutions over fixed, seeded sets: the game's scrambles (made as randomize makes
// them) and uniformly random positions. Each benchmark runs its whole set once and reports
// the median and 95th percentile time per position, the mean length and how many were proven,
// as counters. Tables come from the cache ($XDG_CACHE_HOME/gyrel); the table benchmarks build
// them afresh. Proofs of random positions stop at a per-position budget (GYREL_BENCH_BUDGET
// seconds, default 60); the length then counts as not proven.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/puzzle.h"
#include "engine/random.h"
#include "engine/turns.h"
#include "search/shortest.h"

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
            const int direction = nextRandom() % 2 == 1 ? (position + 1) % 4 : (position + 3) % 4;
            movePuzzle(p, face, position, direction, kPlainMove, kInstant);
        }
        positions.push_back(p.facets);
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

// Solves every position once; counters: median and 95 % time (ms), mean length, proven share.
void solveSet(benchmark::State& state, const std::vector<CubeFacets>& positions, search::SolveMode mode) {
    for (auto _ : state) {
        std::vector<double> ms;
        double length = 0;
        int proven = 0, solved = 0;
        for (const CubeFacets& position : positions) {
            std::atomic<bool> cancel{false};
            search::SolveOptions options;
            options.mode = mode;
            options.cancel = &cancel;
            std::thread watchdog;
            const auto start = Clock::now();
            if (mode == search::SolveMode::Proven)
                watchdog = std::thread([&] {
                    while (!cancel && Clock::now() - start < std::chrono::duration<double>(budgetSeconds()))
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    cancel = true;
                });
            const search::Solution s = search::solve(position, options);
            cancel = true;
            if (watchdog.joinable()) watchdog.join();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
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
void BM_RandomPositionsProven(benchmark::State& state) {
    solveSet(state, randomPositions(static_cast<int>(state.range(0))), search::SolveMode::Proven);
}

// Table builds from nothing (no cache), with their size in MB.
void BM_BuildTable(benchmark::State& state, search::TableGraph (*graph)()) {
    for (auto _ : state) {
        search::NibbleTable table;
        search::buildTable(graph(), table, nullptr, nullptr);
        state.counters["MB"] = static_cast<double>(table.bytes.size()) / 1e6;
    }
}

}  // namespace

BENCHMARK(BM_GameScramblesProven)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_GameScramblesFast)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RandomPositionsFast)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RandomPositionsProven)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_BuildTable, corners, search::cornerTableGraph)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_BuildTable, pairs, search::pairTableGraph)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_BuildTable, triples, search::tripleTableGraph)->Iterations(1)->Unit(benchmark::kSecond);
