// A paging swipe on the real selection table ("TracingMain", upper case: 26 cells with their drawn strokes, in
// three pages). The pointer flicks page by page, back and forth: a press, eight moves of 60 px, the release,
// then 80 frames of fling and glide, so the cells move in nearly every frame (still_frames counts the others).
//   TableSwipeLogic           one engine Step a frame (input, UI events, scroll view and snap, tweens, hint),
//                             timed in thread CPU time; median and 99th percentile in microseconds
//   TableSwipeRenderSoftware  the same frames (stepping not timed) drawn by the software renderer offscreen at
//                             1280x800, timed in thread CPU time; median and 99th percentile in milliseconds
// ABC_BENCH_SCREENSHOTS=DIR saves a frame in the middle of a swipe.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/trace.h"
#include "scenes/app_scenes.h"
#include "scenes/tracing_main_scene.h"
#include "shell/app_constants.h"
#include "ui/snap_scroll_rect.h"

using namespace engine;

namespace {

constexpr int WIDTH = 1280, HEIGHT = 800;
constexpr float DT = 1.0f / 60.0f;
constexpr int MOVES = 8, GLIDE_FRAMES = 80, CYCLE = 1 + MOVES + 1 + GLIDE_FRAMES;
constexpr float STEP = 60;

double ThreadMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

struct Table {
    Table() {
        Trace::SetQuiet(true);
        Device::Reset();
        Device::SetScreenSize(WIDTH, HEIGHT);
        AppConstants::selectedSubCategoryType = SubCategoryType::UPPERCASE;
        e = std::make_unique<Engine>();
        scenes::RegisterAppScenes(e->Scenes());
        e->Scenes().LoadNow(SceneNames::TRACING_MAIN);
        for (int i = 0; i < 60; ++i) e->Step(DT);
        GameObject* view = e->Find(scenes::TableNames::VIEW);
        snap = view ? view->GetComponent<SnapScrollRect>() : nullptr;
        content = e->Find(scenes::TableNames::CONTENT);
    }
    ~Table() { Trace::SetQuiet(false); }

    // Feeds frame `frame` of the swipe cycle; flicks towards the far end, turning round at either end.
    void Feed(long frame) {
        const long at = frame % CYCLE;
        if (at == 0) {
            if (snap->index == snap->screens - 1) forward = false;
            if (snap->index == 0) forward = true;
            pointer = {WIDTH / 2.0f, HEIGHT / 2.0f};
            e->input().ReportPointerDown(pointer, 1);
        } else if (at <= MOVES) {
            pointer.x += forward ? -STEP : STEP;
            e->input().ReportPointerMove(pointer);
        } else if (at == MOVES + 1) {
            e->input().ReportPointerUp(pointer, 0);
        }
    }
    float ContentX() const { return content->rect()->anchoredPosition.x; }

    std::unique_ptr<Engine> e;
    SnapScrollRect* snap = nullptr;
    GameObject* content = nullptr;
    Vector2 pointer;
    bool forward = true;
};

void Report(benchmark::State& state, std::vector<double>& frames, long still, double unit, const char* suffix) {
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    state.counters[std::string("median_") + suffix] = frames[frames.size() / 2] * unit;
    state.counters[std::string("p99_") + suffix] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)] * unit;
    state.counters["still_frames"] = static_cast<double>(still);
}

void BM_TableSwipeLogic(benchmark::State& state) {
    Table table;
    if (!table.snap || !table.content) {
        state.SkipWithError("no table in this build");
        return;
    }
    std::vector<double> frames;
    frames.reserve(1 << 16);
    long frame = 0, still = 0;
    for (auto _ : state) {
        const float before = table.ContentX();
        const double start = ThreadMicroseconds();
        table.Feed(frame++);
        table.e->Step(DT);
        frames.push_back(ThreadMicroseconds() - start);
        if (table.ContentX() == before) ++still;
    }
    Report(state, frames, still, 1, "us");
}
BENCHMARK(BM_TableSwipeLogic)->Unit(benchmark::kMicrosecond)->Iterations(20 * CYCLE);

void BM_TableSwipeRenderSoftware(benchmark::State& state) {
    Table table;
    if (!table.snap || !table.content) {
        state.SkipWithError("no table in this build");
        return;
    }
    backends::sdl::OffscreenRenderer target(WIDTH, HEIGHT);
    if (!target.Ok()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    target.Render(*table.e);  // warm the texture caches
    std::vector<double> frames;
    frames.reserve(4096);
    long frame = 0, still = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const float before = table.ContentX();
        table.Feed(frame++);
        table.e->Step(DT);
        if (table.ContentX() == before) ++still;
        state.ResumeTiming();
        const double start = ThreadMicroseconds();
        target.Render(*table.e);
        frames.push_back(ThreadMicroseconds() - start);
        if (frame == MOVES + 4)
            if (const char* folder = std::getenv("ABC_BENCH_SCREENSHOTS")) {
                std::string error;
                target.SavePng(std::string(folder) + "/table_swipe.png", error);
            }
    }
    Report(state, frames, still, 1e-3, "ms");
    state.counters["triangles"] = target.Scene().LastStats().triangles;
    state.SetLabel("software, offscreen, 1280x800");
}
BENCHMARK(BM_TableSwipeRenderSoftware)->Unit(benchmark::kMillisecond)->Iterations(4 * CYCLE);

}  // namespace
