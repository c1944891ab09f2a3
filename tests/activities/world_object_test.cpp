/*
 * Checks that a WorldObject takes the Animator beside it when activated, leaves it running only if
 * animOnStart is set, and does nothing on a tap by itself.
 */
#include "activities/world_object.h"

#include <gtest/gtest.h>

#include <memory>

#include "activities_fixture.h"
#include "platform/engine/animator.h"

namespace {

class WorldObjectTest : public activitiestest::ActivityScene {};

TEST_F(WorldObjectTest, CreationTakesTheAnimatorAndRunsItOnlyWhenAskedTo) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", 1, true);
    for (bool animOnStart : {false, true}) {
        engine::GameObject* o = engine::GameObject::Create("Fish");
        o->SetActive(false);
        auto* animator = o->AddComponent<engine::Animator>(controller);
        auto* w = o->AddComponent<WorldObject>();
        w->animOnStart = animOnStart;
        // Activation is when the animator is taken and switched, so animOnStart has to be set
        // before it.
        o->SetActive(true);
        EXPECT_EQ(w->anim.Get(), animator) << animOnStart;
        EXPECT_EQ(animator->enabled(), animOnStart);
        w->OnInteract();  // nothing in the base
        EXPECT_EQ(animator->enabled(), animOnStart);
    }
    // An object with no Animator is allowed: the handle just stays empty.
    engine::GameObject* bare = engine::GameObject::Create("Rock");
    auto* w = bare->AddComponent<WorldObject>();
    EXPECT_FALSE(w->anim);
}

}  // namespace
