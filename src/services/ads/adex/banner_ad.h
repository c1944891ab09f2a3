#pragma once
// The adex banner: as AdMob's, on the ad-exchange unit; ShowAd does nothing while AdIds.adexEnabled is off
// (a view that exists stays); tagged by AdIds.childAdsAllowed.
#include "services/ads/admob/google_banner_ad.h"
#include "services/ads/adex/adex_manager.h"
#include "services/remote/ad_ids.h"

namespace qmk::ads::adex {

class BannerAd final : public admob::GoogleBannerAd {
public:
    static constexpr const char* NETWORK = "adex";

    explicit BannerAd(OnBannerReady onBannerReady) : GoogleBannerAd(std::move(onBannerReady)) {}

protected:
    const char* Network() const override { return NETWORK; }
    std::string UnitId() const override { return Manager::BANNERID(); }
    bool Enabled() const override { return AdIds::adexEnabled; }
    std::optional<bool> ChildDirectedTag() const override { return AdIds::childAdsAllowed; }
};

}  // namespace qmk::ads::adex
