// Cost of the jumbling model: a turn with its blocking test, the stopping angles of an
// axis, and the position key, in a jumbled position; and a frame of the jumbled cube at
// 1920x1080 drawn into an off-screen framebuffer (under xvfb-run).
#include <benchmark/benchmark.h>

#ifdef GYREL_BENCH_JUMBLE_FRAME
#include <GL/gl.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include "frontend/qt_jumble_window.h"
#endif

#include <random>

#include "jumble/jumble.h"

namespace {

// A position after `turns` random legal turns, partial ones among them.
jumble::Position jumbled(int turns) {
    std::mt19937 random(5);
    jumble::Position position = jumble::solvedPosition();
    for (int made = 0; made < turns;) {
        const int axis = static_cast<int>(random() % jumble::kAxes);
        const auto stops = jumble::stoppingAngles(position, axis);
        if (stops.empty()) continue;
        jumble::applyTurn(position, {axis, stops[random() % stops.size()].angle});
        ++made;
    }
    return position;
}

// A turnable axis of the position and one of its stopping angles.
jumble::Turn someTurn(const jumble::Position& position) {
    for (int axis = 0; axis < jumble::kAxes; ++axis) {
        const auto stops = jumble::stoppingAngles(position, axis);
        if (!stops.empty()) return {axis, stops.front().angle};
    }
    return {};
}

}  // namespace

// The turn and its undo: each tests every piece against the cut plane, then rotates the cap.
static void BM_JumbleTurnWithBlockingTest(benchmark::State& state) {
    jumble::Position position = jumbled(60);
    const jumble::Turn turn = someTurn(position);
    for (auto _ : state) {
        benchmark::DoNotOptimize(jumble::applyTurn(position, turn));
        benchmark::DoNotOptimize(jumble::applyTurn(position, jumble::inverseOf(turn)));
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_JumbleTurnWithBlockingTest);

static void BM_JumbleBlockingTest(benchmark::State& state) {
    const jumble::Position position = jumbled(60);
    int axis = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(jumble::isTurnable(position, axis));
        axis = (axis + 1) % jumble::kAxes;
    }
}
BENCHMARK(BM_JumbleBlockingTest);

static void BM_JumbleStoppingAngles(benchmark::State& state) {
    const jumble::Position position = jumbled(60);
    const int axis = someTurn(position).axis;
    for (auto _ : state) benchmark::DoNotOptimize(jumble::stoppingAngles(position, axis));
}
BENCHMARK(BM_JumbleStoppingAngles);

static void BM_JumblePositionKey(benchmark::State& state) {
    const jumble::Position position = jumbled(60);
    for (auto _ : state) benchmark::DoNotOptimize(jumble::positionKey(position));
}
BENCHMARK(BM_JumblePositionKey);

#ifdef GYREL_BENCH_JUMBLE_FRAME
// One frame of a jumbled cube with a cap turning, finished on the GPU (glFinish).
static void BM_JumbleFrame(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench_jumble";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface)) {
        state.SkipWithError("no GL context");
        return;
    }
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    QOpenGLFramebufferObject target(width, height, QOpenGLFramebufferObject::Depth);
    target.bind();
    const jumble::Position position = jumbled(60);
    JumbleScene scene;
    scene.position = &position;
    scene.turningAxis = someTurn(position).axis;
    scene.turningAngle = 0.4;
    scene.faceColours = {rgb(255, 0, 0), rgb(255, 255, 0), rgb(0, 0, 255), rgb(255, 165, 0), rgb(255, 255, 255), rgb(0, 160, 0)};
    for (auto _ : state) {
        drawJumbleScene(scene, width, height);
        glFinish();
    }
    target.release();
    context.doneCurrent();
}
BENCHMARK(BM_JumbleFrame)->Args({400, 300})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
#endif
