/*
 * Sets up the rewarded video, requesting before it listens: the load event must arrive after
 * Listen, else isLoadingInProgress stays set and blocks later requests.
 */
#include "services/ads/superawesome/reward_ad.h"

#include <utility>

namespace qmk::ads::SuperawesomeAds {

using platform::ads::SAVideoAd;

RewardAd::RewardAd(AdCallback onComplete, AdCallback onInComplete)
    : SAFullScreenAd(std::move(onComplete)), OnInComplete(std::move(onInComplete)) {
    RequestAd();
    Listen();
    SAVideoAd::DisableSmallClickButton();
    SAVideoAd::DisableBackButton();
    SAVideoAd::DisableCloseButton();
    SAVideoAd::EnableCloseAtEnd();
    SAVideoAd::DisableParentalGate();
    SAVideoAd::DisableTestMode();
}

}  // namespace qmk::ads::SuperawesomeAds
