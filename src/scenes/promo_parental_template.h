#pragma once
// The promotion surfaces' parental gate, built in code: "PromoParental" (the gate, a rect that stays active)
// holding "PromoParentalGate" (the part shown while the gate is open): a card with the grown-up wording and a
// large round "PromoHoldButton", ringed by the timer that fills clockwise from the top while it is held. The
// hold button is 260 reference pixels across, well above what a grown-up's thumb needs.
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "promotion/promo_parental.h"

namespace scenes {

struct PromoParentalTemplate {
    static constexpr const char* GATE = "PromoParental";
    static constexpr const char* SHOWN = "PromoParentalGate";
    static constexpr const char* HOLD_BUTTON = "PromoHoldButton";
    static constexpr const char* TIMER = "Timer";
    static constexpr const char* WORDING = "Grown-ups: press and hold";
    static constexpr float HOLD_BUTTON_SIDE = 260;
    // About 1.5 s of holding: long enough to be on purpose, short enough for a grown-up.
    static constexpr float SPEED = 0.66f;
};

// A hidden gate under `parent`, centred at `centre` of it; Show() opens it.
PromoParental* BuildPromoParental(engine::GameObject* parent, engine::Vector2 centre = {},
                                  float speed = PromoParentalTemplate::SPEED);

}  // namespace scenes
