/*
 * Turns back presses, polled each frame or sent by the quit button, into a two-step quit.
 * isQuitting carries the state from one press to the next, and gateOpenedByPress_ tells
 * WithdrawQuitGate whether the latest step opened a gate that it has to close.
 */
#include "shell/user_input.h"

#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/trace.h"
#include "ui/button_animator_handler.h"
#include "ui/menu_seams.h"

void UserInput::OnCreate() {
    instance_ = this;
    MenuSeams::OnEscapePress = [] {
        if (UserInput* input = Instance()) input->OnEscapePress();
    };
}

void UserInput::OnDestroy() {
    // When a newer handler has already taken over, the older one's end must leave the newer
    // registration alone.
    if (instance_.Get() != this) return;
    instance_ = nullptr;
    MenuSeams::OnEscapePress = nullptr;
}

void UserInput::OnFrame(float /*dt*/) {
    if (engine::Engine::Current().input().GetBackKeyDown()) OnEscapePress();
}

void UserInput::OnEscapePress() { QuitGateStep(true); }

void UserInput::QuitGateStep(bool gateExpected) {
    gateOpenedByPress_ = false;
    if (isQuitting) {
        engine::Device::Quit();
        return;
    }
    isQuitting = true;
    ButtonAnimatorHandler* gate = ButtonAnimatorHandler::Instance();
    if (!gate) {
        if (gateExpected) engine::Trace::Error("back key: no hold-to-confirm gate in this scene");
        return;
    }
    // The gate may answer after this handler is gone, so the callback checks a reference instead
    // of using a bare pointer.
    engine::Ref<UserInput> self = this;
    gate->OpenButtonHandler([self](bool completed) {
        if (!completed) return;
        if (self) self->isQuitting = false;
        engine::Device::Quit();
    });
    gateOpenedByPress_ = true;
}

void UserInput::WithdrawQuitGate() {
    isQuitting = false;
    if (!gateOpenedByPress_) return;
    gateOpenedByPress_ = false;
    ButtonAnimatorHandler* gate = ButtonAnimatorHandler::Instance();
    // Its "not completed" answer reaches the callback above, which does nothing.
    if (gate && gate->IsGateOpen()) gate->Close();
}
