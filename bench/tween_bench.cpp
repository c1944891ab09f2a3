// Per-frame cost of stepping 10,000 running tweens: our TweenManager against tweeny doing the same
// interpolation (same ease, duration and step, restarting at the end like our endless loops).
// Read "per_tween": the time one tween's step costs inside the frame.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>  // Debian installs it under tweeny/

#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/tweens.h"

namespace {
constexpr int COUNT = 10000;
constexpr float DT = 1.0f / 60.0f;
constexpr float DURATION = 2.0f;

void Report(benchmark::State& state) {
    state.counters["per_tween"] =
        benchmark::Counter(COUNT, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

float EndFor(int i) { return static_cast<float>(i % 97) + 1; }

template <class T>
T Make(float f) {
    if constexpr (std::is_same_v<T, float>) return f;
    else return engine::Vector3{f, -f, 2 * f};
}

template <class T>
void Ours(benchmark::State& state) {
    engine::Engine e;
    tween::TweenManager& manager = tween::TweenManager::Current();
    std::vector<T> values(COUNT);
    for (int i = 0; i < COUNT; ++i) {
        T* slot = &values[i];
        tween::To([slot] { return *slot; }, [slot](T v) { *slot = v; }, Make<T>(EndFor(i)), DURATION)
            .SetEase(tween::Ease::OutQuad)
            .SetLoops(tween::INFINITE_LOOPS);
    }
    for (auto _ : state) {
        manager.Step(DT);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    Report(state);
}

template <class T>
void Tweeny(benchmark::State& state) {
    std::vector<tweeny::tween<T>> tweens;
    tweens.reserve(COUNT);
    for (int i = 0; i < COUNT; ++i)
        tweens.push_back(tweeny::from(Make<T>(0))
                             .to(Make<T>(EndFor(i)))
                             .during(static_cast<uint32_t>(DURATION * 1000))
                             .via(tweeny::easing::quadraticOut));
    std::vector<T> values(COUNT);
    const float progressPerStep = DT / DURATION;
    for (auto _ : state) {
        for (int i = 0; i < COUNT; ++i) {
            auto& tw = tweens[static_cast<size_t>(i)];
            values[static_cast<size_t>(i)] = tw.step(progressPerStep);
            if (tw.progress() >= 1.0f) tw.seek(0.0f, true);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    Report(state);
}

// Our transform tweens on real objects (weak-ref look-up plus transform write), for scale; tweeny has no
// equivalent.
void TweenLocalMoveOurs(benchmark::State& state) {
    engine::Engine e;
    tween::TweenManager& manager = tween::TweenManager::Current();
    for (int i = 0; i < COUNT; ++i) {
        engine::GameObject* o = e.CreateObject("o");
        tween::LocalMove(o, Make<engine::Vector3>(EndFor(i)), DURATION).SetLoops(tween::INFINITE_LOOPS);
    }
    for (auto _ : state) manager.Step(DT);
    Report(state);
}

void TweenFloatOurs(benchmark::State& state) { Ours<float>(state); }
void TweenFloatTweeny(benchmark::State& state) { Tweeny<float>(state); }
void TweenVector3Ours(benchmark::State& state) { Ours<engine::Vector3>(state); }
void TweenVector3Tweeny(benchmark::State& state) { Tweeny<engine::Vector3>(state); }
}  // namespace

BENCHMARK(TweenFloatOurs);
BENCHMARK(TweenFloatTweeny);
BENCHMARK(TweenVector3Ours);
BENCHMARK(TweenVector3Tweeny);
BENCHMARK(TweenLocalMoveOurs);
