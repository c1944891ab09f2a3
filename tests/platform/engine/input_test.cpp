// Engine input through the frame loop: what a component sees of events reported between frames.
#include "platform/engine/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace {

using engine::Engine;
using engine::Input;
using engine::Key;
using engine::Vector2;

// What one frame showed: down/up this frame, held, x of the pointer, a key.
struct Seen {
    // Rows in the case table fill these fields by position, so a reorder would silently change the
    // meaning of every row; the three pointer flags come first, in the order down, up, held.
    bool down, up, held;
    float x;
    bool left;
    bool operator==(const Seen&) const = default;
};

// gtest finds this operator when it prints a Seen, so a failed comparison shows readable frames
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{down " << s.down << ", up " << s.up << ", held " << s.held << ", x " << s.x << ", left " << s.left
               << "}";
}

// Samples the input from inside OnFrame, the moment at which a component reads it. A step that
// runs no frame adds no entry, so the length of frames also tells how many frames ran.
class Recorder : public engine::Component {
public:
    std::vector<Seen> frames;

protected:
    void OnFrame(float) override {
        const Input& in = Engine::Current().input();
        frames.push_back({in.GetPointerDown(), in.GetPointerUp(), in.GetPointer(), in.PointerPosition().x,
                          in.GetKeyDown(Key::Left)});
    }
};

// Between frames: reports, pauses and resumes; each step ends with one engine step (no frame while paused).
using Between = std::function<void(Engine&)>;

struct InputCase {
    const char* name;
    // Each step is followed by one engine step, so expected is shorter than steps by the number of
    // steps that end while the engine is paused.
    std::vector<Between> steps;
    std::vector<Seen> expected;  // the frames that ran, in order
};

// Only x is recorded in Seen, so y stays 0 and each report gets its own x where a case must tell
// reports apart.
void Down(Engine& e, float x) { e.input().ReportPointerDown({x, 0}); }
void Up(Engine& e, float x) { e.input().ReportPointerUp({x, 0}); }

// Each row lists reports and the frames they must turn into. In the second row the release at 20
// and the press at 30 arrive together: frame two shows up at x 20, and the press is held over to
// frame three at x 30. In the row with the held press, the release at 50 arrives while paused and
// is dropped, so the first frame back shows up at the old x, 10.
TEST(EngineInput, EventsBetweenFramesAsTheFrameSeesThem) {
    const InputCase cases[] = {
        {"a press and its release before one frame are both seen in it",
         {[](Engine& e) { Down(e, 10); Up(e, 10); }, [](Engine&) {}},
         {{true, true, false, 10, false}, {false, false, false, 10, false}}},
        {"a press after a release in one frame waits for the next, so a frame never shows release-then-press",
         {[](Engine& e) { Down(e, 10); }, [](Engine& e) { Up(e, 20); Down(e, 30); }, [](Engine&) {}},
         {{true, false, true, 10, false}, {false, true, false, 20, false}, {true, false, true, 30, false}}},
        {"tap, tap before one frame: one tap a frame",
         {[](Engine& e) { Down(e, 1); Up(e, 2); Down(e, 3); Up(e, 4); }, [](Engine&) {}},
         {{true, true, false, 2, false}, {true, true, false, 4, false}}},
        {"input reported in the background is dropped",
         {[](Engine& e) { e.SetPaused(true); e.input().ReportKey(Key::Left); Down(e, 10); e.input().ReportBackKey(); },
          [](Engine& e) { e.SetPaused(false); }},
         {{false, false, false, 0, false}}},
        {"input waiting for a frame when the app leaves is dropped",
         {[](Engine& e) { e.input().ReportKey(Key::Left); Down(e, 10); e.SetPaused(true); },
          [](Engine& e) { e.SetPaused(false); }},
         {{false, false, false, 0, false}}},
        {"a press held when the app leaves ends in the first frame back",
         {[](Engine& e) { Down(e, 10); }, [](Engine& e) { e.SetPaused(true); Up(e, 50); },
          [](Engine& e) { e.SetPaused(false); }, [](Engine&) {}},
         {{true, false, true, 10, false}, {false, true, false, 10, false}, {false, false, false, 10, false}}},
        {"after the app is back input arrives again",
         {[](Engine& e) { e.SetPaused(true); }, [](Engine& e) { e.SetPaused(false); e.input().ReportKey(Key::Left); }},
         {{false, false, false, 0, true}}},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine per row keeps held buttons, queued reports and the paused state from
        // leaking into the next row.
        Engine e;
        auto* recorder = e.CreateObject("recorder")->AddComponent<Recorder>();
        e.Step(1.0f / 60);  // starts the recorder
        // The warm-up step also runs a frame, which would otherwise be the first entry and shift
        // every expected row by one.
        recorder->frames.clear();
        for (const Between& step : c.steps) {
            step(e);
            e.Step(1.0f / 60);
        }
        EXPECT_EQ(recorder->frames, c.expected);
    }
}

// A service's input stage runs before any OnFrame: a back key it consumes is seen by no component, and only in
// the frame it came in.
class BackTaker final : public engine::EngineService {
public:
    explicit BackTaker(Engine& e) : engine_(e) {}
    bool take = true;
    std::vector<bool> taken;
    void OnStage(engine::FrameStage stage, float) override {
        // One entry is added per Input stage while take is set, telling whether there was a back
        // key to consume.
        if (stage == engine::FrameStage::Input && take) taken.push_back(engine_.input().ConsumeBackKey());
    }

private:
    // Held by reference, so the engine must outlive the service.
    Engine& engine_;
};

class BackRecorder : public engine::Component {
public:
    std::vector<bool> seen;

protected:
    void OnFrame(float) override { seen.push_back(Engine::Current().input().GetBackKeyDown()); }
};

TEST(EngineInput, ConsumedBackKeyIsNotSeenByComponents) {
    Engine e;
    auto* recorder = e.CreateObject("recorder")->AddComponent<BackRecorder>();
    // Asked for before the first step, so the service already takes part in that step's Input
    // stage and taken gets an entry for it.
    BackTaker& taker = e.Service<BackTaker>();
    e.Step(1.0f / 60);
    e.input().ReportBackKey();
    e.Step(1.0f / 60);
    e.Step(1.0f / 60);
    taker.take = false;
    e.input().ReportBackKey();
    e.Step(1.0f / 60);
    // Three steps ran with take set: no key, the reported key, then no key again, because a key
    // lasts one frame. The fourth step adds nothing here, and its unconsumed key reaches the
    // recorder as the last true below.
    EXPECT_EQ(taker.taken, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(recorder->seen, (std::vector<bool>{false, false, false, true}));
}

}  // namespace
