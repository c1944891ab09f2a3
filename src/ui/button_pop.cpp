/*
 * Runs a coroutine that starts each button's growth without waiting for the one before: with a 1.0
 * s pop and a 0.5 s interval, neighbouring pops overlap by half.
 */
#include "ui/button_pop.h"

#include "platform/tween/tweens.h"
#include "ui/ui_sounds.h"

void ButtonPop::OnStart() { StartRoutine(PopButtons()); }

engine::Routine ButtonPop::PopButtons() {
    // The loop walks a copy, so changes to `buttons` during a wait cannot invalidate it.
    const auto list = buttons;
    for (const auto& entry : list) {
        engine::GameObject* button = entry.Get();
        if (!button) continue;
        if (mediaPoppingParticle) {
            mediaPoppingParticle->Stop();
            engine::Transform& burst = mediaPoppingParticle->transform();
            const engine::Vector3 at = button->transform().Position();
            burst.SetPosition({at.x, at.y, burst.Position().z});
        }
        tween::Scale(button, size, POP_SECONDS);
        if (mediaPoppingParticle) mediaPoppingParticle->Play();
        UiSounds::PlayButtonClick();
        co_await engine::Seconds(POP_INTERVAL);
    }
}
