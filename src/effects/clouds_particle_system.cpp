/*
 * Ties one cloud effect to the scene hooks and starts its particles on request. OnCreate claims
 * the instance and finds the system, OnStart adds the AnyScene entry, and OnDestroy removes it
 * only if registered_ shows that this component added one.
 */
#include "effects/clouds_particle_system.h"

#include "effects/particle_helpers.h"
#include "platform/engine/engine.h"
#include "shell/scene_delegates.h"

void CloudsParticleSystem::OnCreate() {
    if (_instance && _instance.Get() != this) {
        engine::Destroy(static_cast<engine::Component*>(this));
        return;
    }
    _instance = this;
    particleSystem = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
}

void CloudsParticleSystem::OnStart() {
    SceneDelegates* hooks = SceneDelegates::Instance();
    // A duplicate that OnCreate has marked for destruction must not register.
    if (!hooks || IsDestroying()) return;
    hooks->AnyScene.Add<&CloudsParticleSystem::EndEffect>(this);
    registered_ = true;
}

void CloudsParticleSystem::OnDestroy() {
    // The registry outlives every scene: leave no entry behind for each cloudy scene that went.
    if (!registered_) return;
    if (SceneDelegates* hooks = SceneDelegates::Instance()) hooks->AnyScene.Remove<&CloudsParticleSystem::EndEffect>(this);
    registered_ = false;
}

void CloudsParticleSystem::StartEffect() { ParticleHelpers::ActivateAndPlay(particleSystem); }
