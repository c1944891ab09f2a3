// Paint work of the canvas kit on a 1280x800 canvas: one 60 Hz frame of a 40 px brush dragged at 2,000 px/s
// (target median <= 2 ms), and a paint-bucket fill of the largest region (target median <= 10 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/paint/canvas_layers.h"

namespace {

constexpr int W = 1280, H = 800;
constexpr float PER_FRAME = 2000.0f / 60.0f;

// A letter-sized ring in the middle with anti-aliased 6 px lines: the region outside it is the largest.
std::vector<std::uint8_t> RingOutline() {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(W) * H * 4, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float d = std::hypot(x + 0.5f - W / 2.0f, y + 0.5f - H / 2.0f);
            const float a = std::fmin(std::fmax(3.5f - std::fabs(d - 300.0f), 0.0f), 1.0f);
            px[(static_cast<std::size_t>(y) * W + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    return px;
}

void BM_PaintStrokeFrame(benchmark::State& state) {
    paint::CanvasLayers canvas(W, H);
    const paint::Brush brush = paint::RoundBrush(40, {200, 30, 40, 230});
    // A wavy path back and forth across the canvas, 33 px a frame; a new stroke at each edge.
    float x = 40, dir = 1, t = 0;
    canvas.BeginStroke(brush, {x, 400});
    for (auto _ : state) {
        x += dir * PER_FRAME;
        t += 1.0f / 60.0f;
        canvas.StrokeTo({x, 400 + 250 * std::sin(t * 1.7f)});
        if (x > W - 40 || x < 40) {
            state.PauseTiming();
            dir = -dir;
            canvas.EndStroke();
            canvas.BeginStroke(brush, {x, 400 + 250 * std::sin(t * 1.7f)});
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(canvas.paintLayer().Row(0));
    }
    canvas.EndStroke();
}
BENCHMARK(BM_PaintStrokeFrame)->Unit(benchmark::kMicrosecond);

void BM_PaintFloodFillLargestRegion(benchmark::State& state) {
    paint::CanvasLayers canvas(W, H);
    canvas.SetOutline(RingOutline(), W, H);
    int filled = 0;
    for (auto _ : state) {
        filled = canvas.Fill({5, 5}, {20, 120, 220, 255});
        benchmark::DoNotOptimize(filled);
    }
    state.counters["pixels"] = static_cast<double>(filled);
}
BENCHMARK(BM_PaintFloodFillLargestRegion)->Unit(benchmark::kMillisecond);

}  // namespace
