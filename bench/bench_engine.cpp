// Cost of the engine's turns and solved test, with no renderer attached.
#include <benchmark/benchmark.h>

#include "engine/turns.h"

static void BM_HalfTurn(benchmark::State& state) {
    Puzzle p;
    resetPuzzle(p);
    int i = 0;
    for (auto _ : state) {
        // The face changes with each turn, the position every 6 and the direction argument every
        // 24: i = 31 gives face 1, position 1, edgeDirection(1).
        movePieces(p, i % 6, (i / 6) % 4, edgeDirection(i / 24), kPlainMove, kInstant);
        ++i;
        benchmark::DoNotOptimize(p.game.facets);
    }
}
BENCHMARK(BM_HalfTurn);

static void BM_WholeCubeMove(benchmark::State& state) {
    Puzzle p;
    resetPuzzle(p);
    int i = 0;
    for (auto _ : state) {
        movePieces(p, i % 6, 0, edgeDirection(i / 6), kWholeCube, kInstant);
        ++i;
        benchmark::DoNotOptimize(p.game.facets);
    }
}
BENCHMARK(BM_WholeCubeMove);

static void BM_CheckSolved(benchmark::State& state) {
    Puzzle p;
    resetPuzzle(p);
    p.settings.orient = 1;
    // No turn is made, so the time is for the freshly reset position, not a scrambled one.
    for (auto _ : state) benchmark::DoNotOptimize(checkSolved(p));
}
BENCHMARK(BM_CheckSolved);
