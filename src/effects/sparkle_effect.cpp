/*
 * Moves the scene's two particle systems to a point and plays them, adding the shared sound for
 * taps only. OnCreate claims the single instance slot; a later copy destroys its component, not
 * its object.
 */
#include "effects/sparkle_effect.h"

#include "effects/magical_sound.h"
#include "effects/particle_helpers.h"
#include "platform/engine/engine.h"

void SparkleEffect::OnCreate() {
    if (instance_ && instance_.Get() != this) {
        engine::Destroy(static_cast<engine::Component*>(this));
        return;
    }
    instance_ = this;
}

void SparkleEffect::ClickStar(engine::Vector3 val) {
    ParticleHelpers::PlayAt(ParticleEffect, val + ParticleHelpers::FORWARD * CLICK_DEPTH);
    MagicalSound::Play();
}

void SparkleEffect::ShowStar(engine::Vector3 val) { ParticleHelpers::PlayAt(brightEffect, val - ParticleHelpers::FORWARD); }

void SparkleEffect::Emit() {
    if (auto* s = brightEffect.Get()) s->Play();
}
