#pragma once
// The rate-us button: a gated click whose success starts the rating flow (MenuSeams::OnStartRatingProcess).
#include "ui/animator_button.h"

class RateUsAnimatorButton : public AnimatorButton {
public:
    void OnExecutionSuccess() override;
};
