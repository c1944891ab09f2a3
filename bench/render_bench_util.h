#pragma once
// What the frame-cost benchmarks share: the 1280x800 frame at 60 Hz, thread CPU time, the loop that steps the
// engine untimed and times the render alone, the median and 99th percentile counters, and the screenshot of a
// measured frame (ABC_BENCH_SCREENSHOTS=DIR) to check that the frame measured is the one meant.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/backends/sdl/offscreen_renderer.h"

namespace benchutil {

constexpr int WIDTH = 1280, HEIGHT = 800;
constexpr float DT = 1.0f / 60.0f;

inline double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Per-frame render times of one run, in milliseconds.
class FrameTimes {
public:
    FrameTimes() { frames_.reserve(4096); }
    void Add(double ms) { frames_.push_back(ms); }
    bool Empty() const { return frames_.empty(); }
    // The frame added last (0 when none): call before Report, which sorts.
    double Last() const { return frames_.empty() ? 0 : frames_.back(); }

    // PREFIXmedian_ms, PREFIXp99_ms and PREFIXmax_ms on `state`.
    void Report(benchmark::State& state, const std::string& prefix = "") {
        if (frames_.empty()) return;
        std::sort(frames_.begin(), frames_.end());
        state.counters[prefix + "median_ms"] = frames_[frames_.size() / 2];
        state.counters[prefix + "p99_ms"] = frames_[std::min(frames_.size() - 1, frames_.size() * 99 / 100)];
        state.counters[prefix + "max_ms"] = frames_.back();
    }

private:
    std::vector<double> frames_;
};

// Each iteration: `step` (not timed: input, engine steps, scene reloads), then `render` timed in thread CPU time.
inline void MeasureFrames(benchmark::State& state, FrameTimes& times, const std::function<void()>& step,
                          const std::function<void()>& render) {
    for (auto _ : state) {
        state.PauseTiming();
        step();
        state.ResumeTiming();
        const double start = ThreadMilliseconds();
        render();
        times.Add(ThreadMilliseconds() - start);
    }
}

inline void MeasureFrames(benchmark::State& state, const std::function<void()>& step,
                          const std::function<void()>& render) {
    FrameTimes times;
    MeasureFrames(state, times, step, render);
    times.Report(state);
}

// Saves the target's last frame as DIR/name when ABC_BENCH_SCREENSHOTS=DIR is set.
inline void SaveScreenshot(const backends::sdl::OffscreenRenderer& target, const std::string& name) {
    const char* folder = std::getenv("ABC_BENCH_SCREENSHOTS");
    if (!folder) return;
    std::string error;
    target.SavePng(std::string(folder) + "/" + name, error);
}

}  // namespace benchutil
