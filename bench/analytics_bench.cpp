// The main thread's cost of a frame in which 1,000 analytics events are sent (goal: under 1 ms median), with
// the real local sinks recording to an SQLite file while the frame runs. Only the frame is timed; the worker
// is drained between frames, untimed, so every frame starts with an idle worker and an empty queue.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"
#include "telemetry/analytics_script.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

class Sender final : public engine::Component {
public:
    int events = 0;

protected:
    void OnFrame(float) override {
        IAnalytics* analytics = AnalyticsScript::Instance();
        for (int i = 0; i < events; ++i) analytics->SendEvent("tap", "1", "");
    }
};

void FrameSending1000Events(benchmark::State& state, bool traced) {
    std::string folder = (std::filesystem::temp_directory_path() / "abc-analytics-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::Resources::SetPersistentDataPath(folder);
    size_t lines = 0;
    if (traced) engine::Trace::SetSink([&lines](const nlohmann::json&) { ++lines; });
    {
        engine::PreferenceStore store;
        store.Open(folder + "/prefs.db");
        engine::PreferenceStore::SetCurrent(&store);
        engine::Engine e;
        engine::GameObject* persistent = e.CreateObject("DontDestroy_Object");
        AnalyticsScript* analytics = AnalyticsScript::AttachTo(*persistent);
        auto* sender = persistent->AddComponent<Sender>();
        e.Step(DT);
        analytics->Drain();
        sender->events = 1000;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            e.Step(DT);
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            analytics->Drain();
        }
        state.counters["events/frame"] = sender->events;
        engine::PreferenceStore::SetCurrent(nullptr);
    }
    engine::Trace::SetSink(nullptr);
    engine::Resources::SetPersistentDataPath("");
    std::filesystem::remove_all(folder);
}

void BM_FrameSending1000AnalyticsEvents(benchmark::State& state) { FrameSending1000Events(state, false); }
void BM_FrameSending1000AnalyticsEventsTraced(benchmark::State& state) { FrameSending1000Events(state, true); }

BENCHMARK(BM_FrameSending1000AnalyticsEvents)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSending1000AnalyticsEventsTraced)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
