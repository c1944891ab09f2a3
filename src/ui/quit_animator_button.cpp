/*
 * Passes the click straight to the input handler's slot without calling the base class, or traces
 * an error when the slot is empty.
 */
#include "ui/quit_animator_button.h"

#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "ui/menu_seams.h"

void QuitAnimatorButton::OnClickHandle() {
    if (!MenuSeams::OnEscapePress) {
        engine::Trace::Error("button " + gameObject()->name + ": no input handler in this scene");
        return;
    }
    MenuSeams::OnEscapePress();
}
