#pragma once
// A cloud that starts drifting after its own delay: a direction (even odds), a speed and a size are drawn from
// the run's seed each time it starts, and its Animator plays "FloatingRight" or "FloatingLeft".
#include "ui/delay_animation.h"

class CloudMovement : public DelayAnimation {
public:
    static constexpr const char* FLOATING_RIGHT = "FloatingRight";
    static constexpr const char* FLOATING_LEFT = "FloatingLeft";

    float minScale = 1;
    float maxScale = 1;

    void StartAnimation() override;
};
