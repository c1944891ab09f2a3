#pragma once
// The house interstitial ("local"): our own full-screen advert, for when no network has one or the device is
// offline. It copies the packaged popup "InternalAd" under the persistent canvas and keeps it hidden until
// asked; it is always ready, but shows only from the second app start on, so a child's very first session
// has no advert at all (ShowAd then shows nothing and OnComplete is not called).
// Made before the persistent canvas exists (start-up runs before the first scene), or after a scene change took
// the popup away, the next ShowAd makes it.
// OnComplete runs once per showing, when the popup closes (or its object goes while it is open).
// Trace: {"ev":"ad","kind":"interstitial","network":"local","action":"show|close"}.
#include <string>

#include "platform/engine/ref.h"
#include "services/ads/ad_interfaces.h"
#include "services/ads/internal/internal_ad.h"

namespace qmk::ads::InternalAds {

class InterstitialAd : public IInterestialAd {
public:
    static constexpr const char* INTERNAL_AD_PATH = "InternalAd";
    static constexpr const char* NETWORK = "local";

    explicit InterstitialAd(AdCallback onComplete);
    ~InterstitialAd() override;
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void ShowAd() override;
    bool IsAdReady() override { return true; }
    bool IsAdShowing() const override;

    engine::Ref<InternalAd> internalAdCanvas;
    std::string internalAdPath;
    AdCallback OnComplete;

private:
    void CreateAd();
    void OnAdClosed();

    bool showing_ = false;
};

}  // namespace qmk::ads::InternalAds
