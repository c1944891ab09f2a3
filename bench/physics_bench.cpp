// Point queries against 1,000 colliders, the tracing game's per-frame hit test.
#include <benchmark/benchmark.h>

#include "platform/engine/collider2d.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/random.h"

using namespace engine;

namespace {
void BM_PointQuery1000Colliders(benchmark::State& state) {
    Engine e;
    Random::Seed(7);
    // A 40 x 25 grid of mixed shapes, overlapping their neighbours a little, as a word's strokes do.
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = e.CreateObject("c");
        o->transform().SetLocalPosition({static_cast<float>(i % 40) * 0.5f, static_cast<float>(i / 40) * 0.5f, 0});
        o->transform().SetLocalEulerAngles({0, 0, Random::Range(0.0f, 90.0f)});
        switch (i % 3) {
            case 0: o->AddComponent<CircleCollider2D>()->SetRadius(0.3f); break;
            case 1: o->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.2f}); break;
            default: o->AddComponent<CapsuleCollider2D>()->SetSize({0.2f, 0.7f}); break;
        }
    }
    e.Step(1.0f / 60.0f);
    int hits = 0;
    float x = 0;
    for (auto _ : state) {
        x += 0.37f;
        if (x > 20) x -= 20;
        Hit2D hit = Physics2D::OverlapPoint({x, x * 0.6f});
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PointQuery1000Colliders)->Unit(benchmark::kMicrosecond);
}  // namespace
