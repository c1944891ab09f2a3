/*
 * Puts a hold-to-confirm gate between a click and the button's action, which runs from the gate's
 * callback and not from the click itself.
 */
#include "ui/animator_button.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/trace.h"
#include "ui/button_animator_handler.h"
#include "ui/ui_sounds.h"

void AnimatorButton::OnClickHandle() {
    UiSounds::PlayButtonClick();
    ButtonAnimatorHandler* gate = ButtonAnimatorHandler::Instance();
    if (!gate) {
        engine::Trace::Error("button " + gameObject()->name + ": no hold-to-confirm gate in this scene");
        return;
    }
    // The gate answers later, when the button may already be gone; the reference lets the callback
    // notice that.
    engine::Ref<AnimatorButton> self = this;
    gate->OpenButtonHandler([self](bool completed) {
        if (completed && self) self->OnExecutionSuccess();
    });
}
