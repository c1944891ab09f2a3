#pragma once
// A store button: opens the page of `promoId`'s app, reported as `type`. It hides itself when it starts
// without a store id. A child's tap alone leads nowhere: the page opens only after a grown-up has held the
// hold-to-confirm gate to the end. It plays no click sound of its own (the gate speaks).
#include <functional>
#include <string>

#include "promotion/promo_id.h"
#include "promotion/promotion_type.h"
#include "ui/custom_button.h"

// Runs `onYes` once a grown-up completes the scene's hold gate (ButtonAnimatorHandler::Instance); a gate
// closed otherwise runs nothing. With no gate in the scene `who` is reported (trace error), nothing runs and
// false comes back.
bool OpenBehindHoldGate(const std::string& who, std::function<void()> onYes);

class GoToMarketUrl final : public CustomButton {
public:
    PromotionType type = PromotionType::None;
    PromoID promoId;

    void OnClickHandle() override;

protected:
    void OnStart() override;
};
