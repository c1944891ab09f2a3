#pragma once
// The scene's sparkle: a star burst where the child taps, and a glow that other code can call up. First-wins:
// the first one created is Instance() until it is destroyed; a later one removes itself (the component) at
// creation, so a scene that carries its own copy does not steal the taps.
#include "effects/i_sparkle.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/ref.h"

class SparkleEffect final : public engine::Component, public ISparkle {
public:
    static constexpr float CLICK_DEPTH = 5;  // the tap sparkle sits this far behind the tapped point

    engine::Ref<engine::ParticleSystem> ParticleEffect;  // the tap sparkle
    engine::Ref<engine::ParticleSystem> brightEffect;    // the glow

    static SparkleEffect* Instance() { return instance_.Get(); }

    // The tap sparkle 5 units behind `val`, started, with the sparkle sound.
    void ClickStar(engine::Vector3 val);
    // The glow 1 unit in front of `val`, started.
    void ShowStar(engine::Vector3 val);
    void Show(engine::Vector3 val) override { ShowStar(val); }
    // The glow again, where it is.
    void Emit();
    void Destroy() override {}

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<SparkleEffect> instance_;
};
