/*
 * Decides whether a quit request leaves the app at once or must first pass the hold-to-confirm
 * gate. isQuitting marks the time the gate is open, and the gate's callback clears it.
 */
#include "shell/main_app_input.h"

#include "platform/engine/device.h"
#include "platform/engine/trace.h"
#include "shell/input_seams.h"
#include "ui/button_animator_handler.h"
#include "ui/option_panel.h"

namespace {
constexpr const char* ESCAPE_AFTER_GATE = "MainAppInput.OnEscapePress";
}  // namespace

void MainAppInput::TryQuitting() {
    if (OptionPanel* tray = OptionPanel::Instance()) tray->HidePanel();
    if (InputSeams::IsRatingInProgress && InputSeams::IsRatingInProgress()) {
        ExitApplication();
        return;
    }
    if (isQuitting) {
        // Cleared before leaving, because an app that only went to the background may come back
        // and should then ask again.
        isQuitting = false;
        ExitApplication();
        return;
    }
    ButtonAnimatorHandler* gate = ButtonAnimatorHandler::Instance();
    if (!gate) {
        engine::Trace::Error("quit: no hold-to-confirm gate in this scene");
        return;
    }
    // Set only once a gate is found; set earlier, a scene without one would let the next call exit
    // unconfirmed.
    isQuitting = true;
    engine::Ref<MainAppInput> self = this;
    gate->OpenButtonHandler([self](bool completed) {
        if (!self) return;
        self->isQuitting = false;
        // The gate is still inside its own completion here; the quit gate opens it again once it has closed.
        if (completed) self->Schedule(ESCAPE_AFTER_GATE, 0, [self] {
            if (self) self->OnEscapePress();
        });
    });
}

void MainAppInput::ExitApplication() {
    try {
        engine::Device::MoveToBackground();
    } catch (...) {
        engine::Device::Quit();
    }
}
