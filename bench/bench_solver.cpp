// Cost of a complete auto-solve (delay 0, no renderer, no window), from scrambles made as
// the randomize command makes them; the copies are prepared outside the timed region.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/random.h"
#include "solver/solver.h"
#include "tests/solver/scramble.h"

namespace {

std::vector<Puzzle> scrambles(int count) {
    std::vector<Puzzle> puzzles(count);
    seedRandom(20240601);
    for (Puzzle& p : puzzles) {
        p.settings.delay = 0;
        resetPuzzle(p);
        scramblePuzzle(p);
    }
    return puzzles;
}

void BM_CompleteSolve(benchmark::State& state) {
    const std::vector<Puzzle> start = scrambles(64);
    std::size_t i = 0;
    Puzzle p;
    for (auto _ : state) {
        state.PauseTiming();
        p = start[i++ % start.size()];
        state.ResumeTiming();
        solvePuzzle(p);
        benchmark::DoNotOptimize(p.game.facets);
    }
}
BENCHMARK(BM_CompleteSolve)->Unit(benchmark::kMicrosecond);

}  // namespace
