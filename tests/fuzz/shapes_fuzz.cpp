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
#include "tracing/stroke_geometry.h"

namespace {

// Larger inputs only repeat what smaller ones reach, and would slow each run.
constexpr std::size_t MAX_INPUT_BYTES = 32 * 1024;
// Strokes and colliders built per input, enough for the largest shape the loader accepts: a compound may name
// one large member many times, and each run should stay within a few milliseconds.
constexpr std::size_t MAX_BUILT_PIECES = ABC::Tracing::MAX_SHAPE_STROKES + ABC::Tracing::MAX_SHAPE_COLLIDERS;

engine::Engine& FuzzEngine() {
    static engine::Engine* e = [] {
        engine::Trace::SetQuiet(true);
        engine::Trace::SetSink([](const nlohmann::json&) {});
        return new engine::Engine();  // lives for the process: libFuzzer never returns from its loop
    }();
    return *e;
}

std::size_t Pieces(const ABC::Tracing::ShapeRecord& record) {
    std::size_t pieces = record.strokes.size();
    for (const ABC::Tracing::StrokeRecord& stroke : record.strokes)
        pieces += static_cast<std::size_t>(ABC::Tracing::ColliderCount(stroke));
    return pieces;
}

std::size_t PiecesToBuild(const ABC::Tracing::ShapeRecord& record, const ABC::Tracing::ShapeCatalogues& content) {
    if (!record.IsCompound()) return Pieces(record);
    std::size_t pieces = 0;
    for (const std::string& name : record.members)
        if (const ABC::Tracing::ShapeRecord* member = content.Find(name)) pieces += Pieces(*member);
    return pieces;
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
            built += PiecesToBuild(record, *content);
            if (built > MAX_BUILT_PIECES) break;
            roots.push_back(ShapeBuilder::Build(record, *content, nullptr, 0.5f));
        }
    e.Step(1.0f / 60.0f);  // the built shapes' first frame: starts, badges, stroke ends
    for (const auto& root : roots)
        if (engine::GameObject* o = root.Get()) engine::DestroyImmediate(o);
    return 0;
}
