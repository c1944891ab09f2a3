#pragma once
// A button for grown-ups: its click plays the button click and opens the hold-to-confirm gate
// (ButtonAnimatorHandler::Instance); a completed hold runs OnExecutionSuccess, a gate closed otherwise runs
// nothing. With no gate in the scene the click is reported (trace error) and nothing runs.
#include "ui/custom_button.h"

class AnimatorButton : public CustomButton {
public:
    void OnClickHandle() override;
    virtual void OnExecutionSuccess() {}
};
