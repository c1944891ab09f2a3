#pragma once
// A bird that sets off after its own delay in a direction drawn with even odds, at a drawn speed, facing where
// it flies: "FloatingRight" with the picture turned round (-1, 1, 1), "FloatingLeft" as drawn (1, 1, 1).
#include "ui/delay_animation.h"

class BirdMovement : public DelayAnimation {
public:
    static constexpr const char* FLOATING_RIGHT = "FloatingRight";
    static constexpr const char* FLOATING_LEFT = "FloatingLeft";

    void StartAnimation() override;
};
