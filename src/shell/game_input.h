#pragma once
// The mini-game scenes' input handler: a back press runs the quit gate's first step (UserInput), withdraws it
// at once as the tracing scenes do, then goes home.
#include "shell/user_input.h"

class GameInput : public UserInput {
public:
    void OnEscapePress() override;
};
