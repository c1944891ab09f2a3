// Clouds, birds, their drift across the sky and spinning sprites.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "activities/bird_movement.h"
#include "activities/cloud_movement.h"
#include "activities/float_across.h"
#include "activities/rotate_sprite.h"
#include "activities_fixture.h"
#include "platform/engine/animator.h"

namespace {

using engine::Vector3;

// The state names are the ones the sky components play. Idle is added first and is the state an
// animator shows until a component picks a direction. passLength is the time of one crossing in
// seconds at speed 1.
std::shared_ptr<engine::AnimatorController> SkyController(float passLength = 10) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle", 1, true);
    c->AddState("FloatingRight", passLength, true);
    c->AddState("FloatingLeft", passLength, true);
    return c;
}

class SkyTest : public activitiestest::ActivityScene {
protected:
    // Returns the component on an object that is still inactive, so the caller can set further
    // fields such as the scale range. Nothing starts until the caller activates it.
    template <class T>
    T* Make(const std::string& name, float minDelay, float maxDelay) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetActive(false);
        o->AddComponent<engine::Animator>(SkyController());
        T* t = o->AddComponent<T>();
        t->minDelay = minDelay;
        t->maxDelay = maxDelay;
        t->minSpeed = 0.5f;
        t->maxSpeed = 2;
        return t;
    }
};

TEST_F(SkyTest, CloudsDrawDirectionSpeedAndUniformScaleFromTheSeed) {
    int rightward = 0;
    const int runs = 200;
    for (int seed = 1; seed <= runs; ++seed) {
        // Seeded before the cloud exists, so that all its draws follow from this seed.
        engine::Random::Seed(seed);
        CloudMovement* cloud = Make<CloudMovement>("Cloud", 1, 3);
        cloud->minScale = 0.6f;
        cloud->maxScale = 1.4f;
        cloud->gameObject()->SetActive(true);
        // Activation alone picks no direction yet.
        EXPECT_EQ(cloud->anim->CurrentStateName(), "Idle");
        Frames(2);  // the start at the next frame
        const engine::Animator* a = cloud->anim.Get();
        ASSERT_TRUE(a->enabled());
        const std::string state = a->CurrentStateName();
        ASSERT_TRUE(state == "FloatingRight" || state == "FloatingLeft") << state;
        rightward += state == "FloatingRight";
        EXPECT_GE(a->speed, 0.5f);
        EXPECT_LE(a->speed, 2.0f);
        const Vector3 s = cloud->transform().LocalScale();
        EXPECT_GE(s.x, 0.6f);
        EXPECT_LE(s.x, 1.4f);
        // Exact equality: one draw serves all three axes, where three draws would stretch the
        // picture.
        EXPECT_EQ(s.y, s.x);
        EXPECT_EQ(s.z, s.x);
        // Removed at once, since a cloud left alive could draw from the shared random source
        // during a later seed's turn.
        engine::DestroyImmediate(cloud->gameObject());
    }
    // Even odds: far from all one way.
    EXPECT_GT(rightward, runs * 3 / 10);
    // With 200 runs the limits are 60 and 140. Multiplying first matters, as 3 / 10 in whole
    // numbers is 0. The seeds are fixed, so the count is the same on each run of the test.
    EXPECT_LT(rightward, runs * 7 / 10);
}

TEST_F(SkyTest, BirdsFaceTheWayTheyFly) {
    std::vector<std::string> seen;
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        BirdMovement* bird = Make<BirdMovement>("Bird", 1, 2);
        bird->gameObject()->SetActive(true);
        Frames(2);
        const std::string state = bird->anim->CurrentStateName();
        // The picture is mirrored in x for flying right and left as it is for flying left.
        const Vector3 expected = state == "FloatingRight" ? Vector3(-1, 1, 1) : Vector3(1, 1, 1);
        ASSERT_TRUE(state == "FloatingRight" || state == "FloatingLeft") << state;
        EXPECT_EQ(bird->transform().LocalScale(), expected) << state;
        EXPECT_GE(bird->anim->speed, 0.5f);
        EXPECT_LE(bird->anim->speed, 2.0f);
        seen.push_back(state);
        engine::DestroyImmediate(bird->gameObject());
    }
    // Both directions must have come up among the 40 seeds, otherwise one of the two facings was
    // never checked.
    EXPECT_NE(std::count(seen.begin(), seen.end(), "FloatingRight"), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end(), "FloatingLeft"), 0);
}

TEST_F(SkyTest, SameSeedSameSkyAndTheDelayedStartDrawsAgain) {
    // Gives two notes for a seed: the sky after the first start and again after the delayed one.
    auto sky = [this](uint64_t seed) {
        engine::Random::Seed(seed);
        std::vector<std::string> out;
        CloudMovement* cloud = Make<CloudMovement>("Cloud", 2, 4);
        cloud->minScale = 0.5f;
        cloud->maxScale = 1.5f;
        cloud->gameObject()->SetActive(true);
        Frames(2);
        // State, speed and scale go into one string, so a single comparison covers all three.
        auto note = [&] {
            out.push_back(cloud->anim->CurrentStateName() + " " + std::to_string(cloud->anim->speed) + " " +
                          std::to_string(cloud->transform().LocalScale().x));
        };
        note();
        const float delay = cloud->Delay();
        EXPECT_GE(delay, 2);
        EXPECT_LE(delay, 4);
        // A little past the delay the cloud itself reports, so the second start has happened by
        // the time of the second note.
        Run(delay + 0.1f);
        note();
        engine::DestroyImmediate(cloud->gameObject());
        return out;
    };
    const auto first = sky(11);
    // Both notes are compared, so the delayed draw must follow from the seed as well.
    EXPECT_EQ(sky(11), first);
    EXPECT_NE(first[0], first[1]) << "the delayed start draws anew";
}

class FloatAcrossTest : public activitiestest::ActivityScene {
protected:
    // Starts off the centre and with a height of its own, so that a jump to zero on either axis
    // would show.
    FloatAcrossTest() {
        o = engine::GameObject::Create("Cloud");
        o->SetActive(false);
        o->transform().SetLocalPosition({100, 50, 0});
        anim = o->AddComponent<engine::Animator>(SkyController(10));
        drift = o->AddComponent<FloatAcross>();
        drift->left = -600;
        drift->right = 400;  // 1000 a pass, 100 a second at speed 1
        o->SetActive(true);
        Frame();
    }
    float X() const { return o->transform().LocalPosition().x; }

    engine::GameObject* o = nullptr;
    engine::Animator* anim = nullptr;
    FloatAcross* drift = nullptr;
};

TEST_F(FloatAcrossTest, StatesCarryItAcrossAndRoundAtTheEdges) {
    EXPECT_EQ(X(), 100) << "at rest in another state";
    struct Step {
        const char* state;  // nullptr: keep the state
        float speed;
        float seconds;
        float x;
    };
    // Each step goes on from where the last one ended: 100 + 200 = 300; 300 + 200 = 500, taken
    // round to -500; -500 - 150 = -650, taken round to 350; 350 - 100 = 250 at half speed; and
    // Idle stays at 250.
    const std::vector<Step> steps = {
        {"FloatingRight", 1, 2, 300},
        {nullptr, 2, 1, 500 - 1000},  // past the right edge it comes in at the left
        {"FloatingLeft", 1, 1.5f, -650 + 1000},  // and past the left edge at the right
        {"FloatingLeft", 0.5f, 2, 250},          // played again from the start: no jump
        {"Idle", 1, 3, 250},
    };
    for (const Step& s : steps) {
        if (s.state) anim->Play(s.state);
        anim->speed = s.speed;
        Run(s.seconds);
        // At 100 a second, 2.5 is the drift of 0.025 s at speed 1.
        EXPECT_NEAR(X(), s.x, 2.5f) << (s.state ? s.state : "same") << " " << s.seconds;
        EXPECT_EQ(o->transform().LocalPosition().y, 50);
    }
    // If the state alone moved it, 2 s would carry it from 250 to 450 and round to -550, far
    // outside the tolerance.
    anim->Play("FloatingRight");
    anim->SetEnabled(false);
    Run(2);
    EXPECT_NEAR(X(), 250, 2.5f) << "still while the animation is off";
}

TEST(RotateSpriteTest, SpinsBySpeedTimesFrameTimeWithinATurn) {
    // Declared before the engine and therefore destroyed after it, so it is still there while the
    // engine shuts down.
    testsupport::TraceCapture trace;
    engine::Engine e;
    auto* spin = engine::GameObject::Create("Star")->AddComponent<RotateSprite>();
    spin->speed = {0, 0, 90};
    struct Probe {
        int frames;
        float z;
    };
    int done = 0;
    // Frame counts are totals from the start, and done carries over between probes. At 0.025 s a
    // frame, 20 frames turn 0.5 * 90 = 45 degrees; 200 frames turn 450, which reads as 90 after a
    // full turn; 220 turn 495, which reads as 135.
    for (Probe p : {Probe{20, 45}, Probe{40, 90}, Probe{200, 90}, Probe{220, 135}}) {
        for (; done < p.frames; ++done) e.Step(0.025f);
        EXPECT_NEAR(spin->transform().LocalEulerAngles().z, p.z, 1e-2) << p.frames;
    }
    spin->speed = {0, 0, -180};
    // One long frame: -180 * 0.5 = -90 takes 135 back to 45.
    e.Step(0.5f);
    EXPECT_NEAR(spin->transform().LocalEulerAngles().z, 45, 1e-2);
    spin->speed = {30, 0, 0};
    e.Step(1);
    EXPECT_NEAR(spin->transform().LocalEulerAngles().x, 30, 1e-2) << "every axis";
}

}  // namespace
