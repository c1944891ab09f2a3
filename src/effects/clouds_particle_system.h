#pragma once
// Drifting clouds a scene may carry. First-wins: the first one created is Instance() until it is destroyed; a
// later one removes itself (the component) at creation. The system is the first particle system on its object
// or below it, inactive ones included, found at creation.
#include "platform/engine/component.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/ref.h"

class CloudsParticleSystem final : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particleSystem;

    static CloudsParticleSystem* Instance() { return _instance.Get(); }

    void StartEffect();
    // Called after every scene load; the clouds keep drifting, so there is nothing to end yet.
    void EndEffect() {}

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
    static inline engine::Ref<CloudsParticleSystem> _instance;
};
