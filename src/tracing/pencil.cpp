/*
 * Turns a press into a call of the shared hook, passing the pencil and its object name. The
 * highlight is separate: a press does not switch it, so whoever handles the choice calls
 * EnableSelection and DisableSelection.
 */
#include "tracing/pencil.h"

#include "audio/other_audio_sources.h"
#include "platform/engine/game_object.h"

namespace ABC::Tracing {

engine::Animator* Pencil::animator() const {
    // Looked up on each call, so nothing cached can go stale.
    if (auto* own = gameObject()->GetComponent<engine::Animator>()) return own;
    return gameObject()->GetComponentInChildren<engine::Animator>(true);
}

void Pencil::EnableSelection() {
    if (engine::Animator* a = animator()) a->SetBool(RUN_SCALE, true);
    if (OtherAudioSources* sounds = OtherAudioSources::Instance()) sounds->PlayMagicalSound();
}

void Pencil::DisableSelection() {
    if (engine::Animator* a = animator()) a->SetBool(RUN_SCALE, false);
}

void Pencil::OnPointerDown(engine::PointerEventData&) {
    // Copied: the hook may replace itself while it runs.
    if (DownHook hook = onPencilDown) hook(this, gameObject()->name);
}

}  // namespace ABC::Tracing
