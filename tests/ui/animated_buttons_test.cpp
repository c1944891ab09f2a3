// The button family on a scene with the hold-to-confirm gate: plain and gated clicks, the settings button
// that needs the gate only to open the tray, rate us and quit through the menus' slots; and the two
// decorative behaviours: buttons popping in one after another, and an animation started after a random delay.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/image.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/random.h"
#include "popup_fixture.h"
#include "scenes/hold_gate_template.h"
#include "ui/animator_button.h"
#include "ui/button_animator_handler.h"
#include "ui/button_pop.h"
#include "ui/custom_button.h"
#include "ui/delay_animation.h"
#include "ui/menu_seams.h"
#include "ui/quit_animator_button.h"
#include "ui/rate_us_animator_button.h"
#include "ui/settings_animator_button.h"

namespace uitest {
namespace {

using scenes::HoldGateTemplate;

// Counts how often the button's action ran, which separates a tap that was only heard from one
// that got through the gate.
class CountingButton : public AnimatorButton {
public:
    int successes = 0;
    void OnExecutionSuccess() override { ++successes; }
};

// Fills the menu slots with lambdas that only count or flip a flag, so a test sees which menu
// action a button reached without any real menu.
class AnimatedButtonsTest : public PopupScene {
protected:
    AnimatedButtonsTest() {
        // The slots are static and outlive a test, so they start from empty here. The destructor
        // empties them again because the lambdas hold this fixture's address.
        MenuSeams::Reset();
        trayOpen = false;
        MenuSeams::IsTrayOpen = [this] { return trayOpen; };
        MenuSeams::TogglePanel = [this] {
            trayOpen = !trayOpen;
            ++toggles;
        };
        MenuSeams::OnStartRatingProcess = [this] { ++ratings; };
        MenuSeams::OnEscapePress = [this] { ++escapes; };
    }
    ~AnimatedButtonsTest() override { MenuSeams::Reset(); }

    // A 240 x 120 button named `name` at `centre` (screen pixels from the bottom-left) carrying T.
    template <class T>
    T* MakeButton(const std::string& name, engine::Vector2 centre = {200, 200}) {
        engine::GameObject* o = e.CreateObject(name, canvas);
        // Kept inactive while it is put together, so the button is enabled only once its rect and
        // image are in place.
        o->SetActive(false);
        engine::UiRect& r = o->AddRect();
        // With both anchors in the bottom-left corner, the position counts from that corner and
        // sizeDelta is the full size: a centre of {200, 200} covers x 80 to 320 and y 140 to 260.
        r.anchorMin = r.anchorMax = {0, 0};
        r.sizeDelta = {240, 120};
        r.anchoredPosition = centre;
        o->AddComponent<engine::Image>();
        T* b = o->AddComponent<T>();
        o->SetActive(true);
        return b;
    }
    void BuildGate() {
        scenes::BuildHoldGate(canvas);
        Run(0.1f);
    }
    // Without a gate in the scene Instance() is null, which counts as not up.
    bool GateUp() const { return ButtonAnimatorHandler::Instance() && ButtonAnimatorHandler::Instance()->IsGateOpen(); }
    // Waits for the gate to come up, then holds its button through the fill or taps its close control.
    void AnswerGate(bool hold) {
        Run(1.0f);
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(GateUp());
        if (!hold) {
            Tap(HoldGateTemplate::CLOSE_BUTTON);
            return;
        }
        const engine::Vector2 p = backends::ScreenPointOf(*e.Find(HoldGateTemplate::HOLD_BUTTON));
        e.input().ReportPointerDown(p);
        // Held 0.2 s longer than the gate asks for, so the fill is complete before the pointer is
        // released.
        Run(ButtonAnimatorHandler::HOLD_SECONDS + 0.2f);
        e.input().ReportPointerUp(p);
        Run(0.5f);
    }
    // Counts the click sound alone, so other sounds played along the way do not disturb the
    // number.
    int Clicks() const {
        int n = 0;
        for (const auto& s : SoundNames()) n += s == "buttonClick";
        return n;
    }

    // Both tray slots work on this flag, so the settings button reads back the state its own
    // toggle left behind.
    bool trayOpen = false;
    int toggles = 0, ratings = 0, escapes = 0;
};

TEST_F(AnimatedButtonsTest, APlainButtonPlaysTheClick) {
    MakeButton<CustomButton>("Plain");
    Run(0.1f);
    Tap("Plain");
    // Compares the whole list, so a second sound would fail the test as well as a missing one.
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"buttonClick"});
}

TEST_F(AnimatedButtonsTest, AGatedClickRunsItsActionOnlyAfterACompletedHold) {
    BuildGate();
    auto* b = MakeButton<CountingButton>("Gated");
    Run(0.1f);
    Tap("Gated");
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(b->successes, 0) << "nothing before the gate is passed";
    AnswerGate(false);
    EXPECT_EQ(b->successes, 0);
    // Gives the closed gate time to go away before the button under it is tapped again.
    Run(0.5f);
    Tap("Gated");
    AnswerGate(true);
    // One and not two: the click given up at the first gate is not kept and run along with the
    // second.
    EXPECT_EQ(b->successes, 1);
}

TEST_F(AnimatedButtonsTest, WithoutAGateAGatedClickIsReportedAndRunsNothing) {
    auto* b = MakeButton<CountingButton>("Gated");
    Run(0.1f);
    Tap("Gated");
    // Three times the wait after which AnswerGate expects a gate, so a late action would still be
    // noticed.
    Run(3.0f);
    EXPECT_EQ(b->successes, 0);
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("Gated"), std::string::npos);
}

TEST_F(AnimatedButtonsTest, SettingsNeedTheGateToOpenTheTrayButNotToCloseIt) {
    BuildGate();
    MakeButton<SettingsAnimatorButton>("SettingsButton");
    Run(0.1f);
    Tap("SettingsButton");
    EXPECT_EQ(toggles, 0);
    AnswerGate(true);
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(trayOpen);
    // Drops what the opening tap recorded, so the checks below speak only of the closing tap.
    sounds.clear();
    trace.lines.clear();
    Tap("SettingsButton");
    // Checked straight after the tap with no time run in between, so closing cannot have waited
    // for a gate.
    EXPECT_EQ(toggles, 2);
    EXPECT_FALSE(trayOpen);
    EXPECT_TRUE(sounds.empty()) << "no click sound";
    Run(1.0f);
    EXPECT_FALSE(GateUp());
    EXPECT_TRUE(trace.Of("popup").empty()) << "no gate shown";
}

TEST_F(AnimatedButtonsTest, RateUsStartsTheRatingFlowAfterTheGate) {
    BuildGate();
    MakeButton<RateUsAnimatorButton>("RateUsButton");
    Run(0.1f);
    Tap("RateUsButton");
    AnswerGate(false);
    EXPECT_EQ(ratings, 0);
    // Lets the gate that was just closed clear before the second attempt.
    Run(0.5f);
    Tap("RateUsButton");
    AnswerGate(true);
    EXPECT_EQ(ratings, 1);
}

TEST_F(AnimatedButtonsTest, QuitHandsABackPressToTheInputHandlerWithoutASoundOfItsOwn) {
    BuildGate();
    MakeButton<QuitAnimatorButton>("QuitButton");
    Run(0.1f);
    Tap("QuitButton");
    // The slot is called during the tap itself; the second that follows only shows that no gate
    // comes up afterwards.
    EXPECT_EQ(escapes, 1);
    EXPECT_TRUE(sounds.empty());
    Run(1.0f);
    EXPECT_FALSE(GateUp()) << "the input handler decides about the gate";
}

TEST_F(AnimatedButtonsTest, AMissingMenuSlotIsReportedAndNothingRuns) {
    BuildGate();
    // Empties the slots the fixture filled but leaves the gate standing, so the missing slots are
    // the only thing wrong.
    MenuSeams::Reset();
    MakeButton<QuitAnimatorButton>("QuitButton", {200, 200});
    // At x 600 this button covers 480 to 720, clear of the first one's 80 to 320, so each tap
    // meets one button.
    MakeButton<RateUsAnimatorButton>("RateUsButton", {600, 200});
    Run(0.1f);
    Tap("QuitButton");
    Tap("RateUsButton");
    // The gate still comes up for rate us although its slot is empty, so the hold is completed
    // before the errors are counted.
    AnswerGate(true);
    ASSERT_EQ(trace.errors.size(), 2u);
    EXPECT_NE(trace.errors[0].find("QuitButton"), std::string::npos);
    EXPECT_NE(trace.errors[1].find("RateUsButton"), std::string::npos);
}

class ButtonPopTest : public PopupScene {
protected:
    // True once at least n sounds of any name were heard; used as a condition to wait on.
    bool Clicks(size_t n) const { return sounds.size() >= n; }
};

TEST_F(ButtonPopTest, ThreeButtonsPopAtNoughtHalfAndOneSecondWithTheBurstOnEach) {
    engine::GameObject* burstObject = e.CreateObject("Burst");
    // A depth the buttons do not have (theirs is 0), so the test can tell that only x and y follow
    // the button.
    burstObject->transform().SetPosition({0, 0, -5});
    auto* burst = burstObject->AddComponent<engine::ParticleSystem>(engine::ParticleKind::Stars);
    engine::GameObject* popper = e.CreateObject("Popper");
    popper->SetActive(false);
    auto* pop = popper->AddComponent<ButtonPop>();
    pop->mediaPoppingParticle = burst;
    pop->size = {1.2f, 1.2f, 1};
    std::vector<engine::GameObject*> buttons;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* b = e.CreateObject("B" + std::to_string(i));
        b->transform().SetPosition({100.0f * (i + 1), 50.0f * (i + 1), 0});
        b->transform().SetLocalScale({0, 0, 0});
        buttons.push_back(b);
    }
    engine::GameObject* gone = e.CreateObject("Gone");
    // The entry destroyed on the next line sits between the first two buttons. It has to be passed
    // over without using up a turn, or the second button would pop at 1 s instead of 0.5 s.
    pop->buttons = {buttons[0], gone, buttons[1], buttons[2]};
    e.DestroyImmediate(gone);
    popper->SetActive(true);

    std::vector<engine::Vector3> burstAt;
    e.Step(DT);  // the first frame starts it
    // Read after the first step, so the times below are measured from the frame in which the first
    // button popped.
    const double started = e.Time();
    burstAt.push_back(burst->transform().Position());
    for (int i = 1; i < 3; ++i) {
        // Stops as soon as the next sound is heard, while the burst is still at that button: i = 1
        // waits for the second sound.
        RunUntil([&] { return Clicks(static_cast<size_t>(i) + 1); }, 2);
        burstAt.push_back(burst->transform().Position());
    }
    ASSERT_EQ(sounds.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Due at 0, 0.5 and 1 s, with one and a half frames allowed because a pop can only fall on
        // a frame.
        EXPECT_NEAR(sounds[i].t - started, 0.5 * i, 1.5 * DT) << "button " << i;
        EXPECT_FLOAT_EQ(burstAt[i].x, 100.0f * (i + 1));
        EXPECT_FLOAT_EQ(burstAt[i].y, 50.0f * (i + 1));
        EXPECT_FLOAT_EQ(burstAt[i].z, -5) << "the burst keeps its own depth";
    }
    int plays = 0;
    for (const auto& l : trace.Of("particles")) plays += l["action"] == "play";
    EXPECT_EQ(plays, 3);
    // Each grows to the size over a second.
    EXPECT_GT(buttons[2]->transform().LocalScale().x, 0.0f);
    // The run stopped at the third pop, so this button is caught part of the way between 0 and
    // 1.2.
    EXPECT_LT(buttons[2]->transform().LocalScale().x, 1.2f);
    Run(1.1f);
    for (auto* b : buttons) EXPECT_FLOAT_EQ(b->transform().LocalScale().x, 1.2f);
    // Still three after the extra time: neither the destroyed entry nor a second round adds a pop.
    EXPECT_EQ(sounds.size(), 3u);
}

// Counts its starts, as the clouds and birds that extend it do their own work there.
class CountingDelay : public DelayAnimation {
public:
    std::vector<double> starts;
    void StartAnimation() override {
        // The base start still runs, so counting does not change the behaviour under test.
        DelayAnimation::StartAnimation();
        starts.push_back(engine::Engine::Current().Time());
    }
};

class DelayAnimationTest : public PopupScene {
protected:
    // Two states, so a test can move the animator away from Rest and see whether it is put back.
    std::shared_ptr<engine::AnimatorController> Controller() {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Rest", 1, true);
        c->AddState("Fly", 1, true);
        return c;
    }
    CountingDelay* Make(float minDelay, float maxDelay) {
        engine::GameObject* o = e.CreateObject("Cloud");
        o->SetActive(false);
        o->AddComponent<engine::Animator>(Controller());
        auto* d = o->AddComponent<CountingDelay>();
        // The range is set before the object is activated, so it is in place when the component is
        // enabled.
        d->minDelay = minDelay;
        d->maxDelay = maxDelay;
        o->SetActive(true);
        return d;
    }
};

TEST_F(DelayAnimationTest, EnablingResetsTheAnimatorAndStartsItAtTheNextFrame) {
    // Equal limits fix the delay at 5 s, far beyond the few frames run here, so the delayed start
    // cannot add to the count.
    CountingDelay* d = Make(5, 5);
    ASSERT_TRUE(d->anim);
    EXPECT_TRUE(d->starts.empty());
    e.Step(DT);
    ASSERT_EQ(d->starts.size(), 1u);
    // Leaves the default state; otherwise the reset on enabling could not be seen.
    d->anim->Play("Fly");
    d->gameObject()->SetActive(false);
    EXPECT_FALSE(d->anim->enabled());
    d->gameObject()->SetActive(true);
    EXPECT_TRUE(d->anim->IsInState("Rest")) << "back to its default state";
    e.Step(DT);
    EXPECT_EQ(d->starts.size(), 2u);
    EXPECT_TRUE(d->anim->enabled());
}

TEST_F(DelayAnimationTest, ItStartsOnceMoreAfterADelayDrawnFromTheRunsSeedWithinTheRange) {
    auto drawn = [this](uint64_t seed) {
        // Seeded before the cloud is made, so its draw is the first one after the seed.
        engine::Random::Seed(seed);
        CountingDelay* d = Make(1, 3);
        const double created = e.Time();
        // Covers the longest delay of 3 s with a little to spare. Two starts are expected by then:
        // the one at the first frame and the delayed one.
        Run(3.2f);
        EXPECT_EQ(d->starts.size(), 2u);
        EXPECT_GE(d->Delay(), 1.0f);
        EXPECT_LE(d->Delay(), 3.0f);
        // Guarded by an if because EXPECT does not stop the lambda, and ASSERT cannot be used in
        // one that returns a value.
        if (d->starts.size() == 2) EXPECT_NEAR(d->starts[1] - created, d->Delay(), 2.5 * DT);
        const float delay = d->Delay();
        e.DestroyImmediate(d->gameObject());
        return delay;
    };
    const float first = drawn(7);
    EXPECT_FLOAT_EQ(drawn(7), first) << "the same seed repeats";
    EXPECT_NE(drawn(8), first);
    // The generator is shared beyond this test, so the default seed is put back for those that run
    // later.
    engine::Random::Seed(engine::Random::DEFAULT_SEED);
}

}  // namespace
}  // namespace uitest
