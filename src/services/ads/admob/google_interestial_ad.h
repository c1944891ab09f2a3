#pragma once
// What the three Google interstitial adapters (admob, adex, readadex) share. The adapter keeps one SDK
// interstitial: RequestAd (made at creation by the network's class) loads a new one unless one is loaded or
// loading; a failed load is not retried, so after a failure the adapter stays empty for the process. After a
// shown advert is closed it calls OnComplete once and loads the next one.
// A closed notice that comes without a show of this adapter (or a second one for the same show) completes
// nothing, and a show the SDK refuses leaves IsAdShowing false, so no caller waits for a close that cannot come.
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/google_ads.h"
#include "services/ads/ad_interfaces.h"

namespace qmk::ads::admob {

class GoogleInterestialAd : public IInterestialAd {
public:
    explicit GoogleInterestialAd(AdCallback onComplete) : OnComplete(std::move(onComplete)) {}
    ~GoogleInterestialAd() override;
    GoogleInterestialAd(const GoogleInterestialAd&) = delete;
    GoogleInterestialAd& operator=(const GoogleInterestialAd&) = delete;

    void RequestAd();
    bool IsAdReady() override;
    void ShowAd() override;
    bool IsAdShowing() const override { return isShowing; }
    bool IsLoadingInProgress() const { return isLoadingInProgress; }

protected:
    virtual const char* Network() const = 0;
    virtual std::string UnitId() const = 0;
    // A switched-off network leaves RequestAd doing nothing.
    virtual bool Enabled() const { return true; }
    virtual bool ChildDirectedTag() const = 0;

private:
    void Unsubscribe();
    void OnLoaded();
    void OnFailed();
    void OnClosed();

    bool isLoadingInProgress = false;
    bool isShowing = false;
    std::unique_ptr<platform::ads::InterstitialAd> interstitial;
    AdCallback OnComplete;
};

}  // namespace qmk::ads::admob
