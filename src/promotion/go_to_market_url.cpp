/*
 * Turns a tap on a store button into a callback that waits behind the hold gate, through a helper
 * that other buttons can call too.
 */
#include "promotion/go_to_market_url.h"

#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "promotion/market_url_helper.h"
#include "ui/button_animator_handler.h"

bool OpenBehindHoldGate(const std::string& who, std::function<void()> onYes) {
    return ButtonAnimatorHandler::OpenBehind(std::move(onYes),
                                             who + ": no hold-to-confirm gate in this scene, nothing opened");
}

void GoToMarketUrl::OnStart() {
    if (promoId.googleMarketId.empty()) gameObject()->SetActive(false);
}

void GoToMarketUrl::OnClickHandle() {
    // Copied now: what the grown-up confirms is the page the child tapped.
    const std::string id = promoId.googleMarketId;
    // The callback captures these copies and not `this`, so it does not depend on the button still
    // existing when the gate completes.
    const PromotionType surface = type;
    OpenBehindHoldGate("store button " + gameObject()->name,
                       [id, surface] { MarketURLHelper::OpenMarketUrl(id, surface); });
}
