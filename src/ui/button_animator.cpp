/*
 * Translates pointer events on the hold button into the start and end of the gate's hold.
 */
#include "ui/button_animator.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "ui/button_animator_handler.h"

// Looked up at each event, so the gate need not exist when this component is created; without one
// the event does nothing.
ButtonAnimatorHandler* ButtonAnimator::Gate() const {
    return gameObject()->GetComponentInParent<ButtonAnimatorHandler>();
}

void ButtonAnimator::OnPointerEnter(engine::PointerEventData& /*data*/) {
    const engine::Input& in = engine::Engine::Current().input();
    // Entering counts only with the pointer already down, as when a press slides onto the button.
    if (!in.GetPointer()) return;  // hovering only
    if (ButtonAnimatorHandler* gate = Gate()) gate->BeginHold();
}

void ButtonAnimator::OnPointerExit(engine::PointerEventData& /*data*/) {
    if (ButtonAnimatorHandler* gate = Gate()) gate->ReleaseHold();
}

void ButtonAnimator::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (ButtonAnimatorHandler* gate = Gate()) gate->BeginHold();
}

void ButtonAnimator::OnPointerUp(engine::PointerEventData& /*data*/) {
    if (ButtonAnimatorHandler* gate = Gate()) gate->ReleaseHold();
}
