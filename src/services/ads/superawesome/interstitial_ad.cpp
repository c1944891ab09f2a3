/*
 * Sets up the interstitial in a fixed order: the callback and the display options are in place
 * before the first load is requested.
 */
#include "services/ads/superawesome/interstitial_ad.h"

#include <utility>

namespace qmk::ads::SuperawesomeAds {

using platform::ads::SAInterstitialAd;

InterstitialAd::InterstitialAd(AdCallback onComplete) : SAFullScreenAd(std::move(onComplete)) {
    Listen();
    SAInterstitialAd::EnableBackButton();
    SAInterstitialAd::DisableParentalGate();
    SAInterstitialAd::SetOrientation(platform::ads::SAOrientation::LANDSCAPE);
    RequestAd();
}

}  // namespace qmk::ads::SuperawesomeAds
