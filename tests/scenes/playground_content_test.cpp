// Every shape of the four catalogues, built as the Playground builds it and traced through the runner's own
// `trace` code with the engine stepping frame by frame: each stroke completes, in order, and the shape ends
// complete. Traced backwards, no first stroke completes.
#include <gtest/gtest.h>

#include "playground_fixture.h"
#include "tracing/scripted_tracer.h"
#include "tracing/shapes_manager.h"

namespace scenestest {
namespace {

using ABC::Tracing::CompoundShape;
using ABC::Tracing::GameManager;
using ABC::Tracing::Shape;
using ABC::Tracing::ShapesManager;
using ABC::Tracing::Quillmere::Path;

constexpr float DT = 1.0f / 60.0f;
// At DT per frame this comes to about 12 frames for each stroke (0.2 × 60).
constexpr double SECONDS_PER_STROKE = 0.2;
const char* const CATALOGUES[] = {"UShapesManager", "LShapesManager", "NShapesManager", "WShapesManager"};

// Every stroke of what is in play, member after member.
std::vector<engine::Ref<Path>> StrokesInPlay(const GameManager& gm) {
    // A stroke's position in this list is its place in the tracing order over the whole compound,
    // not within its own member; the order check below relies on that. Without a compound, the
    // single shape in play supplies all the strokes.
    std::vector<engine::Ref<Path>> out;
    std::vector<Shape*> shapes;
    if (const CompoundShape* compound = GameManager::compoundShape.Get())
        for (const auto& s : compound->shapes) shapes.push_back(s.Get());
    else
        shapes.push_back(gm.shape.Get());
    for (Shape* s : shapes)
        for (const auto& p : s->paths) out.push_back(p);
    return out;
}

// Needs a scene in which this catalogue is loaded. When its object is not found the result is 0,
// which the caller reports as a failure, as the loop over its shapes would otherwise pass without
// tracing anything.
int Cells(const char* catalogue) {
    engine::GameObject* o = engine::Engine::Current().Find(catalogue);
    return o ? static_cast<int>(o->GetComponent<ShapesManager>()->shapes.size()) : 0;
}

class PlaygroundContentTest : public ::testing::Test {
protected:
    // Declared before the driver, which refers to its engine: members are built in this order and
    // destroyed in reverse, so the engine outlives the driver.
    PlaygroundScene scene;
    EngineDriver driver{scene.e, DT};
};

TEST_F(PlaygroundContentTest, EveryShapeTracesToCompletionStrokeByStrokeInOrder) {
    int shapes = 0;
    for (const char* catalogue : CATALOGUES) {
        // Loading item 1 brings the catalogue into the scene so that its shapes can be counted;
        // the loop then loads it again as the first one to trace.
        scene.Load(std::string(catalogue) + ":1");
        const int cells = Cells(catalogue);
        EXPECT_GT(cells, 0) << catalogue;
        for (int id = 1; id <= cells; ++id) {
            scenes::Playground* pg = scene.Load(std::string(catalogue) + ":" + std::to_string(id));
            ASSERT_NE(pg, nullptr);
            ASSERT_NE(pg->shape.Get(), nullptr) << catalogue << ":" << id;
            const std::string name = GameManager::compoundShape ? GameManager::compoundShape->gameObject()->name
                                                                 : pg->shape->gameObject()->name;
            SCOPED_TRACE(name);
            const auto strokes = StrokesInPlay(*pg);
            std::vector<size_t> order;
            // Runs after each frame and notes every stroke the first time it is seen completed.
            // Its index must equal the number already noted: if stroke 2 finished while only
            // stroke 0 was noted, 2 would be compared with 1 and fail.
            driver.afterFrame = [&] {
                for (size_t k = 0; k < strokes.size(); ++k)
                    if (strokes[k] && strokes[k]->completed && std::find(order.begin(), order.end(), k) == order.end()) {
                        EXPECT_EQ(k, order.size()) << strokes[k]->gameObject()->name << " completed out of turn";
                        order.push_back(k);
                    }
            };
            // The trace keeps growing from shape to shape, so without this count the line of an
            // earlier shape could be taken for the new one.
            const size_t linesBefore = scene.Lines("shape").size();
            std::string error;
            EXPECT_TRUE(ABC::Tracing::TraceShapeInPlay(SECONDS_PER_STROKE, driver, error)) << error;
            // The callback holds references to this pass's strokes and order, so it must be gone
            // before they go out of scope and the next shape loads.
            driver.afterFrame = nullptr;
            EXPECT_EQ(order.size(), strokes.size());
            EXPECT_TRUE(pg->shape->completed);
            if (const CompoundShape* compound = GameManager::compoundShape.Get()) {
                EXPECT_TRUE(compound->IsCompleted());
            }
            const auto lines = scene.Lines("shape");
            ASSERT_GT(lines.size(), linesBefore);
            EXPECT_EQ(lines.back()["name"], name) << "the shape's (or compound's) own line comes last";
            ++shapes;
        }
    }
    // 98 shapes, in the order of CATALOGUES. The fixed numbers catch a shape that has dropped out
    // of a catalogue, which a loop driven by the catalogue's own size cannot notice.
    EXPECT_EQ(shapes, 26 + 26 + 20 + 26);
    for (const auto& e : scene.Lines("error")) ADD_FAILURE() << e["message"];
}

TEST_F(PlaygroundContentTest, NoFirstStrokeCompletesWhenTracedFromItsEndBack) {
    for (const char* catalogue : CATALOGUES) {
        scene.Load(std::string(catalogue) + ":1");
        const int cells = Cells(catalogue);
        for (int id = 1; id <= cells; ++id) {
            scenes::Playground* pg = scene.Load(std::string(catalogue) + ":" + std::to_string(id));
            ASSERT_NE(pg, nullptr);
            Path* first = pg->shape->paths.front().Get();
            SCOPED_TRACE(pg->shape->gameObject()->name);
            // Strokes filled by Point are left out, so the claim about direction covers the other
            // fill methods only.
            if (first->fillMethod == ABC::Tracing::FillMethod::Point) continue;
            std::string error;
            // The true asks for the trace from end to start. It must itself succeed, so that an
            // uncompleted stroke below means the direction was refused and not that the trace
            // never ran.
            EXPECT_TRUE(ABC::Tracing::TraceStroke(*first, SECONDS_PER_STROKE, true, driver, error)) << error;
            EXPECT_FALSE(first->completed);
        }
    }
}

}  // namespace
}  // namespace scenestest
