#pragma once
// The celebration a tracing scene carries: confetti and glows for the praise popup, a burst for each finished
// shape, and the picture panel's particles. The scene sets the three fields; systems whose objects are gone
// are passed over.
#include <vector>

#include "effects/i_celebrate.h"
#include "platform/engine/component.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/ref.h"

class ConfettiParticleController final : public engine::Component, public ICelebrate {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> brightEffect;
    std::vector<engine::Ref<engine::ParticleSystem>> shapeCompletedEffect;
    engine::Ref<engine::ParticleSystem> alphabetPanelEffect;

    // The sparkle sound, then every bright system activated and started, in order.
    void StartCelebration() override;
    // Stops the bright systems; their objects stay active so the next start simply restarts them.
    void EndCelebration() override;
    void StartShapeCelebration() override;
    // Deactivates and stops the shape bursts.
    void StopShapeCelebration();
    engine::Ref<engine::ParticleSystem> GetParticleSystem() override { return alphabetPanelEffect; }
};
