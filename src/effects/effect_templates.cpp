/*
 * Builds ready-made effect objects in code. MakeSystem creates each particle system and its
 * callers tune it; celebration, sparkle and clouds hang theirs under a root whose component is
 * handed them or looks them up. Order matters: creation hooks run once an object is active, so
 * sparkle and clouds keep the root inactive until everything those hooks need is in place.
 */
#include "effects/effect_templates.h"

#include <vector>

#include "effects/clouds_particle_system.h"
#include "effects/confetti_particle_controller.h"
#include "effects/sparkle_effect.h"
#include "effects/sparkle_rect.h"
#include "platform/engine/graphic.h"
#include "platform/engine/particle_system.h"

using engine::Color;
using engine::GameObject;
using engine::ParticleKind;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// Built inactive so the system is configured before any of its hooks run; `active` says how it is left.
ParticleSystem* MakeSystem(const char* name, ParticleKind kind, GameObject* parent, Vector3 at, bool active) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetActive(false);
    o->transform().SetPosition(at);
    auto* system = o->AddComponent<ParticleSystem>(kind);
    system->sortingOrder = EffectTemplates::EFFECT_ORDER;
    // This is the object's own flag only; below an inactive root the system stays dormant until
    // the root is switched on.
    o->SetActive(active);
    return system;
}

// Left inactive until the celebration activates it. If emission lasts a full lifetime, 70 at once
// plus 60 a second over 3.2 s makes 262 pieces, just about the cap of 260.
ParticleSystem* MakeFountain(const char* name, GameObject* parent, Vector3 at) {
    ParticleSystem* s = MakeSystem(name, ParticleKind::Confetti, parent, at, false);
    s->duration = EffectTemplates::CONFETTI_SECONDS;
    s->burst = 70;
    s->rate = 60;
    s->maxParticles = 260;
    s->startSpeed = 12;
    s->startSize = 0.26f;
    s->startLifetime = 3.2f;
    s->spawnRadius = 0.3f;
    return s;
}

}  // namespace

GameObject* EffectTemplates::CreateCelebration(GameObject* parent, Vector3 shapeAt, Vector3 panelAt) {
    GameObject* root = GameObject::Create(CELEBRATION, parent);
    // This component declares no creation hook, so its fields can be filled after it is added to
    // an active root.
    auto* controller = root->AddComponent<ConfettiParticleController>();

    // Paper only: a soft glow here lies under the praise card and its dimmed backdrop, where it changed no pixel
    // by more than two steps in 255 and cost most of a software frame.
    controller->brightEffect = {MakeFountain("ConfettiLeft", root, {-6.5f, -5.2f, 0}),
                                MakeFountain("ConfettiRight", root, {6.5f, -5.2f, 0})};

    // Stars and paper share one position and one duration, so they go off as a single burst.
    ParticleSystem* stars = MakeSystem("ShapeStars", ParticleKind::Stars, root, shapeAt, false);
    stars->duration = SHAPE_BURST_SECONDS;
    stars->burst = 30;
    stars->startSize = 0.42f;
    stars->startSpeed = 5.5f;
    ParticleSystem* paper = MakeSystem("ShapeConfetti", ParticleKind::Confetti, root, shapeAt, false);
    paper->duration = SHAPE_BURST_SECONDS;
    paper->burst = 40;
    paper->rate = 30;
    paper->startSpeed = 8;
    controller->shapeCompletedEffect = {stars, paper};

    // Left active, unlike the other four: GetParticleSystem hands it out as it is and activates
    // nothing.
    ParticleSystem* panel = MakeSystem("PanelSparkles", ParticleKind::Sparkle, root, panelAt, true);
    panel->duration = 1.5f;
    panel->burst = 16;
    panel->rate = 24;
    panel->spawnRadius = 1.6f;
    panel->startSize = 0.3f;
    panel->startLifetime = 1;
    controller->alphabetPanelEffect = panel;
    return root;
}

GameObject* EffectTemplates::CreateSparkle(GameObject* parent) {
    GameObject* root = GameObject::Create(SPARKLE, parent);
    root->SetActive(false);  // its component decides first-wins at creation, with its fields set
    auto* sparkle = root->AddComponent<SparkleEffect>();

    // Active but still dormant under the inactive root, so the values below are set before its
    // hooks run.
    ParticleSystem* tap = MakeSystem("TapSparkle", ParticleKind::Sparkle, root, {0, 0, 0}, true);
    tap->duration = TAP_SPARKLE_SECONDS;
    tap->burst = 14;
    tap->rate = 30;
    tap->spawnRadius = 0.25f;
    tap->startSpeed = 1.6f;
    tap->startSize = 0.32f;
    tap->startLifetime = 0.7f;
    // One above the glow, which keeps EFFECT_ORDER, so the sparkles draw over it.
    tap->sortingOrder = EFFECT_ORDER + 1;
    ParticleSystem* glow = MakeSystem("SparkleGlow", ParticleKind::Glow, root, {0, 0, 0}, true);
    // One start gives 3 glows at once plus 10 a second for 0.3 s, about six, and then ends.
    glow->loop = false;
    glow->duration = 0.3f;
    glow->burst = 3;
    glow->rate = 10;
    glow->startSize = 1.4f;
    glow->startLifetime = 0.6f;
    sparkle->ParticleEffect = tap;
    sparkle->brightEffect = glow;
    root->SetActive(true);
    return root;
}

GameObject* EffectTemplates::CreateTapLayer(GameObject* canvas) {
    GameObject* layer = GameObject::Create(TAP_LAYER, canvas);
    layer->AddRect().Stretch();
    layer->AddComponent<engine::Graphic>();  // invisible, catches the pointer
    layer->AddComponent<SparkleRect>();
    // First among its siblings means behind them, so buttons in front still get their own presses.
    layer->SetAsFirstSibling();
    return layer;
}

GameObject* EffectTemplates::CreateClouds(GameObject* parent) {
    GameObject* root = GameObject::Create(CLOUDS, parent);
    root->SetActive(false);
    // Stays inactive even when the root is switched on; the component's search covers inactive
    // systems.
    ParticleSystem* puffs = MakeSystem("CloudPuffs", ParticleKind::Glow, root, {0, 3.6f, 2}, false);
    puffs->sortingOrder = -10;  // far behind everything
    puffs->rate = 3;
    puffs->burst = 8;
    puffs->spawnRadius = 6;
    puffs->startSpeed = 0.3f;
    puffs->startSize = 2.6f;
    puffs->startLifetime = 8;
    // At 3 a second living 8 s, 24 puffs are in the air; the opening 8 could make that 32, so the
    // cap trims it slightly.
    puffs->maxParticles = 30;
    puffs->startColors = {Color::FromBytes(255, 255, 255, 150)};
    // Looks for its system at creation, so the puffs must exist before the root is activated.
    root->AddComponent<CloudsParticleSystem>();
    root->SetActive(true);
    return root;
}

// Returns a builder that captures nothing: it can be kept and run repeatedly, each run making a
// new burst under the given parent.
engine::Resources::TemplateBuilder EffectTemplates::StarsBurstTemplate() {
    return [](GameObject* parent) -> GameObject* {
        ParticleSystem* s = MakeSystem(STARS_BURST, ParticleKind::Stars, parent, {0, 0, 0}, false);
        // Has to be set before the activation below, which is the moment it is acted on.
        s->playOnAwake = true;
        s->burst = 24;
        s->startSize = 0.35f;
        s->gameObject()->SetActive(true);
        return s->gameObject();
    };
}
