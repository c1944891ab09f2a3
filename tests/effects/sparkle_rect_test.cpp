/*
 * Checks the full-screen tap layer: a pointer press becomes a world position, the shared sparkle
 * plays there and the sound is requested. Taps go in through the engine's input, so the camera,
 * the canvas order and the button handling all take part. The layer finds the sparkle through
 * shared state, so the tests also cover a missing sparkle, a replaced layer and the flag that
 * silences taps.
 */
#include "effects/sparkle_rect.h"

#include <gtest/gtest.h>

#include "effects/effect_templates.h"
#include "effects/sparkle_effect.h"
#include "effects_fixture.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"

namespace effectstest {
namespace {

using engine::Vector2;
using engine::Vector3;

class SparkleRectTest : public EffectsScene {
protected:
    SparkleRectTest() {
        canvas = AddCameraAndCanvas();
        sparkleRoot = EffectTemplates::CreateSparkle(nullptr);
        layer = EffectTemplates::CreateTapLayer(canvas)->GetComponent<SparkleRect>();
        e.Step(DT);
        trace.lines.clear();
    }
    // Press and release each get a frame of their own, so the engine handles them as two separate
    // events.
    void Tap(Vector2 p) {
        e.input().ReportPointerDown(p);
        e.Step(DT);
        e.input().ReportPointerUp(p);
        e.Step(DT);
    }
    engine::ParticleSystem& TapSparkle() const { return *SparkleEffect::Instance()->ParticleEffect; }
    int TapPlays() const {
        int n = 0;
        for (const auto& l : trace.Of("particles"))
            if (l["object"] == "TapSparkle" && l["action"] == "play") ++n;
        return n;
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* sparkleRoot = nullptr;
    SparkleRect* layer = nullptr;
};

TEST_F(SparkleRectTest, ATapSparklesUnderThePointerFiveUnitsIntoTheSceneAndAsksForTheSoundTwice) {
    // Worked through for {960, 600}: (960 - 640) / 80 = 4 and (600 - 400) / 80 = 2.5, at z = -10 +
    // 5 = -5. The last tap is the screen centre, which must land on x = y = 0.
    const Vector2 taps[] = {{960, 600}, {40, 760}, {640, 400}};
    for (Vector2 p : taps) {
        Run(1.5f);  // the last tap's sparkle has faded
        trace.lines.clear();
        sounds = 0;
        Tap(p);
        const Vector3 want{(p.x - 640) / PIXELS_PER_UNIT, (p.y - 400) / PIXELS_PER_UNIT, CAMERA_Z + 5};
        const Vector3 at = TapSparkle().transform().Position();
        EXPECT_NEAR(at.x, want.x, 1e-4f) << p.x << "," << p.y;
        EXPECT_NEAR(at.y, want.y, 1e-4f) << p.x << "," << p.y;
        EXPECT_NEAR(at.z, want.z, 1e-4f) << p.x << "," << p.y;
        EXPECT_EQ(TapPlays(), 1);
        // One request comes with the sparkle itself and one from the layer; with the sparkle
        // destroyed, a tap still makes one.
        EXPECT_EQ(sounds, 2);
        // The particles come out where the finger was.
        ASSERT_GT(TapSparkle().ParticleCount(), 0);
        // Half a unit is 40 pixels, measured in x and y alone, so spread in depth does not count.
        for (const auto& particle : TapSparkle().Particles())
            EXPECT_LT(Vector2::Distance(particle.position.xy(), want.xy()), 0.5f);
    }
}

TEST_F(SparkleRectTest, OnceBalloonsArePoppingTapsNoLongerSparkle) {
    SparkleRect::Instance()->isBalloonPoppingTime = true;
    Tap({960, 600});
    Tap({300, 200});
    EXPECT_EQ(TapPlays(), 0);
    EXPECT_EQ(sounds, 0);
}

TEST_F(SparkleRectTest, InstanceIsTheLayerCreatedLast) {
    EXPECT_EQ(SparkleRect::Instance(), layer);
    SparkleRect* newer = EffectTemplates::CreateTapLayer(canvas)->GetComponent<SparkleRect>();
    EXPECT_EQ(SparkleRect::Instance(), newer);
    engine::DestroyImmediate(newer->gameObject());
    // The slot does not fall back to the older layer, though that one still exists.
    EXPECT_EQ(SparkleRect::Instance(), nullptr);
}

TEST_F(SparkleRectTest, WithoutASparkleInTheSceneATapStillAnswersWithTheSound) {
    engine::DestroyImmediate(sparkleRoot);
    Tap({960, 600});
    EXPECT_EQ(TapPlays(), 0);
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(trace.errors.empty());
}

// The layer lies under the rest of the canvas, so a button keeps its taps and does not sparkle.
TEST_F(SparkleRectTest, AButtonAboveTheLayerTakesItsTap) {
    // Anchored to the canvas corner, so its offset is measured from there and the tap at {100,
    // 100} lands on it.
    engine::GameObject* button = engine::GameObject::Create("Button", canvas);
    engine::UiRect& r = button->AddRect();
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = {100, 100};
    r.sizeDelta = {120, 80};
    button->AddComponent<engine::Image>();
    int clicks = 0;
    button->AddComponent<engine::Button>()->onClick.Add(engine::Delegate<>::Lambda(this, [&clicks] { ++clicks; }));
    EffectTemplates::CreateTapLayer(canvas);  // made after the button, still beneath it
    e.Step(DT);
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TapPlays(), 0);
    // Away from the button, where two layers now overlap, a tap must still give a single play.
    Tap({900, 500});
    EXPECT_EQ(TapPlays(), 1);
}

}  // namespace
}  // namespace effectstest
