/*
 * Taps a StaticObject and follows what comes of it: a report, its clip, and an animation that is
 * switched on and then off again five seconds later. The switch-off is tied to the latest tap and
 * to the life of the object, so a new tap puts it off and destroying the object cancels it. The
 * tests let engine time pass around that moment and read the animator's enabled state and the
 * trace.
 */
#include "activities/static_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities_fixture.h"
#include "platform/engine/animator.h"

namespace {

class StaticObjectTest : public activitiestest::ActivityScene {
protected:
    // Built inactive so that the animator and the clip are in place before activation, then given
    // a frame.
    StaticObjectTest() {
        AddServices();
        controller->AddState("Sway", 1, true);
        engine::GameObject* o = engine::GameObject::Create("Shell");
        o->SetActive(false);
        animator = o->AddComponent<engine::Animator>(controller);
        shell = o->AddComponent<StaticObject>();
        shell->clip = Clip("shell", 0.4f);
        o->SetActive(true);
        Frame();
    }

    std::shared_ptr<engine::AnimatorController> controller = std::make_shared<engine::AnimatorController>();
    engine::Animator* animator = nullptr;
    StaticObject* shell = nullptr;
};

TEST_F(StaticObjectTest, TapAnimatesForFiveSecondsReportsAndPlaysItsClip) {
    // Creation leaves the animation off, so its being on afterwards is the tap's doing.
    ASSERT_FALSE(animator->enabled());
    shell->OnInteract();
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(Lines("analytics", "name", "param"), std::vector<std::string>{"Activity:Selected"});
    EXPECT_EQ(trace.Of("analytics")[0]["value"], "WaterWorld");
    EXPECT_EQ(Lines("audio", "source", "clip"), std::vector<std::string>{"sfx:shell"});
    Run(4.9f);
    EXPECT_TRUE(animator->enabled());
    // 4.9 s and 5.1 s after the tap lie on either side of the switch-off.
    Run(0.2f);
    EXPECT_FALSE(animator->enabled());
}

TEST_F(StaticObjectTest, SecondTapRestartsTheFiveSeconds) {
    shell->OnInteract();
    Run(3);
    shell->OnInteract();
    EXPECT_EQ(Lines("audio", "source", "clip").size(), 2u) << "every tap plays the clip";
    // The first tap's switch-off would have come at 5 s; the second tap's is due at 8 s.
    Run(4.9f);  // 7.9 s after the first tap
    EXPECT_TRUE(animator->enabled());
    Run(0.2f);
    EXPECT_FALSE(animator->enabled());
}

TEST_F(StaticObjectTest, DestroyedObjectCancelsItsSwitchOff) {
    // An animation kept on another object shows whether the switch-off still came.
    engine::GameObject* other = engine::GameObject::Create("Light");
    auto* kept = other->AddComponent<engine::Animator>(controller);
    shell->anim = kept;
    shell->OnInteract();
    ASSERT_TRUE(kept->enabled());
    Run(2);
    engine::Destroy(shell->gameObject());
    // 7 s after the tap, well past the five seconds.
    Run(5);
    EXPECT_TRUE(kept->enabled());
    EXPECT_TRUE(trace.errors.empty()) << (trace.errors.empty() ? "" : trace.errors[0]);
}

TEST_F(StaticObjectTest, WithoutClipOrAnimationATapStillReports) {
    // Cleared after creation, so nothing fills them in again before the tap.
    shell->clip = nullptr;
    shell->anim = nullptr;
    shell->OnInteract();
    // Long enough for the five seconds to run out with no animation to switch off.
    Run(6);
    EXPECT_EQ(Lines("analytics", "name", "param"), std::vector<std::string>{"Activity:Selected"});
    EXPECT_TRUE(trace.Of("audio").empty());
}

}  // namespace
