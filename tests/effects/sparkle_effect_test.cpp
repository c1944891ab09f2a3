/*
 * Checks the sparkle effect's two particle systems, the tap sparkle that comes with a sound and
 * the silent glow, and the rule that one instance holds the shared slot. The fixture makes a
 * sparkle, steps one frame and empties the trace, so each test sees just the lines its own calls
 * cause. Positions are read from the particle systems' transforms.
 */
#include "effects/sparkle_effect.h"

#include <gtest/gtest.h>

#include "effects/effect_templates.h"
#include "effects_fixture.h"

namespace effectstest {
namespace {

using engine::Vector3;
using Strings = std::vector<std::string>;

class SparkleEffectTest : public EffectsScene {
protected:
    SparkleEffectTest() {
        root = EffectTemplates::CreateSparkle(nullptr);
        sparkle = root->GetComponent<SparkleEffect>();
        e.Step(DT);
        trace.lines.clear();
    }
    Vector3 TapAt() const { return sparkle->ParticleEffect->transform().Position(); }
    Vector3 GlowAt() const { return sparkle->brightEffect->transform().Position(); }

    engine::GameObject* root = nullptr;
    SparkleEffect* sparkle = nullptr;
};

TEST_F(SparkleEffectTest, ClickStarSparklesFiveUnitsBehindThePointWithTheSound) {
    sparkle->ClickStar({3, -2, -10});
    EXPECT_EQ(TapAt(), (Vector3{3, -2, -5}));
    // The counted sound writes its probe line into the same trace, so this also fixes the order:
    // particles first, then the sound.
    EXPECT_EQ(Effects(), (Strings{"TapSparkle:play", "magical"}));
    Run(0.1f);
    EXPECT_GT(sparkle->ParticleEffect->ParticleCount(), 0);
    EXPECT_EQ(sparkle->brightEffect->ParticleCount(), 0);
}

TEST_F(SparkleEffectTest, ShowAndShowStarGlowOneUnitInFrontOfThePointWithoutSound) {
    struct Case {
        const char* call;
        void (*show)(SparkleEffect&, Vector3);
    };
    // The same glow is reached once through the class and once through its interface. The second
    // call comes while the glow has already been started, and must still write its own play line.
    const Case cases[] = {
        {"ShowStar", [](SparkleEffect& s, Vector3 v) { s.ShowStar(v); }},
        {"ISparkle::Show", [](SparkleEffect& s, Vector3 v) { static_cast<ISparkle&>(s).Show(v); }},
    };
    for (const Case& c : cases) {
        trace.lines.clear();
        c.show(*sparkle, {1, 2, 0});
        // Only z moves, from 0 to -1, which is towards a camera at z = -10.
        EXPECT_EQ(GlowAt(), (Vector3{1, 2, -1})) << c.call;
        EXPECT_EQ(Effects(), (Strings{"SparkleGlow:play"})) << c.call;
    }
    EXPECT_EQ(sounds, 0);
}

TEST_F(SparkleEffectTest, EmitStartsTheGlowWhereItIs) {
    sparkle->brightEffect->transform().SetPosition({-4, 1, 0});
    sparkle->Emit();
    EXPECT_EQ(GlowAt(), (Vector3{-4, 1, 0}));
    EXPECT_TRUE(sparkle->brightEffect->IsPlaying());
    Run(0.1f);
    EXPECT_GT(sparkle->brightEffect->ParticleCount(), 0);
}

TEST_F(SparkleEffectTest, TheFirstStaysInstanceAndALaterOneRemovesItselfUntilTheFirstIsGone) {
    ASSERT_EQ(SparkleEffect::Instance(), sparkle);
    engine::GameObject* second = EffectTemplates::CreateSparkle(nullptr);
    EXPECT_EQ(SparkleEffect::Instance(), sparkle);
    // The later sparkle gives up its component by the end of a frame, not inside the create call,
    // so a step is needed before looking.
    e.Step(DT);
    EXPECT_EQ(second->GetComponent<SparkleEffect>(), nullptr);

    engine::DestroyImmediate(root);
    // DestroyImmediate empties the slot without a step, which lets the third sparkle claim it
    // straight away.
    EXPECT_EQ(SparkleEffect::Instance(), nullptr);
    engine::GameObject* third = EffectTemplates::CreateSparkle(nullptr);
    EXPECT_EQ(SparkleEffect::Instance(), third->GetComponent<SparkleEffect>());
}

}  // namespace
}  // namespace effectstest
