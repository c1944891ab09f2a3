/*
 * Reads the flag at start and clears it only after the delayed sparkle, so a missing SparkleEffect
 * still uses it up.
 */
#include "effects/particle_on_start.h"

#include "effects/sparkle_effect.h"
#include "shell/local_storage.h"

void ParticleOnStart::OnStart() {
    if (LocalStorage::GetBool(IS_LOADED_KEY)) StartRoutine(SparkleSoon());
}

engine::Routine ParticleOnStart::SparkleSoon() {
    co_await engine::Seconds(DELAY);
    if (SparkleEffect* sparkle = SparkleEffect::Instance()) sparkle->ClickStar(pos);
    LocalStorage::SetBool(IS_LOADED_KEY, false);
}
