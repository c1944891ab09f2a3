#pragma once
// The effects as a scene places them: each builder makes one effect's objects with their authored looks and
// timings, under `parent` (null: a scene root), wired to its component, and returns the effect's root object.
// Positions are world units for the default camera (half height 5, centred on the origin, 1280x800: x ±8).
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/resources.h"

class EffectTemplates {
public:
    EffectTemplates() = delete;

    // Drawn above the shape and its badges, below nothing in the world.
    static constexpr int EFFECT_ORDER = 100;
    static constexpr const char* CELEBRATION = "Celebration";
    static constexpr const char* SPARKLE = "SparkleEffect";
    static constexpr const char* TAP_LAYER = "SparkleRect";
    static constexpr const char* CLOUDS = "Clouds";
    static constexpr const char* STARS_BURST = "StarsBurst";
    // The seconds each authored system emits; the confetti then falls for its lifetime.
    static constexpr float CONFETTI_SECONDS = 1.2f;
    static constexpr float SHAPE_BURST_SECONDS = 0.5f;
    static constexpr float TAP_SPARKLE_SECONDS = 0.35f;

    // ConfettiParticleController: two confetti fountains from the lower corners and a glow behind the popup
    // (the popup's celebration, objects inactive until it starts), a stars and confetti burst at `shapeAt`
    // (a finished shape), and sparkles at `panelAt` (the picture panel).
    static engine::GameObject* CreateCelebration(engine::GameObject* parent, engine::Vector3 shapeAt = {0, 0, 0},
                                                 engine::Vector3 panelAt = {5, 0, 0});
    // SparkleEffect: the tap sparkle and its glow.
    static engine::GameObject* CreateSparkle(engine::GameObject* parent);
    // SparkleRect: a full-screen layer under `canvas` that catches taps, first among the canvas's children.
    static engine::GameObject* CreateTapLayer(engine::GameObject* canvas);
    // CloudsParticleSystem over soft drifting puffs, near the top of the view.
    static engine::GameObject* CreateClouds(engine::GameObject* parent);
    // The template a StarsEffect copies: a stars burst that plays once made.
    static engine::Resources::TemplateBuilder StarsBurstTemplate();
};
