/*
 * Drives one SDK interstitial through load, show and close, with two flags recording which phase
 * it is in. The SDK's events move the flags, and the closed event leads back to RequestAd, which
 * makes a new object for the next advert.
 */
#include "services/ads/admob/google_interestial_ad.h"

#include <utility>

#include "services/ads/admob/google_request.h"

namespace qmk::ads::admob {

GoogleInterestialAd::~GoogleInterestialAd() {
    if (!interstitial) return;
    Unsubscribe();
    interstitial->Destroy();
}

void GoogleInterestialAd::RequestAd() {
    if (!Enabled()) return;
    if ((interstitial && interstitial->IsLoaded()) || isLoadingInProgress) return;
    // An object still held here is neither loaded nor loading, for instance one that was shown or
    // failed, so it is replaced.
    if (interstitial) {
        Unsubscribe();
        interstitial->Destroy();
    }
    interstitial = std::make_unique<platform::ads::InterstitialAd>(Network(), UnitId());
    // The handlers capture this, which is why Unsubscribe comes before each Destroy.
    interstitial->OnAdClosed.Add(engine::Delegate<>::Lambda(this, [this] { OnClosed(); }));
    interstitial->OnAdLoaded.Add(engine::Delegate<>::Lambda(this, [this] { OnLoaded(); }));
    interstitial->OnAdFailedToLoad.Add(
        engine::Delegate<const std::string&>::Lambda(this, [this](const std::string&) { OnFailed(); }));
    interstitial->LoadAd(GoogleRequest(ChildDirectedTag()));
    isLoadingInProgress = true;
}

void GoogleInterestialAd::Unsubscribe() {
    interstitial->OnAdClosed.RemoveAllOf(this);
    interstitial->OnAdLoaded.RemoveAllOf(this);
    interstitial->OnAdFailedToLoad.RemoveAllOf(this);
}

bool GoogleInterestialAd::IsAdReady() { return interstitial && interstitial->IsLoaded(); }

void GoogleInterestialAd::ShowAd() {
    if (interstitial && interstitial->Show()) isShowing = true;
}

void GoogleInterestialAd::OnLoaded() { isLoadingInProgress = false; }

void GoogleInterestialAd::OnFailed() { isLoadingInProgress = false; }

void GoogleInterestialAd::OnClosed() {
    // The flag is cleared before the callback runs, so a callback that asks IsAdShowing() already
    // gets false.
    const bool shown = std::exchange(isShowing, false);
    if (shown && OnComplete) OnComplete();
    RequestAd();
}

}  // namespace qmk::ads::admob
