// Cost of one GL frame at a small and a full-HD window, the frame rate while the free camera
// is dragged, and the wall time of an animated half turn against its ideal (frames x pause).
// Run under xvfb-run.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/puzzle.h"
#include "frontend/qt_gl_surface.h"
#include "tests/support/shown_gl_surface.h"
#include "views/gl/gl_turn.h"
#include "views/gl/gl_view.h"

namespace {

struct Scene {
    std::unique_ptr<QtGlSurface> surface;
    GlView view;
    Puzzle puzzle;

    Scene(int width, int height) {
        applyDefaultSettings(puzzle.settings);
        resetPuzzle(puzzle);
        puzzle.settings.renderer = Renderer::SolidModel;
        puzzle.settings.orient = 1;  // the heaviest frame: all 48 marks
        surface = showGlSurface(width, height);
        view.setSurface(surface.get());
        view.paintView(puzzle);
    }
};

void BM_DrawScene(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scene.view.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) scene.view.drawScene(scene.puzzle);
}
BENCHMARK(BM_DrawScene)->Args({400, 300})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The free camera dragged across the model: one pointer step and its frame per iteration;
// reports frames per second (the player sees one frame for each pointer move handled).
void BM_CameraDrag(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scene.view.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    const int width = scene.puzzle.ui.clientWidth, height = scene.puzzle.ui.clientHeight;
    int x = width / 2, y = height / 2, step = 0;
    for (auto _ : state) {
        // Round and round a circle about the middle, a few pixels per event as a hand moves.
        const double angle = 0.05 * ++step;
        const int nx = width / 2 + static_cast<int>(height / 4 * std::cos(angle));
        const int ny = height / 2 + static_cast<int>(height / 4 * std::sin(angle));
        scene.view.dragView(scene.puzzle, x, y, nx, ny);
        x = nx;
        y = ny;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CameraDrag)->Args({400, 300})->Args({1920, 1080})->UseRealTime()->Unit(benchmark::kMillisecond);

// One animated half turn with the default delay; reports the wall time over the ideal.
void BM_AnimatedHalfTurn(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scene.view.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    const TurnAnimation plan = planTurnAnimation(scene.view.turnFrames(), kAnimated, false, scene.puzzle.settings.delay);
    const double idealMs = static_cast<double>(plan.angles.size()) * plan.pauseMs;
    double worstMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.view.animateTurn(scene.puzzle, 2, 0, kUp, kPlainMove, kAnimated);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        worstMs = std::max(worstMs, took.count());
        state.SetIterationTime(took.count() / 1000.0);
    }
    state.counters["frames"] = static_cast<double>(plan.angles.size());
    state.counters["ideal_ms"] = idealMs;
    state.counters["worst_over_ideal_pct"] = (worstMs / idealMs - 1) * 100;
}
BENCHMARK(BM_AnimatedHalfTurn)
    ->Args({400, 300})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
