/*
 * Whichever gate is used gets the same callback, which does nothing if the poster has gone by
 * then; otherwise it asks for the store page first and calls complete, when set, after it.
 */
#include "promotion/show_promo.h"

#include "platform/engine/game_object.h"
#include "promotion/go_to_market_url.h"
#include "promotion/market_url_helper.h"

void ShowPromo::ClickButton() {
    engine::Ref<ShowPromo> self = this;
    auto onYes = [self] {
        if (self) self->OpenStore();
    };
    if (PromoParental* gate = parental.Get()) {
        gate->Show(onYes);
        return;
    }
    OpenBehindHoldGate("poster " + gameObject()->name, onYes);
}

void ShowPromo::OpenStore() {
    MarketURLHelper::OpenMarketUrl(promo.marketID, PromotionType::None);
    if (complete) complete();
}
