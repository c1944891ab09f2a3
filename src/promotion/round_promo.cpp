/*
 * Handles the popup's taps. Open dresses the popup and notes the store id in url before the hold
 * gate is up, and the store button later opens that noted id. chosenPromo must be filled before
 * Open, which reads the id, the event's value and the pictures from it.
 */
#include "promotion/round_promo.h"

#include <algorithm>

#include "platform/engine/random.h"
#include "promotion/go_to_market_url.h"
#include "promotion/market_info.h"
#include "promotion/market_url_helper.h"
#include "promotion/round_promo_panel.h"
#include "telemetry/analytics_script.h"

void RoundPromo::OnCreate() {
    SlidePopup::OnCreate();
    instance_ = this;
}

void RoundPromo::Open(IPanelManager* panelManager) {
    const std::string& id = chosenPromo.promoId.googleMarketId;
    AnalyticsScript::Instance()->SendEvent(std::string(RoundPromoPanel::CLICKED_EVENT) +
                                               PromotionTypeName(PromotionType::RoundPromo),
                                           MarketInfoName(MarketInfo::Google), id);
    const auto& pictures = chosenPromo.images;
    if (engine::Image* shown = image.Get(); shown && !pictures.empty())
        shown->sprite = pictures[engine::Random::Range(0, static_cast<int>(pictures.size()))];
    url = id;
    // The gate may answer after the popup has gone, so the callback holds a Ref and tests it
    // instead of trusting this.
    engine::Ref<RoundPromo> self = this;
    OpenBehindHoldGate("round promo popup", [self, panelManager] {
        if (self) self->SlidePopup::Open(panelManager);
    });
}

void RoundPromo::OnClickHandle() {
    AnalyticsScript::Instance()->SendEvent(std::string(MarketURLHelper::EVENT_PREFIX) +
                                               PromotionTypeName(PromotionType::RoundPromo),
                                           MarketInfoName(MarketInfo::Google), chosenPromo.promoId.googleMarketId);
    MarketURLHelper::OpenMarketUrl(url, PromotionType::Promo);
}

void RoundPromo::ScrollPromo() {
    engine::Image* shown = image.Get();
    if (!shown) return;
    const auto& pictures = chosenPromo.images;
    // Sprites are matched by pointer, not by content. An empty list or a picture from elsewhere
    // stops below, so front() is reached only with at least one entry.
    auto at = std::find(pictures.begin(), pictures.end(), shown->sprite);
    if (at == pictures.end()) return;
    ++at;
    shown->sprite = at == pictures.end() ? pictures.front() : *at;
}

void RoundPromo::Close() { SlidePopup::Close(); }
