#pragma once
// The settings button: opening the options tray needs the gate, closing it does not. With the tray open a
// click toggles it at once (no gate, no click sound); otherwise it is a gated click whose success toggles
// the tray. The tray is reached through MenuSeams (IsTrayOpen, TogglePanel).
#include "ui/animator_button.h"

class SettingsAnimatorButton : public AnimatorButton {
public:
    void OnClickHandle() override;
    void OnExecutionSuccess() override;
};
