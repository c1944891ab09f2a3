#pragma once
// The quit button: hands a back-key press to the scene's input handler (MenuSeams::OnEscapePress), which on
// the main scene is the quit gate. It makes no click sound of its own.
#include "ui/custom_button.h"

class QuitAnimatorButton : public CustomButton {
public:
    void OnClickHandle() override;
};
