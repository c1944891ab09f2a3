/*
 * Feeds a process-wide queue of texts to the current scene's toast, one per animation. Each frame
 * first waits for the last trigger to take effect, then for the clip to end, and only then shows
 * the next text. Without an animator neither wait applies, so one text is shown per frame.
 */
#include "ui/pop_up.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "ui/ui_sounds.h"

void PopUp::PopIn(const std::string& text) {
    // Only waiting texts are compared; the one on screen has left the queue and can be queued
    // again.
    if (std::find(messages.begin(), messages.end(), text) != messages.end()) return;
    messages.push_back(text);
}

void PopUp::OnCreate() { instance_ = this; }

void PopUp::OnStart() {
    if (!anim) anim = gameObject()->GetComponentInChildren<engine::Animator>(true);
    if (!message) message = gameObject()->GetComponentInChildren<engine::Text>(true);
}

void PopUp::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

bool PopUp::PopInPlaying() const {
    if (!anim) return false;
    const engine::AnimatorState* state = anim->CurrentState();
    if (!state || state->name != POP_IN) return false;
    // A clip that plays once counts as playing at 0.4 and as finished at 1, even if the animator
    // stays in the state; a looping one counts for as long as the state lasts.
    return state->loop || anim->NormalizedTime() < 1;
}

void PopUp::OnFrame(float) {
    if (awaitingPopIn_) {
        // Without a "PopIn" state the trigger can never be taken; do not hold the queue for it.
        const bool canPlay = anim && anim->Controller() && anim->Controller()->FindState(POP_IN);
        if (canPlay && !anim->IsInState(POP_IN)) return;
        awaitingPopIn_ = false;
    }
    if (messages.empty() || PopInPlaying()) return;
    ShowNext();
}

void PopUp::ShowNext() {
    std::string next = std::move(messages.front());
    messages.pop_front();
    if (message) message->text = next;
    if (anim) {
        anim->SetTrigger(POP_IN);
        awaitingPopIn_ = true;
    }
    UiSounds::PlayPlopIn();
    engine::Trace::Emit("toast", {{"message", next}});
}
