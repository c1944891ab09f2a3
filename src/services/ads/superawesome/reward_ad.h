#pragma once
// The SuperAwesome rewarded video: the SDK's video advert on SA_VIDEO_ID, with the small click button, the
// back button and the close button off, closing at the video's end, the parental gate and test mode off.
// Loading and completion as every SuperAwesome full-screen advert (sa_full_screen_ad.h). OnInComplete is kept
// but nothing calls it.
#include "services/ads/superawesome/sa_full_screen_ad.h"

namespace qmk::ads::SuperawesomeAds {

class RewardAd final : public SAFullScreenAd<platform::ads::SAVideoAd, &Manager::SA_VIDEO_ID, IRewardVideoAd> {
public:
    RewardAd(AdCallback onComplete, AdCallback onInComplete);

    AdCallback OnInComplete;
};

}  // namespace qmk::ads::SuperawesomeAds
