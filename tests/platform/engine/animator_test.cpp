/*
 * Runs an Animator on a small controller, step by step, and checks which state it is in and when
 * states end. A test sets parameters or calls Play, then lets Frames move engine time. Parameters
 * act in the next step, where transitions are weighed, while Play, Rebind and reactivation take
 * effect at once. The states last whole numbers of 60 Hz frames, so tests can name the exact frame
 * on which one ends. Captured trace errors tell reported mistakes from silently ignored ones.
 */
#include "platform/engine/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/trace.h"
#include "support/trace_capture.h"

namespace {

using Mode = engine::AnimatorConditionMode;

// At this step 0.25 s is 15 frames, 0.5 s is 30 and a second is 60.
constexpr float DT = 1 / 60.f;

// A popup-like controller: Idle (looping) opens on a bool, closes on a trigger from anywhere, and an int
// picks a tray position.
std::shared_ptr<engine::AnimatorController> PopupController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "popup";
    c->AddState("Idle", 1, true);
    c->AddState("Open", 0.5f, false, {engine::AnimatorEffectKind::Pop, 0.2f, {}});
    c->AddState("Close", 0.25f);
    c->AddState("Left", 1);
    c->AddState("Right", 1);
    c->defaultState = "Idle";
    c->AddBool("Select");
    c->AddTrigger("Completed");
    c->AddInt("PanelPos", 0);
    // Order matters: when two of a state's transitions apply, the one added first wins. The
    // blending test also reaches this one as transitions[0].
    c->AddTransition("Idle", "Open").When(Mode::If, "Select");
    c->AddTransition("Open", "Idle").When(Mode::IfNot, "Select");
    // An empty source means any state. Such a transition is weighed before the current state's
    // own, even if added later.
    c->AddTransition("", "Close").When(Mode::If, "Completed");
    // PanelPos starts at 0, which matches neither this nor the next transition, so Idle stays put
    // until it is set.
    c->AddTransition("Idle", "Left").When(Mode::Equals, "PanelPos", 1);
    c->AddTransition("Idle", "Right").When(Mode::Greater, "PanelPos", 1);
    // No condition, only an exit time in normalized units: 1 is the end of Close.
    c->AddTransition("Close", "Idle").ExitTime(1);
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = e.CreateObject("popup");
        animator = object->AddComponent<engine::Animator>(PopupController());
    }
    void TearDown() override {
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step(DT);
    }

    engine::Engine e;
    // The engine holds the object and its animator; these are plain pointers, usable while e
    // lives.
    engine::GameObject* object = nullptr;
    engine::Animator* animator = nullptr;
    testsupport::TraceCapture capture;
    // Another name for the capture's own list, so clearing it here clears it there.
    std::vector<std::string>& errors = capture.errors;
};

TEST_F(AnimatorTest, ParametersDriveTransitionsOnTheNextFrame) {
    struct Case {
        const char* label;
        std::function<void(engine::Animator&)> act;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"bool on", [](engine::Animator& a) { a.SetBool("Select", true); }, "Open"},
        {"trigger", [](engine::Animator& a) { a.SetTrigger("Completed"); }, "Close"},
        {"any state goes first",
         [](engine::Animator& a) {
             a.SetBool("Select", true);
             a.SetTrigger("Completed");
         },
         "Close"},
        {"int equals", [](engine::Animator& a) { a.SetInteger("PanelPos", 1); }, "Left"},
        {"int greater", [](engine::Animator& a) { a.SetInteger("PanelPos", 5); }, "Right"},
        {"int not matching", [](engine::Animator& a) { a.SetInteger("PanelPos", -1); }, "Idle"},
        {"unknown parameter", [](engine::Animator& a) { a.SetBool("Nope", true); }, "Idle"},
        {"wrong type", [](engine::Animator& a) { a.SetInteger("Select", 1); }, "Idle"},
    };
    for (const Case& c : cases) {
        // Undoes the previous case's state and parameters, so one animator serves the whole table.
        animator->Rebind();
        c.act(*animator);
        EXPECT_EQ(animator->CurrentStateName(), "Idle") << c.label << ": not before a frame";
        Frames(1);
        EXPECT_EQ(animator->CurrentStateName(), c.expected) << c.label;
    }
    // Setting an unknown name or the wrong type changed nothing and was not reported either.
    EXPECT_TRUE(errors.empty());

    animator->Rebind();
    animator->SetBool("Select", true);
    Frames(1);
    animator->SetBool("Select", false);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, FiringConsumesTheTriggerButAnUnusedOneWaits) {
    animator->SetTrigger("Completed");
    Frames(1);
    ASSERT_EQ(animator->CurrentStateName(), "Close");
    // Were the trigger still set, the any-state transition would take Idle to Close again in the
    // next frame.
    animator->Play("Idle");
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "the trigger fired once";

    // Only any-state may restart itself; with Close current and no self transition, the trigger waits.
    animator->Play("Close");
    animator->SetTrigger("Completed");
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Close");
    Frames(14);  // Close ends at 0.25 s and leaves for Idle, where the waiting trigger fires
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Close");

    animator->Play("Idle");
    animator->SetTrigger("Completed");
    animator->ResetTrigger("Completed");
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndUnknownStatesAreReported) {
    // The second argument is a normalized start time: 0.5 is 0.25 s into this state. No step runs
    // before the checks, so the switch is immediate.
    animator->Play("Open", 0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.5f);
    EXPECT_EQ(animator->CurrentState()->effect.kind, engine::AnimatorEffectKind::Pop);

    animator->Play("Missing");
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Missing"), std::string::npos);
}

TEST_F(AnimatorTest, RebindRestoresTheDefaultStateAndParameters) {
    animator->SetBool("Select", true);
    // A value of 3 would also lead Idle to Right; Open wins because its transition was added
    // first.
    animator->SetInteger("PanelPos", 3);
    Frames(10);
    ASSERT_EQ(animator->CurrentStateName(), "Open");
    animator->Rebind();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0);
    EXPECT_FALSE(animator->GetBool("Select"));
    EXPECT_EQ(animator->GetInteger("PanelPos"), 0);
    EXPECT_TRUE(animator->HasParameter("Completed"));
    // Parameter names are case-sensitive.
    EXPECT_FALSE(animator->HasParameter("completed"));
}

TEST_F(AnimatorTest, StateEndFiresOnEngineTime) {
    std::vector<std::pair<std::string, double>> ends;
    animator->onStateEnd.Add(engine::Delegate<const std::string&>::Lambda(
        this, [&](const std::string& state) { ends.emplace_back(state, e.Time()); }));

    // Idle loops every second: an end at each wrap.
    Frames(150);
    // 150 frames are 2.5 s: the loop has wrapped at 1 s and 2 s, not yet at 3 s.
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0].second, 1.0, 1e-4);
    EXPECT_NEAR(ends[1].second, 2.0, 1e-4);

    // Open (0.5 s, not looping) ends once, on the frame its time is reached.
    ends.clear();
    double start = e.Time();
    animator->SetBool("Select", true);  // keeps Open from going straight back to Idle
    animator->Play("Open");
    // 29 frames are 0.483 s, just short; the next one reaches 0.5 s.
    Frames(29);
    EXPECT_TRUE(ends.empty());
    Frames(1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].first, "Open");
    EXPECT_NEAR(ends[0].second - start, 0.5, 1e-4);
    // Another second brings no second end. Normalized time runs on to 1.5 / 0.5 = 3, but the
    // effect phase stops at 1, so a finished effect holds its last pose.
    Frames(60);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_GT(animator->NormalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(animator->EffectPhase(), 1.0f);

    // At 50 fps the frame times sum to a hair under 0.5 s; the end still falls on frame 25.
    ends.clear();
    // Open is still current; Play starts it over from 0, so it can end again.
    animator->Play("Open");
    for (int i = 0; i < 24; ++i) e.Step(0.02f);
    EXPECT_TRUE(ends.empty());
    e.Step(0.02f);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(AnimatorTest, ExitTimeLeavesWhenTheStateEnds) {
    animator->Play("Close");
    Frames(14);
    EXPECT_EQ(animator->CurrentStateName(), "Close");
    Frames(1);  // 0.25 s
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, BlendedTransitionKeepsTheSourceCurrentUntilDone) {
    auto c = PopupController();
    // The other transitions here switch within one frame; this one takes 0.1 s, six frames. It is
    // changed on a fresh controller, which then replaces the fixture's.
    c->transitions[0].duration = 0.1f;
    animator->SetController(c);
    animator->SetBool("Select", true);
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(animator->NextStateName(), "Open");
    Frames(6);  // 0.1 s of blend
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    // Open's clock ran during the blend, from 0 on the frame that began it, so it is already a
    // fifth of the way through.
    EXPECT_NEAR(animator->NormalizedTime(), 0.1f / 0.5f, 1e-3);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndReactivationResets) {
    Frames(30);
    animator->SetEnabled(false);
    animator->SetBool("Select", true);
    // These frames do not count: Idle stays at the half second it had run before, and the bool set
    // meanwhile waits until the animator is enabled.
    Frames(30);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-3);
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->GetBool("Select")) << "disabling the component alone keeps everything";
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Open");

    // Switching the whole object off and on resets state and parameters, without a frame in
    // between.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Select"));

    animator->keepStateOnDisable = true;
    animator->Play("Left");
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Left");
}

TEST_F(AnimatorTest, ValidateReportsAuthoringMistakes) {
    engine::AnimatorController c;
    c.name = "broken";
    c.AddState("A", 1);
    c.AddState("A", -1);
    c.AddBool("flag");
    c.AddTransition("A", "Nowhere");
    c.AddTransition("A", "A").When(Mode::Greater, "flag");
    c.AddTransition("A", "A").When(Mode::If, "missing");
    c.defaultState = "Gone";
    EXPECT_FALSE(c.Validate());
    // Six mistakes, six messages: the second A, its negative length, the target Nowhere, Greater
    // on a bool, the undeclared parameter and the default state Gone. Validate does not stop at
    // the first.
    EXPECT_EQ(errors.size(), 6u);
    errors.clear();
    EXPECT_TRUE(PopupController()->Validate());
    EXPECT_TRUE(errors.empty());

    // Broken transitions never fire; the animator still runs.
    animator->SetController(std::make_shared<engine::AnimatorController>(c));
    // Gone is no state, yet the animator is in A: a bad default does not leave it without a state.
    Frames(5);
    EXPECT_EQ(animator->CurrentStateName(), "A");
}

}  // namespace
