#include "services/ads/superawesome/interstitial_ad.h"

#include <utility>

#include "services/ads/superawesome/sa_manager.h"
#include "services/netstatus/qk_internet.h"
#include "services/remote/ad_ids.h"

namespace qmk::ads::SuperawesomeAds {

using platform::ads::SAEvent;
using platform::ads::SAInterstitialAd;

InterstitialAd::InterstitialAd(AdCallback onComplete) : OnComplete(std::move(onComplete)) {
    SAInterstitialAd::SetCallback(
        engine::Delegate<int, SAEvent>::Lambda(this, [this](int p, SAEvent e) { OnEvent(p, e); }));
    SAInterstitialAd::EnableBackButton();
    SAInterstitialAd::DisableParentalGate();
    SAInterstitialAd::SetOrientation(platform::ads::SAOrientation::LANDSCAPE);
    RequestAd();
}

InterstitialAd::~InterstitialAd() { SAInterstitialAd::RemoveCallbackOf(this); }

void InterstitialAd::RequestAd() {
    if (!netStatus::QKInternet::CheckInternet() || !AdIds::superAwesomeEnabled || IsAdReady() || isLoadingInProgress)
        return;
    std::optional<int> placement = Placement(Manager::SA_INT_ID());
    if (!placement) return;
    SAInterstitialAd::Load(*placement);
    isLoadingInProgress = true;
}

bool InterstitialAd::IsAdReady() {
    std::optional<int> placement = Placement(Manager::SA_INT_ID());
    return placement && SAInterstitialAd::HasAdAvailable(*placement);
}

void InterstitialAd::ShowAd() {
    std::optional<int> placement = Placement(Manager::SA_INT_ID());
    if (placement && SAInterstitialAd::Play(*placement)) isShowing = true;
}

void InterstitialAd::OnEvent(int, SAEvent event) {
    switch (event) {
        case SAEvent::adLoaded:
            isLoadingInProgress = false;
            break;
        case SAEvent::adFailedToLoad:
            isLoadingInProgress = false;
            RequestAd();
            break;
        case SAEvent::adClosed:
            if (std::exchange(isShowing, false) && OnComplete) OnComplete();
            RequestAd();
            break;
        default:
            break;
    }
}

}  // namespace qmk::ads::SuperawesomeAds
