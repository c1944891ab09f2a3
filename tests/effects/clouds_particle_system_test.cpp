/*
 * Exercises how a CloudsParticleSystem finds the particle system it drives, how it stays a single
 * instance, and how its scene-load callback comes and goes. The fixture keeps a SceneDelegates
 * registry on a separate object and registers one scene with clouds and one without. Loading these
 * in turn shows whether anything is left behind.
 */
#include "effects/clouds_particle_system.h"

#include <gtest/gtest.h>

#include "effects/effect_templates.h"
#include "effects_fixture.h"
#include "shell/dont_destroy_object.h"
#include "shell/scene_delegates.h"

namespace effectstest {
namespace {

class CloudsTest : public EffectsScene {
protected:
    CloudsTest() {
        engine::GameObject* keeper = e.CreateObject("DontDestroy_Object");
        keeper->AddComponent<DontDestroy_Object>();
        hooks = keeper->AddComponent<SceneDelegates>();
        e.Scenes().RegisterScene("Cloudy", [] { EffectTemplates::CreateClouds(nullptr); });
        e.Scenes().RegisterScene("Clear", [] { engine::GameObject::Create("nothing"); });
    }
    SceneDelegates* hooks = nullptr;
};

TEST_F(CloudsTest, TakesTheFirstSystemBelowItInactiveOnesIncludedAndStartEffectTurnsItOn) {
    engine::GameObject* root = engine::GameObject::Create("Clouds");
    // The root stays off until its children and the component are in place, so the lookup is
    // checked against a finished hierarchy.
    root->SetActive(false);
    engine::GameObject* holder = engine::GameObject::Create("holder", root);
    // Sits one level deeper than "second" but under an earlier child, so the expected order is
    // depth first, not nearest first.
    engine::ParticleSystem* first = System("first", holder, false);
    System("second", root);
    auto* clouds = root->AddComponent<CloudsParticleSystem>();
    root->SetActive(true);
    ASSERT_EQ(clouds->particleSystem.Get(), first);

    clouds->StartEffect();
    EXPECT_TRUE(first->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(first->IsPlaying());
}

TEST_F(CloudsTest, TheFirstStaysAndALaterOneRemovesItself) {
    auto* first = EffectTemplates::CreateClouds(nullptr)->GetComponent<CloudsParticleSystem>();
    engine::GameObject* later = EffectTemplates::CreateClouds(nullptr);
    e.Step(DT);
    EXPECT_EQ(CloudsParticleSystem::Instance(), first);
    // Only the component goes; its object is still there to be asked.
    EXPECT_EQ(later->GetComponent<CloudsParticleSystem>(), nullptr);
}

// The registry lives for the whole run; each cloudy scene must take its entry with it when it goes.
TEST_F(CloudsTest, ItsSceneLoadCallbackIsAddedAtStartAndLeavesWithItsScene) {
    // Counts are compared with this baseline. Three visits make a leftover entry add up: from 2,
    // each visit must read 3, then 2 again.
    const size_t before = hooks->AnyScene.Count();
    for (int visit = 0; visit < 3; ++visit) {
        ASSERT_TRUE(e.Scenes().LoadNow("Cloudy"));
        e.Step(DT);
        EXPECT_EQ(hooks->AnyScene.Count(), before + 1);
        ASSERT_TRUE(e.Scenes().LoadNow("Clear"));  // its callback runs (and does nothing) on this load
        e.Step(DT);
        EXPECT_EQ(hooks->AnyScene.Count(), before);
        EXPECT_EQ(CloudsParticleSystem::Instance(), nullptr);
    }
}

}  // namespace
}  // namespace effectstest
