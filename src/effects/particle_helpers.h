#pragma once
// Small steps every effect component repeats on the particle systems the scene gave it.
#include "platform/engine/math.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/ref.h"

class ParticleHelpers {
public:
    ParticleHelpers() = delete;

    // The far side of the scene from the camera: the engine's cameras look along +z.
    static constexpr engine::Vector3 FORWARD{0, 0, 1};

    // Activates the system's object and (re)starts it; a system whose object is gone is passed over.
    static void ActivateAndPlay(const engine::Ref<engine::ParticleSystem>& system);
    // Puts the system's object at a world point and (re)starts it.
    static void PlayAt(const engine::Ref<engine::ParticleSystem>& system, engine::Vector3 world);
};
