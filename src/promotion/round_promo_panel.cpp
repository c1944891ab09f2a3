/*
 * Two entries are tracked side by side: chosenPromo follows the icon as the timer turns it, while
 * marketUrl is set only by a tap on the icon. ShowPromo must therefore run before OnClickHandle,
 * which reports and opens whatever id the last tap left.
 */
#include "promotion/round_promo_panel.h"

#include "platform/engine/random.h"
#include "promotion/go_to_market_url.h"
#include "promotion/market_info.h"
#include "promotion/market_url_helper.h"
#include "shell/app_constants.h"
#include "telemetry/analytics_script.h"

void RoundPromoPanel::OnCreate() { instance_ = this; }

void RoundPromoPanel::OnStart() {
    if (allPromoData.empty()) return;
    chosenPromo = allPromoData.front();
    // Shows entry 0 and leaves currentElement at 1, so the first timer tick brings the second
    // entry.
    ChangeIcon();
    ScheduleRepeating(ICON_CHANGE, AppConstants::PROMO_DELAY, AppConstants::PROMO_DELAY, [this] { ChangeIcon(); });
}

void RoundPromoPanel::ChangeIcon() {
    if (allPromoData.empty()) return;
    // The index and the list are both public, so the index is checked again on every turn.
    if (currentElement < 0 || currentElement >= static_cast<int32_t>(allPromoData.size())) currentElement = 0;
    chosenPromo = allPromoData[currentElement];
    if (engine::Image* icon = roundPromoImage.Get()) icon->sprite = chosenPromo.iconSprite;
    currentElement = (currentElement + 1) % static_cast<int32_t>(allPromoData.size());
}

void RoundPromoPanel::ShowPromo() {
    // Taken at the tap because the icon keeps turning behind the big picture; the store button
    // must lead to the app whose picture was opened.
    marketUrl = chosenPromo.marketId;
    AnalyticsScript::Instance()->SendEvent(std::string(CLICKED_EVENT) + PromotionTypeName(PromotionType::RoundPromo),
                                           MarketInfoName(MarketInfo::Google), marketUrl);
    const auto& pictures = chosenPromo.splashImage;
    if (engine::Image* main = mainImage.Get(); main && !pictures.empty())
        main->sprite = pictures[engine::Random::Range(0, static_cast<int>(pictures.size()))];
    if (SlidePopup* card = bigPicture.Get()) card->Open(nullptr);
}

void RoundPromoPanel::OnClickHandle() {
    AnalyticsScript::Instance()->SendEvent(std::string(MarketURLHelper::EVENT_PREFIX) +
                                               PromotionTypeName(PromotionType::RoundPromo),
                                           MarketInfoName(MarketInfo::Google), marketUrl);
    // The page the grown-up confirms is the one on show when the button was tapped.
    const std::string id = marketUrl;
    OpenBehindHoldGate("round promo button", [id] { MarketURLHelper::OpenMarketUrl(id, PromotionType::Promo); });
}
