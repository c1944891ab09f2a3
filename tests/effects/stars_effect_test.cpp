/*
 * Checks that the stars effect copies its template to its own x and y at a configured depth,
 * turned to a fixed facing, and that the copy's burst plays by itself. The copy hangs under the
 * given parent, or at the root when there is none. Without a template the call returns null and no
 * particle line is written.
 */
#include "effects/stars_effect.h"

#include <gtest/gtest.h>

#include "effects/effect_templates.h"
#include "effects_fixture.h"

namespace effectstest {
namespace {

using engine::Vector3;

TEST_F(EffectsScene, StarsEffectCopiesItsTemplateAtItsOwnXYAndDepthUnderItsParentFacingTheCamera) {
    engine::GameObject* parent = engine::GameObject::Create("Stars parent");
    // The parent is off the origin so that world and local placement differ: {3, -2, -4} taken as
    // local would end up at {4, -1, -4}.
    parent->transform().SetPosition({1, 1, 0});
    engine::GameObject* o = engine::GameObject::Create("Stars");
    // The 7 must not survive, since the copy takes its z from starEffectZPosition.
    o->transform().SetPosition({3, -2, 7});
    auto* stars = o->AddComponent<StarsEffect>();
    stars->starsEffectBlueprint = EffectTemplates::StarsBurstTemplate();
    stars->starEffectZPosition = -4;
    stars->starsEffectParent = parent;

    engine::GameObject* copy = stars->CreateStarsEffect();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(stars->tempPosition, (Vector3{3, -2, -4}));
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->transform().Position(), (Vector3{3, -2, -4}));
    EXPECT_EQ(copy->transform().EulerAngles(), StarsEffect::FACING);
    // The burst plays once made.
    auto lines = trace.Of("particles");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["object"], EffectTemplates::STARS_BURST);
    // Particles are emitted as the engine steps, so the count is read after a frame.
    e.Step(DT);
    EXPECT_GT(copy->GetComponent<engine::ParticleSystem>()->ParticleCount(), 0);
}

TEST_F(EffectsScene, StarsEffectWithoutAParentLeavesTheCopyAtTheRootAndWithoutATemplateMakesNothing) {
    auto* stars = engine::GameObject::Create("Stars")->AddComponent<StarsEffect>();
    EXPECT_EQ(stars->CreateStarsEffect(), nullptr);
    EXPECT_TRUE(trace.Of("particles").empty());

    stars->starsEffectBlueprint = EffectTemplates::StarsBurstTemplate();
    engine::GameObject* copy = stars->CreateStarsEffect();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), nullptr);
}

}  // namespace
}  // namespace effectstest
