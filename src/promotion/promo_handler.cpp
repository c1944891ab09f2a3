/*
 * Picks and shows one promoted app and leads to its store page. ShowPromo stores the app's Google
 * id in `url`, which OnClickHandle reads later, so the popup must be filled before its button is
 * of use.
 */
#include "promotion/promo_handler.h"

#include "audio/talker.h"
#include "platform/engine/random.h"
#include "promotion/go_to_market_url.h"
#include "promotion/market_url_helper.h"
#include "shell/local_storage.h"

void PromoHandler::OnCreate() {
    SlidePopup::OnCreate();
    instance_ = this;
}

bool PromoHandler::CanShowPromo() const {
    if (LocalStorage::GetSessionCount() % 2 != 0) return false;
    return !promos.empty();
}

PromoInfo PromoHandler::GetPromo() const {
    // An empty list has no entry to index, so it returns before the draw.
    if (promos.empty()) return {};
    return promos[engine::Random::Range(0, static_cast<int>(promos.size()))];
}

void PromoHandler::ShowPromo(const PromoInfo& promoInfo) {
    const auto& pictures = promoInfo.images;
    if (engine::Image* shown = image.Get(); shown && !pictures.empty())
        shown->sprite = pictures[engine::Random::Range(0, static_cast<int>(pictures.size()))];
    url = promoInfo.promoId.googleMarketId;
    Open(nullptr);
}

void PromoHandler::OnClickHandle() {
    // The id is copied at the tap, so a later ShowPromo cannot change the page this hold leads to.
    const std::string id = url;
    OpenBehindHoldGate("promo popup", [id] { MarketURLHelper::OpenMarketUrl(id, PromotionType::Promo); });
}

void PromoHandler::Close() {
    SlidePopup::Close();
    if (Talker* voice = Talker::Instance()) voice->PlayOnMainSceneOpened();
}
