/*
 * Starts and stops two separate lists of particle systems, one for the popup and one for finished
 * shapes, so that either can run without the other.
 */
#include "effects/confetti_particle_controller.h"

#include "effects/magical_sound.h"
#include "effects/particle_helpers.h"
#include "platform/engine/game_object.h"

void ConfettiParticleController::StartCelebration() {
    MagicalSound::Play();
    for (auto& system : brightEffect) ParticleHelpers::ActivateAndPlay(system);
}

void ConfettiParticleController::EndCelebration() {
    for (auto& system : brightEffect)
        if (auto* s = system.Get()) s->Stop();
}

void ConfettiParticleController::StartShapeCelebration() {
    for (auto& system : shapeCompletedEffect) ParticleHelpers::ActivateAndPlay(system);
}

void ConfettiParticleController::StopShapeCelebration() {
    for (auto& system : shapeCompletedEffect)
        if (auto* s = system.Get()) {
            // EndCelebration leaves its objects active; these go inactive, so the next
            // StartShapeCelebration needs ActivateAndPlay to switch them on again.
            s->gameObject()->SetActive(false);
            s->Stop();
        }
}
