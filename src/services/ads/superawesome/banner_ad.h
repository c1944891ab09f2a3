#pragma once
// The SuperAwesome banner. It loads at creation (online and switched on only) and again after each hide; a
// failed load is retried at once (the SDK answers later, so this does not recurse). A loaded banner reports
// ready; ShowAd plays it once. HideAd closes it and asks for a fresh one.
#include <memory>

#include "platform/ads/superawesome.h"
#include "services/ads/ad_interfaces.h"

namespace qmk::ads::SuperawesomeAds {

class BannerAd final : public IBannerAd {
public:
    explicit BannerAd(OnBannerReady onBannerReady);
    ~BannerAd() override;
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    void RequestAd();
    void ShowAd(BannerPos pos) override;
    void HideAd() override;
    bool IsBannerShowing() const { return isBannerShowing; }

private:
    void OnEvent(int placementId, platform::ads::SAEvent event);

    std::unique_ptr<platform::ads::SABannerAd> banner;
    bool isBannerShowing = false;
    bool _isBannerReady = false;
    OnBannerReady onBannerReady;
};

}  // namespace qmk::ads::SuperawesomeAds
