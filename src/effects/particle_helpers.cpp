/*
 * Both helpers resolve the reference first and do nothing on null; only ActivateAndPlay switches
 * the object on, so PlayAt leaves an inactive one inactive.
 */
#include "effects/particle_helpers.h"

#include "platform/engine/game_object.h"

void ParticleHelpers::ActivateAndPlay(const engine::Ref<engine::ParticleSystem>& system) {
    auto* s = system.Get();
    if (!s) return;
    s->gameObject()->SetActive(true);
    s->Play();
}

void ParticleHelpers::PlayAt(const engine::Ref<engine::ParticleSystem>& system, engine::Vector3 world) {
    auto* s = system.Get();
    if (!s) return;
    s->transform().SetPosition(world);
    s->Play();
}
