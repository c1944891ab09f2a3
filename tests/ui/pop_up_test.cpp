// The toast: texts shown one at a time, each after the previous "PopIn" clip ended, none queued twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/text.h"
#include "popup_fixture.h"
#include "ui/pop_up.h"

namespace uitest {
namespace {

// Checks the toast's message queue against an animator built in code, whose clip length and blend
// are set here so that gaps between texts can be computed. PopIn only adds to a static queue and
// works without a toast; a toast in the scene takes texts from it as frames run, each leaving a
// "toast" line in the trace. Being static, the queue would carry texts into the next test, so the
// fixture clears it before and after.
constexpr float CLIP = 1.0f;
constexpr float BLEND = 0.1f;  // the clip blends in, so the trigger shows as "PopIn" only after a while

// Without `withPopIn` the trigger still exists but no state or transition answers it, so no clip
// ever plays.
std::shared_ptr<const engine::AnimatorController> ToastMotion(bool withPopIn = true) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Hidden", 0);
    c->AddTrigger(PopUp::POP_IN);
    if (withPopIn) {
        c->AddState(PopUp::POP_IN, CLIP);
        c->AddTransition(engine::AnimatorTransition::ANY_STATE, PopUp::POP_IN)
            .When(engine::AnimatorConditionMode::If, PopUp::POP_IN)
            .duration = BLEND;
        // Exit time counts in clip lengths: 1 means that the state is left once the whole clip has
        // played.
        c->AddTransition(PopUp::POP_IN, "Hidden").ExitTime(1);
    }
    return c;
}

class PopUpTest : public PopupScene {
protected:
    PopUpTest() { PopUp::ClearMessages(); }
    ~PopUpTest() override { PopUp::ClearMessages(); }

    // The animator on the toast's own object, or on a body made after the toast (so it steps after it).
    PopUp* MakeToast(bool withPopIn = true, bool animatorBelow = false) {
        engine::GameObject* o = e.CreateObject("Toast", canvas);
        if (!animatorBelow) o->AddComponent<engine::Animator>(ToastMotion(withPopIn));
        PopUp* toast = o->AddComponent<PopUp>();
        engine::GameObject* label = e.CreateObject("Message", o);
        text = label->AddComponent<engine::Text>();
        if (animatorBelow) e.CreateObject("Body", o)->AddComponent<engine::Animator>(ToastMotion(withPopIn));
        return toast;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& l : trace.Of("toast")) out.push_back(l["message"]);
        return out;
    }

    engine::Text* text = nullptr;
};

TEST_F(PopUpTest, TheSameTextQueuedTwiceBeforeItShowsIsShownOnce) {
    PopUp::PopIn("Saved");
    PopUp::PopIn("Saved");
    PopUp::PopIn("Again");
    EXPECT_EQ(PopUp::Messages().size(), 2u);
    MakeToast();
    // Two texts need about 2 * (1.0 + 0.1) = 2.2 seconds, so three clip lengths are enough for
    // both.
    Run(3 * CLIP);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Saved", "Again"}));
    PopUp::PopIn("Saved");  // shown already, so it may come again
    Run(CLIP);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Saved", "Again", "Saved"}));
}

// The parameter is MakeToast's `animatorBelow`: the timing has to hold whether the animator steps
// before or after the toast.
class PopUpOrderTest : public PopUpTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PopUpOrderTest, TextsShowOneAtATimeEachAfterThePreviousClipEnded) {
    PopUp* toast = MakeToast(true, GetParam());
    EXPECT_EQ(PopUp::Instance(), toast);
    for (const char* m : {"One", "Two", "Three"}) PopUp::PopIn(m);
    std::vector<double> times;
    std::vector<std::string> texts;
    for (int i = 0; i < 3; ++i) {
        // Counting the lines first makes RunUntil stop on the very frame that shows the next text,
        // so the time and label read below belong to it. A timeout gives -1 and fails the check.
        const size_t before = trace.Of("toast").size();
        ASSERT_GT(RunUntil([&] { return trace.Of("toast").size() > before; }), 0) << i;
        times.push_back(e.Time());
        texts.push_back(text->text);
        EXPECT_EQ(sounds.size(), static_cast<size_t>(i + 1)) << "a plop with each text";
        EXPECT_EQ(sounds.back().name, "plopIn");
        EXPECT_NEAR(sounds.back().t, e.Time(), 1e-9);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_GE(times[1] - times[0], CLIP - DT);
    EXPECT_GE(times[2] - times[1], CLIP - DT);
    // At most 1.0 + 0.1 + 3/60 = 1.15 seconds: the clip, its blend and three frames of slack. The
    // lower bounds allow one frame less than the clip.
    EXPECT_LE(times[2] - times[1], CLIP + BLEND + 3 * DT);
    EXPECT_TRUE(PopUp::Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(AnimatorPlace, PopUpOrderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Below" : "OnTheToast"; });

TEST_F(PopUpTest, AToastWithoutAPopInClipStillEmptiesTheQueue) {
    MakeToast(false);
    for (const char* m : {"One", "Two"}) PopUp::PopIn(m);
    // About six frames, far less than a clip, so both texts can appear only if neither waits for a
    // clip to end.
    Run(0.1f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"One", "Two"}));
}

TEST_F(PopUpTest, TheLastToastMadeIsTheInstanceAndTheQueueWaitsForOne) {
    PopUp::PopIn("Waiting");
    Run(0.5f);
    EXPECT_TRUE(Shown().empty());
    MakeToast();
    PopUp* second = MakeToast();
    EXPECT_EQ(PopUp::Instance(), second);
    e.DestroyImmediate(second->gameObject());
    // The first toast is still in the scene, but the instance does not fall back to it.
    EXPECT_EQ(PopUp::Instance(), nullptr);
}

}  // namespace
}  // namespace uitest
