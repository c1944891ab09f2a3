#include "services/ads/superawesome/reward_ad.h"

#include <utility>

#include "services/ads/superawesome/sa_manager.h"
#include "services/netstatus/qk_internet.h"
#include "services/remote/ad_ids.h"

namespace qmk::ads::SuperawesomeAds {

using platform::ads::SAEvent;
using platform::ads::SAVideoAd;

RewardAd::RewardAd(AdCallback onComplete, AdCallback onInComplete)
    : OnComplete(std::move(onComplete)), OnInComplete(std::move(onInComplete)) {
    RequestAd();
    SAVideoAd::SetCallback(engine::Delegate<int, SAEvent>::Lambda(this, [this](int p, SAEvent e) { OnEvent(p, e); }));
    SAVideoAd::DisableSmallClickButton();
    SAVideoAd::DisableBackButton();
    SAVideoAd::DisableCloseButton();
    SAVideoAd::EnableCloseAtEnd();
    SAVideoAd::DisableParentalGate();
    SAVideoAd::DisableTestMode();
}

RewardAd::~RewardAd() { SAVideoAd::RemoveCallbackOf(this); }

void RewardAd::RequestAd() {
    if (!netStatus::QKInternet::CheckInternet() || !AdIds::superAwesomeEnabled || IsAdReady() || isLoadingInProgress)
        return;
    std::optional<int> placement = Placement(Manager::SA_VIDEO_ID());
    if (!placement) return;
    SAVideoAd::Load(*placement);
    isLoadingInProgress = true;
}

bool RewardAd::IsAdReady() {
    std::optional<int> placement = Placement(Manager::SA_VIDEO_ID());
    return placement && SAVideoAd::HasAdAvailable(*placement);
}

void RewardAd::ShowAd() {
    std::optional<int> placement = Placement(Manager::SA_VIDEO_ID());
    if (placement && SAVideoAd::Play(*placement)) isShowing = true;
}

void RewardAd::OnEvent(int, SAEvent event) {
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
