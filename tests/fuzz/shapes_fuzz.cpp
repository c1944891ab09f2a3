// The shape data under libFuzzer: the bytes are one catalogue file; its cells are made and every shape and
// compound it accepts is built as the game builds a copied cell, then destroyed. Reports go to a sink that
// drops them. Anything the loader lets through must build without a crash, a leak or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/ref.h"
#include "platform/engine/trace.h"
#include "tracing/shape_builder.h"
#include "tracing/shape_record.h"

namespace {

// Larger inputs only repeat what smaller ones reach, and would slow each run.
constexpr std::size_t MAX_INPUT_BYTES = 32 * 1024;
// Strokes built per input: a compound may name one large member many times.
constexpr std::size_t MAX_BUILT_STROKES = 512;

engine::Engine& FuzzEngine() {
    static engine::Engine* e = [] {
        engine::Trace::SetQuiet(true);
        engine::Trace::SetSink([](const nlohmann::json&) {});
        return new engine::Engine();  // lives for the process: libFuzzer never returns from its loop
    }();
    return *e;
}

std::size_t StrokesToBuild(const ABC::Tracing::ShapeRecord& record, const ABC::Tracing::ShapeCatalogues& content) {
    if (!record.IsCompound()) return record.strokes.size();
    std::size_t strokes = 0;
    for (const std::string& name : record.members)
        if (const ABC::Tracing::ShapeRecord* member = content.Find(name)) strokes += member->strokes.size();
    return strokes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ABC::Tracing;
    if (size > MAX_INPUT_BYTES) return 0;
    engine::Engine& e = FuzzEngine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto content = std::make_shared<ShapeCatalogues>();
    content->lower = ParseCatalogue("fuzz.json", text);
    engine::DestroyImmediate(ShapeBuilder::BuildCatalogue(content->lower, content));
    std::vector<engine::Ref<engine::GameObject>> roots;
    std::size_t built = 0;
    for (const auto* list : {&content->lower.shapes, &content->lower.parts})
        for (const ShapeRecord& record : *list) {
            built += StrokesToBuild(record, *content);
            if (built > MAX_BUILT_STROKES) break;
            roots.push_back(ShapeBuilder::Build(record, *content, nullptr, 0.5f));
        }
    e.Step(1.0f / 60.0f);  // the built shapes' first frame: starts, badges, stroke ends
    for (const auto& root : roots)
        if (engine::GameObject* o = root.Get()) engine::DestroyImmediate(o);
    return 0;
}
