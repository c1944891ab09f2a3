#pragma once
// What the SuperAwesome interstitial and rewarded video share: one of the SDK's full-screen kinds (Sdk:
// SAInterstitialAd or SAVideoAd) on one placement (PlacementId: the Manager's accessor). It loads at creation,
// after each close and at once after a failure, but only online and while switched on, and never while an
// advert is loaded or loading. OnComplete runs once per shown advert, when it is closed: a closed event without
// a show of this adapter completes nothing, and a play the SDK refuses leaves IsAdShowing false.
// The derived adapter sets the SDK's options, Listen()s and makes its first RequestAd(), in its own order.
#include <optional>
#include <string>
#include <utility>

#include "platform/ads/superawesome.h"
#include "services/ads/ad_interfaces.h"
#include "services/ads/superawesome/sa_manager.h"
#include "services/netstatus/qk_internet.h"
#include "services/remote/ad_ids.h"

namespace qmk::ads::SuperawesomeAds {

template <class Sdk, const std::string& (*PlacementId)(), class Interface>
class SAFullScreenAd : public Interface {
public:
    explicit SAFullScreenAd(AdCallback onComplete) : OnComplete(std::move(onComplete)) {}
    ~SAFullScreenAd() override { Sdk::RemoveCallbackOf(this); }
    SAFullScreenAd(const SAFullScreenAd&) = delete;
    SAFullScreenAd& operator=(const SAFullScreenAd&) = delete;

    void RequestAd() {
        if (!netStatus::QKInternet::CheckInternet() || !AdIds::superAwesomeEnabled || IsAdReady() ||
            isLoadingInProgress)
            return;
        std::optional<int> placement = Placement(PlacementId());
        if (!placement) return;
        Sdk::Load(*placement);
        isLoadingInProgress = true;
    }
    bool IsAdReady() override {
        std::optional<int> placement = Placement(PlacementId());
        return placement && Sdk::HasAdAvailable(*placement);
    }
    void ShowAd() override {
        std::optional<int> placement = Placement(PlacementId());
        if (placement && Sdk::Play(*placement)) isShowing = true;
    }
    bool IsAdShowing() const override { return isShowing; }

    AdCallback OnComplete;

protected:
    // The SDK's events of this kind to this adapter.
    void Listen() {
        Sdk::SetCallback(engine::Delegate<int, platform::ads::SAEvent>::Lambda(
            this, [this](int p, platform::ads::SAEvent e) { OnEvent(p, e); }));
    }

private:
    void OnEvent(int, platform::ads::SAEvent event) {
        using platform::ads::SAEvent;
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

    bool isLoadingInProgress = false;
    bool isShowing = false;
};

}  // namespace qmk::ads::SuperawesomeAds
