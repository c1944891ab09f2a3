// Loading shapes: reading a catalogue and making its cells, and building one shape's object tree. Each is
// measured over a range of stroke counts and fitted to O(N), so a cost that grows faster shows in the fit.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/trace.h"
#include "tracing/shape_builder.h"
#include "tracing/shape_record.h"

using namespace ABC::Tracing;

namespace {

// A shape of `strokes` strokes, all starting near one spot (the most work for the badges, which part where
// strokes start together), arcs and lines in turn.
std::string ShapeText(const std::string& name, size_t strokes) {
    std::string text = R"({"name": ")" + name + R"(", "width": 1, "strokes": [)";
    for (size_t i = 0; i < strokes; ++i) {
        const std::string x = std::to_string(0.2 + 0.001 * static_cast<double>(i % 50));
        if (i) text += ", ";
        text += i % 2 ? R"({"kind": "radial", "center": [)" + x + R"(, 0.5], "radius": 0.3, "start": 90, "sweep": 270})"
                      : R"({"kind": "linear", "from": [)" + x + R"(, 1], "to": [)" + x + ", 0]}";
    }
    return text + "]}";
}

// A catalogue of `strokes` strokes in shapes of the largest size a shape may have, and a word per shape made
// of it and the shape before.
std::string CatalogueText(size_t strokes) {
    const size_t shapes = strokes / MAX_SHAPE_STROKES;
    std::string text = R"({"catalogue": "LShapesManager", "shapes": [)";
    for (size_t i = 0; i < shapes; ++i)
        text += (i ? ", " : "") + ShapeText(std::to_string(i) + "-bench", MAX_SHAPE_STROKES);
    for (size_t i = 1; i < shapes; ++i)
        text += R"(, {"name": ")" + std::to_string(i) + R"(-word", "members": [")" + std::to_string(i - 1) +
                R"(-bench", ")" + std::to_string(i) + R"(-bench"]})";
    return text + "]}";
}

// Reports would go to stderr; the bench measures the work, not the terminal.
struct QuietTrace {
    QuietTrace() { engine::Trace::SetQuiet(true); }
    ~QuietTrace() { engine::Trace::SetQuiet(false); }
};

// Times `make` (which answers a root object) and destroys what it made, once per iteration; the strokes of the
// range are the items, for the O(N) fit.
template <class Make>
void MeasureStrokes(benchmark::State& state, Make make) {
    for (auto _ : state) {
        engine::GameObject* made = make();
        benchmark::DoNotOptimize(made);
        engine::DestroyImmediate(made);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadCatalogue(benchmark::State& state) {
    QuietTrace quiet;
    const size_t strokes = static_cast<size_t>(state.range(0));
    const std::string text = CatalogueText(strokes);
    engine::Engine e;
    MeasureStrokes(state, [&] {
        auto content = std::make_shared<ShapeCatalogues>();
        content->lower = ParseCatalogue("lower.json", text);
        return ShapeBuilder::BuildCatalogue(content->lower, content);
    });
}
BENCHMARK(BM_LoadCatalogue)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_BuildShape(benchmark::State& state) {
    QuietTrace quiet;
    const size_t strokes = static_cast<size_t>(state.range(0));
    const std::string text =
        R"({"catalogue": "LShapesManager", "shapes": [)" + ShapeText("b-bench", strokes) + "]}";
    engine::Engine e;
    const auto content = std::make_shared<ShapeCatalogues>();
    content->lower = ParseCatalogue("lower.json", text);
    const ShapeRecord& record = content->lower.shapes.at(0);
    MeasureStrokes(state, [&] { return ShapeBuilder::Build(record, *content, nullptr, 0.5f); });
}
BENCHMARK(BM_BuildShape)
    ->RangeMultiplier(2)
    ->Range(4, MAX_SHAPE_STROKES)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
