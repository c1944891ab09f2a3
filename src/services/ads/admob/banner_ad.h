#pragma once
// The AdMob banner: the model of the Google banners, tagged by the remote CHILD_AD_ALLOWED, no switch.
#include "services/ads/admob/admob_manager.h"
#include "services/ads/admob/google_banner_ad.h"
#include "services/remote/remote_service.h"

namespace qmk::ads::admob {

class BannerAd final : public GoogleBannerAd {
public:
    static constexpr const char* NETWORK = "admob";

    explicit BannerAd(OnBannerReady onBannerReady) : GoogleBannerAd(std::move(onBannerReady)) { Manager::Use(); }

protected:
    const char* Network() const override { return NETWORK; }
    std::string UnitId() const override { return Manager::BANNERID(); }
    std::optional<bool> ChildDirectedTag() const override { return remote::RemoteService::CHILD_AD_ALLOWED(); }
};

}  // namespace qmk::ads::admob
