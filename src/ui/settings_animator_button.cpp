/*
 * Picks between an immediate toggle and the gated click by asking whether the tray is open; both
 * ways end in OnExecutionSuccess.
 */
#include "ui/settings_animator_button.h"

#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "ui/menu_seams.h"

void SettingsAnimatorButton::OnClickHandle() {
    // An empty slot counts as not open, so the click takes the gated way.
    if (MenuSeams::IsTrayOpen && MenuSeams::IsTrayOpen()) {
        OnExecutionSuccess();
        return;
    }
    AnimatorButton::OnClickHandle();
}

void SettingsAnimatorButton::OnExecutionSuccess() {
    if (!MenuSeams::TogglePanel) {
        engine::Trace::Error("button " + gameObject()->name + ": no options tray in this scene");
        return;
    }
    MenuSeams::TogglePanel();
}
