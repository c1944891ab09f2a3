#pragma once
// The SuperAwesome rewarded video: the SDK's video advert on SA_VIDEO_ID, with the small click button, the
// back button and the close button off, closing at the video's end, the parental gate and test mode off.
// Loading follows the interstitial's rules. OnInComplete is kept but nothing calls it. OnComplete runs once
// per shown video, when it closes.
#include "platform/ads/superawesome.h"
#include "services/ads/ad_interfaces.h"

namespace qmk::ads::SuperawesomeAds {

class RewardAd final : public IRewardVideoAd {
public:
    RewardAd(AdCallback onComplete, AdCallback onInComplete);
    ~RewardAd() override;
    RewardAd(const RewardAd&) = delete;
    RewardAd& operator=(const RewardAd&) = delete;

    void RequestAd();
    bool IsAdReady() override;
    void ShowAd() override;
    bool IsAdShowing() const override { return isShowing; }

private:
    void OnEvent(int placementId, platform::ads::SAEvent event);

    AdCallback OnComplete;
    AdCallback OnInComplete;
    bool isLoadingInProgress = false;
    bool isShowing = false;
};

}  // namespace qmk::ads::SuperawesomeAds
