// Cost of a full paint of each 2-D view of a scrambled puzzle on the Qt canvas.
// Runs on Qt's offscreen platform; no X server needed.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "engine/puzzle.h"
#include "engine/random.h"
#include "engine/turns.h"
#include "frontend/qt_canvas.h"
#include "platform/window_system.h"
#include "views/view_dispatch.h"

namespace {

// Gives the views a client size to ask for without a real window; messages, titles and minimising
// are ignored.
class SizedWindow final : public WindowSystem {
public:
    int width = 0, height = 0;
    void messageBox(const std::string&, const std::string&, BoxIcon) override {}
    void setTitle(const std::string&) override {}
    void minimise() override {}
    void clientSize(int& w, int& h) override {
        w = width;
        h = height;
    }
};

// Scrambles a puzzle, attaches a window, canvas and views, then times repeated paints of that
// unchanged position. Width and height come from state.range(0) and state.range(1).
void paintBenchmark(benchmark::State& state, Renderer renderer, int mono, int orient) {
    Puzzle p;
    applyDefaultSettings(p.settings);
    resetPuzzle(p);
    seedRandom(7);
    for (int i = 0; i < 40; ++i)
        movePieces(p, nextRandom() % 6, nextRandom() % 4, edgeDirection(nextRandom()), kPlainMove, kInstant);
    p.settings.renderer = renderer;
    p.settings.mono = mono;
    p.settings.orient = orient;
    p.ui.focus = 1;
    SizedWindow window;
    window.width = static_cast<int>(state.range(0));
    window.height = static_cast<int>(state.range(1));
    QtCanvas canvas;
    canvas.resize(window.width, window.height, 1.0);
    ViewDispatch views;
    // The puzzle holds the addresses of these locals, so they have to live until the last paint.
    p.seams.window = &window;
    p.seams.dc = &canvas;
    p.seams.views = &views;
    // Done once before the loop, so that the timing covers paintView and not this call.
    views.resizeView(p);
    for (auto _ : state) {
        views.paintView(p);
        // Counts the pixels as used, so the compiler cannot drop the work; constBits, unlike bits,
        // never makes a QImage copy its data.
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}

void BM_PaintFlat(benchmark::State& state) { paintBenchmark(state, Renderer::FlatNet, 0, 0); }
void BM_PaintFlatMonoOrient(benchmark::State& state) { paintBenchmark(state, Renderer::FlatNet, 1, 1); }
void BM_PaintIsometric(benchmark::State& state) { paintBenchmark(state, Renderer::Isometric, 0, 0); }
void BM_PaintIsometricMonoOrient(benchmark::State& state) { paintBenchmark(state, Renderer::Isometric, 1, 1); }

// The floor of every paint: filling the client area with the background.
void BM_FillBackground(benchmark::State& state) {
    QtCanvas canvas;
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    canvas.resize(width, height, 1.0);
    for (auto _ : state) {
        canvas.rectangle(0, 0, width, height, Pen::solid(0x808080), Brush::solid(0x808080));
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}

}  // namespace

// Each Args pair becomes range(0) and range(1): 400 x 300 is 120,000 pixels, 1920 x 1080 is
// 2,073,600, about 17 times as many.
BENCHMARK(BM_FillBackground)->Args({400, 300})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFlat)->Args({400, 300})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFlatMonoOrient)->Args({400, 300})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintIsometric)->Args({400, 300})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintIsometricMonoOrient)->Args({400, 300})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is built, so the variable must be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Qt has already taken its own options out of argv; what the benchmark library does not know
    // either ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
