// Engine-layer costs: idle and waking routines, and building/destroying an object tree.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"

using namespace engine;

namespace {
constexpr float DT = 1.0f / 60.0f;
class Host : public Component {};

Routine Sleeper(float seconds) {
    for (;;) co_await Seconds(seconds);
}

// 100,000 routines waiting on seconds; none wakes in the measured frames.
void BM_FrameWith100kIdleRoutines(benchmark::State& state) {
    Engine e;
    auto* host = e.CreateObject("host")->AddComponent<Host>();
    for (int i = 0; i < 100000; ++i) host->StartRoutine(Sleeper(1e6f + static_cast<float>(i)));
    e.Step(DT);
    for (auto _ : state) e.Step(DT);
    state.counters["routines"] = static_cast<double>(e.Routines().RunningCount());
}
BENCHMARK(BM_FrameWith100kIdleRoutines)->Unit(benchmark::kMicrosecond);

// 100,000 routines of which 1,000 wake in every frame (each waits exactly 100 frames).
void BM_FrameWith100kRoutines1000Waking(benchmark::State& state) {
    Engine e;
    auto* host = e.CreateObject("host")->AddComponent<Host>();
    // Stagger: routine i sleeps 100 frames, first due at frame (i % 100) + 1, so 1,000 wake each frame.
    for (int i = 0; i < 100000; ++i) {
        auto staggered = [](int offset) -> Routine {
            co_await Seconds(offset * DT);
            for (;;) co_await Seconds(100 * DT);
        };
        host->StartRoutine(staggered(i % 100));
    }
    for (int i = 0; i < 200; ++i) e.Step(DT);  // settle into the steady rhythm
    for (auto _ : state) e.Step(DT);
}
BENCHMARK(BM_FrameWith100kRoutines1000Waking)->Unit(benchmark::kMicrosecond);

class Spinner : public Component {
protected:
    void OnFrame(float dt) override { transform().SetLocalEulerAngles({0, 0, transform().LocalEulerAngles().z + dt}); }
};

// Build a 200-object tree (root, 19 groups of 9 leaves and 9 bare children) and destroy it.
void BM_Build200ObjectTreeAndDestroy(benchmark::State& state) {
    Engine e;
    for (auto _ : state) {
        GameObject* root = e.CreateObject("root");
        for (int g = 0; g < 19; ++g) {
            GameObject* group = e.CreateObject("group", root);
            group->AddComponent<Spinner>();
            for (int l = 0; l < 9; ++l) e.CreateObject("leaf", group)->AddComponent<Spinner>();
        }
        for (int x = 0; x < 9; ++x) e.CreateObject("extra", root);  // 1 + 19 * 10 + 9 = 200
        e.Destroy(root);
        e.Step(DT);
    }
}
BENCHMARK(BM_Build200ObjectTreeAndDestroy)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
