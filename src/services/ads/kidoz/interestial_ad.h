#pragma once
// The Kidoz interstitial. Creation starts the Kidoz SDK with the deployment's publisher id and security token
// (platform::Settings "kidoz_publisher_id", "kidoz_security_token"; sample values when absent; the token is a
// credential and is never traced), listens to the SDK's ready, closed and load-failed notices, and loads.
// RequestAd loads one interstitial (not shown by itself) unless Kidoz is switched off (AdIds::kidozEnabled,
// read at each request) or one is ready or loading; a failed load is retried at once (the SDK answers later).
// OnComplete runs once per shown advert, when it is closed: a closed notice without a show of this adapter
// (the SDK tells every listener) completes nothing, and a show the SDK refuses leaves IsAdShowing false.
#include <string>

#include "services/ads/ad_interfaces.h"

namespace qmk::ads::KidozAds {

class InterestialAd final : public IInterestialAd {
public:
    static constexpr const char* PUBLISHER_ID_KEY = "kidoz_publisher_id";
    static constexpr const char* SECURITY_TOKEN_KEY = "kidoz_security_token";
    // Well-formed samples (5 digits; 32 letters and digits) for a build without a deployment of its own.
    static constexpr const char* SAMPLE_PUBLISHER_ID = "12345";
    static constexpr const char* SAMPLE_SECURITY_TOKEN = "SampleSecurityToken0000000000000";

    explicit InterestialAd(AdCallback onComplete);
    ~InterestialAd() override;
    InterestialAd(const InterestialAd&) = delete;
    InterestialAd& operator=(const InterestialAd&) = delete;

    void RequestAd();
    bool IsAdReady() override { return isAdReady; }
    void ShowAd() override;
    bool IsAdShowing() const override { return isShowing; }

private:
    void OnReady();
    void OnClosed();
    void OnLoadFailed();

    bool isAdReady = false;
    bool isLoadingInProgress = false;
    bool isShowing = false;
    AdCallback OnComplete;
};

}  // namespace qmk::ads::KidozAds
