// Cost of the shell's work on damaged or very long input: a statistics file that is all
// damage (the largest one read), and bringing the move list of a 100,000-move game up to
// date after an undo.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/history.h"
#include "engine/puzzle.h"
#include "engine/turns.h"
#include "shell/play/move_list.h"
#include "shell/store/statistics.h"

static void BM_ParseDamagedStatistics(benchmark::State& state) {
    std::string flood;
    while (flood.size() + 2 <= kStatisticsMaxBytes) flood += "x\n";
    // The few named lines go to a closed stream: the figure is the reading's.
    std::FILE* const quiet = std::freopen("/dev/null", "w", stderr);
    for (auto _ : state) benchmark::DoNotOptimize(parseSolveLog(flood, "gyrel.stats").corruptCount);
    (void)quiet;
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(flood.size()));
}
BENCHMARK(BM_ParseDamagedStatistics)->Unit(benchmark::kMillisecond);

static void BM_MoveListAfterUndo(benchmark::State& state) {
    constexpr int kMoves = 100'000;
    Puzzle p;
    resetPuzzle(p);
    p.settings.practice = 1;
    for (int i = 0; i < kMoves; ++i) movePuzzle(p, i % 6, i % 4, edgeDirection(i / 6), kPlainMove, kInstant);
    std::vector<MoveListLine> shown = moveListLines(p.game.history);
    bool undo = true;
    for (auto _ : state) {
        if (undo) undoMove(p);
        else redoMove(p);
        undo = !undo;
        std::vector<MoveListLine> now = moveListLines(p.game.history);
        const MoveListEdit edit = moveListEdit(shown, now);
        benchmark::DoNotOptimize(edit.inserted.size());
        shown = std::move(now);
    }
}
BENCHMARK(BM_MoveListAfterUndo)->Unit(benchmark::kMillisecond);
