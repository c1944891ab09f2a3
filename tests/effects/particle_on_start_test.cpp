/*
 * Checks that a component plays one tap sparkle 0.6 s after it starts when a stored flag asks for
 * it, and that it clears the flag afterwards. The scene "Opening" holds a sparkle and the
 * component, while "Elsewhere" holds neither. The flag goes into local storage before the
 * component starts, the engine is stepped in fixed frames, and the outcome is read from the trace,
 * the sound counter and the flag.
 */
#include "effects/particle_on_start.h"

#include <gtest/gtest.h>

#include "effects/effect_templates.h"
#include "effects/sparkle_effect.h"
#include "effects_fixture.h"
#include "shell/local_storage.h"

namespace effectstest {
namespace {

using engine::Vector3;

class ParticleOnStartTest : public EffectsScene {
protected:
    ParticleOnStartTest() {
        e.Scenes().RegisterScene("Opening", [] {
            EffectTemplates::CreateSparkle(nullptr);
            engine::GameObject::Create("Sparkle on start")->AddComponent<ParticleOnStart>();
        });
        e.Scenes().RegisterScene("Elsewhere", [] { engine::GameObject::Create("nothing"); });
    }
    // Engine times at which the tap sparkle began to play, in trace order. They share a clock with
    // e.Time(), so a test can subtract one from the other.
    std::vector<double> TapPlayTimes() const {
        std::vector<double> out;
        for (const auto& l : trace.Of("particles"))
            if (l["object"] == "TapSparkle" && l["action"] == "play") out.push_back(l["t"].get<double>());
        return out;
    }
};

TEST_F(ParticleOnStartTest, WithTheFlagSetASparkleFollowsSixTenthsOfASecondAfterTheStartAndClearsTheFlag) {
    LocalStorage::SetBool(ParticleOnStart::IS_LOADED_KEY, true);
    ASSERT_TRUE(e.Scenes().LoadNow("Opening"));
    const double opened = e.Time();
    Run(0.5f);
    EXPECT_TRUE(TapPlayTimes().empty());
    EXPECT_TRUE(LocalStorage::GetBool("isLoaded"));
    Run(0.2f);
    const auto plays = TapPlayTimes();
    ASSERT_EQ(plays.size(), 1u);
    // With DT = 1/60 the expected gap is about 0.617 s, with one frame of slack either way.
    EXPECT_NEAR(plays[0] - opened, 0.6 + DT, DT + 1e-6);  // started the frame after loading, waits 0.6 s
    EXPECT_EQ(SparkleEffect::Instance()->ParticleEffect->transform().Position(),
              (ParticleOnStart::DEFAULT_POS + Vector3{0, 0, SparkleEffect::CLICK_DEPTH}));
    EXPECT_EQ(sounds, 1);
    EXPECT_FALSE(LocalStorage::GetBool("isLoaded"));

    // Cleared, so the next opening stays still.
    ASSERT_TRUE(e.Scenes().LoadNow("Opening"));
    Run(2);
    EXPECT_EQ(TapPlayTimes().size(), 1u);
}

TEST_F(ParticleOnStartTest, WithoutTheFlagNothingSparkles) {
    ASSERT_TRUE(e.Scenes().LoadNow("Opening"));
    Run(2);
    EXPECT_TRUE(TapPlayTimes().empty());
    EXPECT_EQ(sounds, 0);
}

// The wait belongs to the scene's object, so a load at 0.3 s ends it before the sparkle, the sound
// or the clearing of the flag.
TEST_F(ParticleOnStartTest, AScenesThatGoesBeforeTheSparkleTakesItsWaitWithIt) {
    LocalStorage::SetBool(ParticleOnStart::IS_LOADED_KEY, true);
    ASSERT_TRUE(e.Scenes().LoadNow("Opening"));
    Run(0.3f);
    ASSERT_TRUE(e.Scenes().LoadNow("Elsewhere"));
    Run(2);
    EXPECT_TRUE(TapPlayTimes().empty());
    EXPECT_EQ(sounds, 0);
    EXPECT_TRUE(LocalStorage::GetBool("isLoaded"));  // still owed to the next opening
}

TEST_F(ParticleOnStartTest, TheSparklePlaceIsTheScenesPos) {
    LocalStorage::SetBool(ParticleOnStart::IS_LOADED_KEY, true);
    EffectTemplates::CreateSparkle(nullptr);
    engine::GameObject* o = engine::GameObject::Create("Sparkle on start");
    // Kept inactive while pos is assigned, so the component begins only once it has its place.
    o->SetActive(false);
    o->AddComponent<ParticleOnStart>()->pos = {2, -1, -3};
    o->SetActive(true);
    Run(0.7f);
    // CLICK_DEPTH is added to z alone: -3 + 5 = 2.
    EXPECT_EQ(SparkleEffect::Instance()->ParticleEffect->transform().Position(), (Vector3{2, -1, 2}));
}

}  // namespace
}  // namespace effectstest
