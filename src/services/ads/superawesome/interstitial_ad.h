#pragma once
// The SuperAwesome interstitial: the SDK's interstitial on the placement SA_INT_ID, with the back button on,
// the parental gate off, in landscape. Loading and completion as every SuperAwesome full-screen advert
// (sa_full_screen_ad.h).
#include "services/ads/superawesome/sa_full_screen_ad.h"

namespace qmk::ads::SuperawesomeAds {

class InterstitialAd final
    : public SAFullScreenAd<platform::ads::SAInterstitialAd, &Manager::SA_INT_ID, IInterestialAd> {
public:
    explicit InterstitialAd(AdCallback onComplete);
};

}  // namespace qmk::ads::SuperawesomeAds
