// Frame cost of the tracing session: the scene "Game" on the upper-case table, all 26 letters traced back to
// back as the runner's `trace` does (press, follow each stroke, release), each followed by the finale, the popup
// and the reload into the next letter's scene, on engine time at 60 frames a second, logic only (no rendering).
// Each frame is timed in thread CPU time. Counters, in microseconds: the median and the 99th percentile of the
// frames that load no scene, and apart the median and the largest of the frames in which the scene reloads.
// The trace is on, each line serialised as the runner writes it, so its cost is counted.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/trace.h"
#include "scenes/app_scenes.h"
#include "scenes/game_scene.h"
#include "shell/app_constants.h"
#include "tracing/scripted_tracer.h"

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr int LETTERS = 26;
constexpr double STROKE_SECONDS = 0.3;
constexpr double MOVE_ON_LIMIT = 15;  // seconds of engine time a letter may take from its last stroke to the next

double ThreadMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// Steps the engine a frame at a time, timing each step and sorting it by whether a scene loaded in it.
class TimedDriver final : public engine::FrameDriver {
public:
    explicit TimedDriver(engine::Engine& e) : e_(e) {
        e_.Scenes().sceneLoaded.Add(engine::Delegate<const std::string&>::Lambda(this, [this](const std::string&) {
            loaded_ = true;
            ++loads;
        }));
    }
    bool StepFrame() override {
        loaded_ = false;
        const double start = ThreadMicroseconds();
        e_.Step(DT);
        const double spent = ThreadMicroseconds() - start;
        (loaded_ ? reloadFrames : frames).push_back(spent);
        return true;
    }
    float FrameDelta() const override { return DT; }

    std::vector<double> frames, reloadFrames;
    int loads = 0;

private:
    engine::Engine& e_;
    bool loaded_ = false;
};

void BM_GameSessionUpperCase(benchmark::State& state) {
    engine::Trace::SetQuiet(true);
    size_t traced = 0;
    engine::Trace::SetSink([&traced](const nlohmann::json& line) { traced += line.dump().size(); });
    engine::Device::SetScreenSize(1280, 800);
    std::vector<double> frames, reloads;
    for (auto _ : state) {
        engine::PreferenceStore::Current().DeleteAll();
        AppConstants::IS_FIRST_TIME = true;
        engine::Engine e;
        scenes::RegisterAppScenes(e.Scenes());
        std::string why;
        if (!scenes::ChooseShapeForGame("UShapesManager:1", why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        e.Scenes().LoadNow(SceneNames::GAME);
        TimedDriver driver(e);
        for (int letter = 1; letter <= LETTERS; ++letter) {
            driver.StepFrame();  // the new scene's first frame
            std::string error;
            if (!ABC::Tracing::TraceShapeInPlay(STROKE_SECONDS, driver, error)) {
                state.SkipWithError(("letter " + std::to_string(letter) + ": " + error).c_str());
                return;
            }
            const int loads = driver.loads;
            const double until = e.Time() + MOVE_ON_LIMIT;
            while (driver.loads == loads && e.Time() < until) driver.StepFrame();
            if (driver.loads == loads) {
                state.SkipWithError(("letter " + std::to_string(letter) + " never moved on").c_str());
                return;
            }
        }
        frames.insert(frames.end(), driver.frames.begin(), driver.frames.end());
        reloads.insert(reloads.end(), driver.reloadFrames.begin(), driver.reloadFrames.end());
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["frame_median_us"] = Percentile(frames, 0.5);
    state.counters["frame_p99_us"] = Percentile(frames, 0.99);
    state.counters["reloads"] = static_cast<double>(reloads.size());
    state.counters["reload_median_us"] = Percentile(reloads, 0.5);
    state.counters["reload_max_us"] = Percentile(reloads, 1.0);
    state.counters["trace_bytes"] = static_cast<double>(traced);
    engine::Device::Reset();
    engine::Trace::SetSink(nullptr);
    engine::Trace::SetQuiet(false);
}

BENCHMARK(BM_GameSessionUpperCase)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
