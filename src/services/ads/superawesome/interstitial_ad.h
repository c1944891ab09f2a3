#pragma once
// The SuperAwesome interstitial: the SDK's interstitial on the placement SA_INT_ID, with the back button on,
// the parental gate off, in landscape. It loads at creation, after each close and at once after a failure,
// but only online and while switched on, and never while an advert is loaded or loading.
// OnComplete runs once per shown advert, when it is closed: a closed event without a show of this adapter
// completes nothing, and a play the SDK refuses leaves IsAdShowing false.
#include "platform/ads/superawesome.h"
#include "services/ads/ad_interfaces.h"

namespace qmk::ads::SuperawesomeAds {

class InterstitialAd final : public IInterestialAd {
public:
    explicit InterstitialAd(AdCallback onComplete);
    ~InterstitialAd() override;
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void RequestAd();
    bool IsAdReady() override;
    void ShowAd() override;
    bool IsAdShowing() const override { return isShowing; }

private:
    void OnEvent(int placementId, platform::ads::SAEvent event);

    bool isLoadingInProgress = false;
    bool isShowing = false;
    AdCallback OnComplete;
};

}  // namespace qmk::ads::SuperawesomeAds
