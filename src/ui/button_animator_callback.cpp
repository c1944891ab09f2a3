/*
 * Passes the end of one animation state to the gate above, by way of the animator's state-end
 * event.
 */
#include "ui/button_animator_callback.h"

#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "ui/button_animator_handler.h"

void ButtonAnimatorCallback::OnCreate() {
    // Without an animator on this object nothing is bound, and only a direct OnComplete call
    // reaches the gate.
    if (auto* animator = gameObject()->GetComponent<engine::Animator>())
        animator->onStateEnd.Add(engine::Delegate<const std::string&>::Bind<&ButtonAnimatorCallback::OnStateEnd>(this));
}

void ButtonAnimatorCallback::OnStateEnd(const std::string& state) {
    // The animator reports by state name, so renaming the hold state in one place only would stop
    // holds from completing.
    if (state == ButtonAnimatorHandler::HOLD_STATE) OnComplete();
}

void ButtonAnimatorCallback::OnComplete() {
    if (auto* gate = gameObject()->GetComponentInParent<ButtonAnimatorHandler>()) gate->OnComplete();
}
