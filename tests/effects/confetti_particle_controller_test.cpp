/*
 * Checks a confetti controller against a small live scene: which particle systems it starts and
 * stops, in what order, and which objects it switches on or off. The fixture builds the controller
 * with four named systems, and each test calls the controller directly. Tests then read the
 * systems' own state or Effects(), which merges sound requests and particle lines into one ordered
 * list. The last test builds the authored template instead and checks how it is wired and that its
 * particles die out.
 */
#include "effects/confetti_particle_controller.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "effects/effect_templates.h"
#include "effects_fixture.h"

namespace effectstest {
namespace {

using engine::ParticleSystem;
using Strings = std::vector<std::string>;

class ConfettiTest : public EffectsScene {
protected:
    ConfettiTest() {
        engine::GameObject* root = engine::GameObject::Create("Confetti");
        controller = root->AddComponent<ConfettiParticleController>();
        // As a scene leaves them: the effects' objects off until they are wanted.
        left = System("Left", root, false);
        right = System("Right", root, false);
        burst = System("Burst", root, false);
        panel = System("Panel", root);
        // List order matters: the tests expect Left's lines before Right's.
        controller->brightEffect = {left, right};
        controller->shapeCompletedEffect = {burst};
        controller->alphabetPanelEffect = panel;
        // One frame lets the new components start; clearing the trace afterwards means Effects()
        // holds only what a test itself causes.
        e.Step(DT);
        trace.lines.clear();
    }

    ConfettiParticleController* controller = nullptr;
    // Plain pointers to components of scene objects, so one must not be followed once its object
    // is destroyed.
    ParticleSystem *left = nullptr, *right = nullptr, *burst = nullptr, *panel = nullptr;
};

TEST_F(ConfettiTest, StartCelebrationPlaysTheSoundThenActivatesAndStartsEachBrightSystemInOrder) {
    controller->StartCelebration();
    EXPECT_EQ(Effects(), (Strings{"magical", "Left:play", "Right:play"}));
    for (ParticleSystem* s : {left, right}) {
        EXPECT_TRUE(s->gameObject()->ActiveInHierarchy());
        EXPECT_TRUE(s->IsPlaying());
    }
    EXPECT_FALSE(burst->gameObject()->ActiveSelf());  // a shape burst is not part of it
    // Particles appear only as the engine steps; 0.2 s at 1/60 s a frame is 12 steps.
    Run(0.2f);
    EXPECT_GT(left->ParticleCount(), 0);
}

TEST_F(ConfettiTest, EndCelebrationStopsButLeavesObjectsActiveAndTheNextStartRestarts) {
    controller->StartCelebration();
    Run(0.2f);
    controller->EndCelebration();
    for (ParticleSystem* s : {left, right}) {
        EXPECT_TRUE(s->gameObject()->ActiveSelf());
        EXPECT_FALSE(s->IsPlaying());
        EXPECT_FALSE(s->IsEmitting());
    }
    controller->StartCelebration();
    // The trace is never cleared between calls, so the list covers the first start, the stop and
    // the second start together.
    EXPECT_EQ(Effects(), (Strings{"magical", "Left:play", "Right:play", "Left:stop", "Right:stop", "magical",
                                  "Left:play", "Right:play"}));
    EXPECT_TRUE(left->IsEmitting());
    EXPECT_TRUE(right->IsEmitting());
}

TEST_F(ConfettiTest, ShapeCelebrationStartsOnlyTheBurstsAndStopShapeCelebrationTurnsThemOff) {
    controller->StartShapeCelebration();
    EXPECT_EQ(Effects(), (Strings{"Burst:play"}));  // no sound for a shape
    EXPECT_TRUE(burst->gameObject()->ActiveSelf());
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_FALSE(left->gameObject()->ActiveSelf());

    // Unlike EndCelebration, this also switches the objects off.
    controller->StopShapeCelebration();
    EXPECT_FALSE(burst->gameObject()->ActiveSelf());
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_EQ(sounds, 0);
}

TEST_F(ConfettiTest, GetParticleSystemIsThePicturePanelsSystem) {
    ICelebrate& celebrate = *controller;
    EXPECT_EQ(celebrate.GetParticleSystem().Get(), panel);
    controller->alphabetPanelEffect = nullptr;
    EXPECT_FALSE(celebrate.GetParticleSystem());
}

TEST_F(ConfettiTest, ASoundThatFailsIsReportedAndTheConfettiStillPlays) {
    // Replaces the fixture's counting player, so no "magical" line is written here; the fixture's
    // destructor removes this one.
    MagicalSound::SetPlayer([] { throw std::runtime_error("no audio device"); });
    controller->StartCelebration();
    EXPECT_TRUE(left->IsPlaying());
    EXPECT_TRUE(right->IsPlaying());
    // Must be an ASSERT, since the next line indexes the first error.
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("no audio device"), std::string::npos);
}

TEST_F(ConfettiTest, ASystemWhoseObjectIsGoneIsPassedOver) {
    // The entry in brightEffect is left in place, and the checks go by trace lines because left no
    // longer points to a live system.
    engine::DestroyImmediate(left->gameObject());
    controller->StartCelebration();
    controller->EndCelebration();
    EXPECT_EQ(Effects(), (Strings{"magical", "Right:play", "Right:stop"}));
}

// The authored celebration: the popup's systems wait switched off, and the three roles are filled.
TEST_F(ConfettiTest, TheTemplateWiresItsSystemsToTheirRoles) {
    engine::GameObject* root = EffectTemplates::CreateCelebration(nullptr);
    auto* built = root->GetComponent<ConfettiParticleController>();
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->brightEffect.size(), 2u);  // the two confetti fountains
    ASSERT_EQ(built->shapeCompletedEffect.size(), 2u);
    ASSERT_TRUE(built->GetParticleSystem());
    for (auto& s : built->brightEffect) EXPECT_FALSE(s->gameObject()->ActiveSelf());
    for (auto& s : built->shapeCompletedEffect) EXPECT_FALSE(s->gameObject()->ActiveSelf());
    EXPECT_TRUE(built->GetParticleSystem()->gameObject()->ActiveInHierarchy());
    // Gives anything set to play on its own a frame in which to show up in the trace.
    e.Step(DT);
    EXPECT_TRUE(trace.Of("particles").empty());  // nothing plays by itself

    built->StartCelebration();
    Run(EffectTemplates::CONFETTI_SECONDS / 2);
    for (auto& s : built->brightEffect) EXPECT_GT(s->ParticleCount(), 0) << s->gameObject()->name;
    built->EndCelebration();
    // Particles already in the air need time to expire after the stop, hence about 300 further
    // steps before the count must be zero.
    Run(5);
    for (auto& s : built->brightEffect) EXPECT_EQ(s->ParticleCount(), 0) << s->gameObject()->name;
}

}  // namespace
}  // namespace effectstest
