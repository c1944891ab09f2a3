#include "services/ads/internal/interstitial_ad.h"

#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"
#include "shell/dont_destroy_canvas.h"
#include "shell/local_storage.h"

namespace qmk::ads::InternalAds {
namespace {

void TraceAd(const char* action) {
    engine::Trace::Emit("ad", {{"kind", "interstitial"}, {"network", InterstitialAd::NETWORK}, {"action", action}});
}

}  // namespace

InterstitialAd::InterstitialAd(AdCallback onComplete)
    : internalAdPath(INTERNAL_AD_PATH), OnComplete(std::move(onComplete)) {
    // Set up at start-up, maybe before the first scene has made the persistent canvas: then the first
    // showing makes the popup.
    if (DontDestroy_Canvas::Instance()) CreateAd();
}

InterstitialAd::~InterstitialAd() {
    if (InternalAd* ad = internalAdCanvas.Get()) ad->onClose.RemoveAllOf(this);
}

void InterstitialAd::CreateAd() {
    DontDestroy_Canvas* canvas = DontDestroy_Canvas::Instance();
    if (!canvas) {
        engine::Trace::Error("house advert: no persistent canvas to put it on");
        return;
    }
    engine::GameObject* copy = engine::Resources::Instantiate(internalAdPath, canvas->gameObject());
    if (!copy) return;  // Instantiate reported the unknown template
    copy->SetActive(true);  // its creation hook runs: the first copy becomes the popup of the process
    InternalAd* ad = copy->GetComponent<InternalAd>();
    if (ad != InternalAd::Instance()) {
        // A second adapter (the name listed twice): the copy stood down, so share the live popup.
        engine::Destroy(copy);
        ad = InternalAd::Instance();
        if (!ad) {
            engine::Trace::Error("house advert: the template \"" + internalAdPath + "\" has no InternalAd");
            return;
        }
    } else {
        copy->SetActive(false);
    }
    internalAdCanvas = ad;
    // Keyed by this adapter, so another adapter sharing the popup is not answered for a showing it did not make.
    ad->onClose.Add(engine::Delegate<>::Lambda(this, [this] { OnAdClosed(); }));
}

void InterstitialAd::ShowAd() {
    if (!internalAdCanvas) CreateAd();
    InternalAd* ad = internalAdCanvas.Get();
    if (!ad || LocalStorage::GetSessionCount() <= 1) return;
    if (ad->IsShowing()) return;  // already on screen; its close answers
    ad->gameObject()->SetActive(true);
    ad->ShowAd();
    if (!ad->IsShowing()) return;  // a broken promo list was reported; nothing to wait for
    showing_ = true;
    TraceAd("show");
}

bool InterstitialAd::IsAdShowing() const {
    const InternalAd* ad = internalAdCanvas.Get();
    return showing_ && ad && ad->IsShowing();
}

void InterstitialAd::OnAdClosed() {
    if (!showing_) return;
    showing_ = false;
    TraceAd("close");
    if (OnComplete) OnComplete();
}

}  // namespace qmk::ads::InternalAds
