#pragma once
// The tracing game's one way into the effects: the praise popup's big celebration, the burst when a shape is
// finished, and the picture panel's particles after a letter.
#include "platform/engine/particle_system.h"
#include "platform/engine/ref.h"

class ICelebrate {
public:
    virtual ~ICelebrate() = default;
    virtual void StartCelebration() = 0;
    virtual void EndCelebration() = 0;
    virtual void StartShapeCelebration() = 0;
    // The picture panel's particles; null when the scene set none.
    virtual engine::Ref<engine::ParticleSystem> GetParticleSystem() = 0;
};
