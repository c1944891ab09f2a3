// Held keys through the frame loop, as the keyboard tracer reads them: what a component sees of key events
// reported between frames.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"

namespace {

using engine::Engine;
using engine::Key;

// One key in one frame: pressed this frame, released this frame, held at its end.
struct KeySeen {
    bool down = false, up = false, held = false;
    // GoogleTest compares the recorded and expected frames element by element, so this equality
    // and the one in Seen decide whether a case passes.
    bool operator==(const KeySeen&) const = default;
};
// What one frame showed of Space and Up.
struct Seen {
    KeySeen space, up;
    bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print readable frames: DOWN comes out as "D-H", HELD as "--H", UP as
// "-U-" and TAP as "DU-". It must stay in the same namespace as KeySeen for GoogleTest to find it.
std::ostream& operator<<(std::ostream& out, const KeySeen& k) {
    return out << (k.down ? "D" : "-") << (k.up ? "U" : "-") << (k.held ? "H" : "-");
}
std::ostream& operator<<(std::ostream& out, const Seen& s) { return out << "{space " << s.space << ", up " << s.up << "}"; }

class KeyRecorder : public engine::Component {
public:
    std::vector<Seen> frames;

protected:
    // Adds one entry each time the engine runs the component's frame, so the length of `frames`
    // also tells how many frames really ran. A step that runs no frame leaves no entry.
    void OnFrame(float) override {
        const engine::Input& in = Engine::Current().input();
        auto seen = [&](Key k) { return KeySeen{in.GetKeyDown(k), in.GetKeyUp(k), in.GetKey(k)}; };
        frames.push_back({seen(Key::Space), seen(Key::Up)});
    }
};

using Between = std::function<void(Engine&)>;

struct KeyCase {
    const char* name;
    // Input is reported before the engine step, so the frame that follows is the first that can
    // see it. An empty step lets a frame pass with no new events.
    std::vector<Between> steps;  // each is followed by one engine step
    // One entry per frame that ran, which can be fewer than the steps: the pause case has four
    // steps but expects three entries, as nothing is recorded while paused.
    std::vector<Seen> expected;
};

// The fields are down, up, held. Held is the state at the end of the frame, so UP and TAP have it
// false although the key was down earlier.
constexpr KeySeen NONE{}, DOWN{true, false, true}, HELD{false, false, true}, UP{false, true, false},
    TAP{true, true, false};

void Press(Engine& e, Key k) { e.input().ReportKeyDown(k); }
void Release(Engine& e, Key k) { e.input().ReportKeyUp(k); }

TEST(KeyboardInput, HeldKeysAsTheFrameSeesThem) {
    const KeyCase cases[] = {
        {"a key held: down in its first frame, held until its release, up in the frame of the release",
         {[](Engine& e) { Press(e, Key::Space); }, [](Engine&) {}, [](Engine& e) { Release(e, Key::Space); },
          [](Engine&) {}},
         {{DOWN, NONE}, {HELD, NONE}, {UP, NONE}, {NONE, NONE}}},
        {"a press of one frame (ReportKey) is down in it and never held",
         {[](Engine& e) { e.input().ReportKey(Key::Space); }, [](Engine&) {}},
         {{{true, false, false}, NONE}, {NONE, NONE}}},
        {"a press and a release before one frame are both seen in it",
         {[](Engine& e) { Press(e, Key::Space); Release(e, Key::Space); }}, {{TAP, NONE}}},
        {"a press after a release in one frame waits for the next frame",
         {[](Engine& e) { Press(e, Key::Space); }, [](Engine& e) { Release(e, Key::Space); Press(e, Key::Space); },
          [](Engine&) {}},
         {{DOWN, NONE}, {UP, NONE}, {DOWN, NONE}}},
        {"a second press while held (key repeat left in) is no new press",
         {[](Engine& e) { Press(e, Key::Space); }, [](Engine& e) { Press(e, Key::Space); }},
         {{DOWN, NONE}, {HELD, NONE}}},
        {"keys are held each on its own",
         {[](Engine& e) { Press(e, Key::Space); }, [](Engine& e) { Press(e, Key::Up); },
          [](Engine& e) { Release(e, Key::Space); }, [](Engine& e) { Release(e, Key::Up); }},
         {{DOWN, NONE}, {HELD, DOWN}, {UP, HELD}, {NONE, UP}}},
        {"the release of a key that is not held is nothing",
         {[](Engine& e) { Release(e, Key::Up); }}, {{NONE, NONE}}},
        {"all keys up (the window lost the keyboard) releases every held key, and a press after it waits",
         {[](Engine& e) { Press(e, Key::Space); Press(e, Key::Up); },
          [](Engine& e) { e.input().ReportAllKeysUp(); Press(e, Key::Space); }, [](Engine&) {}},
         {{DOWN, DOWN}, {UP, UP}, {DOWN, NONE}}},
        {"a key held when the app leaves is released in the first frame back; keys meanwhile are dropped",
         {[](Engine& e) { Press(e, Key::Space); },
          [](Engine& e) { e.SetPaused(true); Release(e, Key::Space); Press(e, Key::Up); },
          [](Engine& e) { e.SetPaused(false); }, [](Engine&) {}},
         {{DOWN, NONE}, {UP, NONE}, {NONE, NONE}}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, since some cases end with a key still held and that must not
        // reach the next one.
        Engine e;
        auto* recorder = e.CreateObject("recorder")->AddComponent<KeyRecorder>();
        e.Step(1.0f / 60);  // starts the recorder
        // Drops what the starting step recorded, so that the first entry belongs to the case's
        // first step.
        recorder->frames.clear();
        for (const Between& step : c.steps) {
            step(e);
            e.Step(1.0f / 60);
        }
        // Comparing whole vectors also checks their length, so a missing or extra frame fails the
        // case too.
        EXPECT_EQ(recorder->frames, c.expected);
    }
}

// The arrows keep their one-frame press for whoever steps through shapes with them.
TEST(KeyboardInput, AnArrowHeldIsPressedOnceAndStaysHeld) {
    // No engine here: the test calls BeginFrame itself, and each call makes the events reported
    // since the last one visible.
    engine::Input input;
    input.ReportKeyDown(Key::Right);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Right));
    EXPECT_TRUE(input.GetKey(Key::Right));
    EXPECT_FALSE(input.GetKeyDown(Key::Left));
    // Nothing is reported in these frames, so the press must end after its first frame while the
    // held state carries on.
    for (int i = 0; i < 3; ++i) {
        input.BeginFrame();
        EXPECT_FALSE(input.GetKeyDown(Key::Right));
        EXPECT_TRUE(input.GetKey(Key::Right));
    }
    input.ReportKeyUp(Key::Right);
    // In the frame of the release the key is up and already no longer held, the same as UP above.
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::Right));
    EXPECT_FALSE(input.GetKey(Key::Right));
}

}  // namespace
