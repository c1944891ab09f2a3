#include "services/ads/internal/internal_ad.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/trace.h"
#include "promotion/market_url_helper.h"

void InternalAd::OnCreate() {
    SlidePopup::OnCreate();
    if (InternalAd* first = instance_.Get(); first && first != this) {
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void InternalAd::OnDestroy() {
    // The gate the template built beside the popup goes with it (a stood-down copy's too).
    if (ButtonAnimatorHandler* own = gate.Get(); own && !own->gameObject()->IsChildOf(gameObject()))
        engine::Destroy(own->gameObject());
    if (!showing_) return;
    showing_ = false;
    // Its whole root going is the end of the process (the popup sits on the persistent canvas): nobody is left
    // waiting then, and the callers' objects may already be gone.
    if (gameObject()->Root()->IsDestroying()) return;
    onClose.Invoke();
}

void InternalAd::ShowAd() {
    if (promos.empty()) {
        engine::Trace::Error("house advert not shown: it has no promos");
        return;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(promos.size()));
    const PromoInfo& promo = promos[static_cast<size_t>(pick)];
    if (promo.images.empty() || !promo.images.front()) {
        engine::Trace::Error("house advert not shown: promo \"" + promo.promoId.googleMarketId +
                             "\" has no picture");
        return;
    }
    currentElement = pick;
    if (whiteImage) {
        whiteImage->sprite = promo.images.front();
        whiteImage->SetEnabled(true);
    }
    showing_ = true;
    Open(nullptr);
}

void InternalAd::OnClose() {
    // Only a showing ends: a second press on the close control while it slides out runs nothing twice.
    if (!showing_) return;
    showing_ = false;
    Close();
    onClose.Invoke();
}

ButtonAnimatorHandler* InternalAd::Gate() const {
    if (ButtonAnimatorHandler* own = gate.Get()) return own;
    return ButtonAnimatorHandler::Instance();
}

void InternalAd::OnClicked() {
    if (!showing_) return;
    // No way to ask a grown-up: the link stays shut rather than open to a child's tap.
    engine::Ref<InternalAd> self = this;
    ButtonAnimatorHandler::OpenBehind(
        [self] {
            if (InternalAd* ad = self.Get()) ad->OpenAfterGate();
        },
        "house advert: no hold-to-confirm gate, store page not opened", Gate());
}

void InternalAd::OpenAfterGate() {
    if (!showing_) return;
    if (currentElement < 0 || static_cast<size_t>(currentElement) >= promos.size()) return;
    MarketURLHelper::OpenMarketUrl(promos[static_cast<size_t>(currentElement)].promoId.googleMarketId,
                                   PromotionType::Promo);
}
