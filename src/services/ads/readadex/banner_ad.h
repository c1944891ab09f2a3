#pragma once
// The readadex banner (a Google Ad Manager unit): ShowAd does nothing while AdIds.readAdexEnabled is off; its
// request is a plain one, with neither the child-directed tag nor the content rating; the view is shown right
// after loading is asked for.
#include "services/ads/admob/google_banner_ad.h"
#include "services/ads/readadex/readadex_manager.h"
#include "services/remote/ad_ids.h"

namespace qmk::ads::readadex {

class BannerAd final : public admob::GoogleBannerAd {
public:
    static constexpr const char* NETWORK = "readadex";

    explicit BannerAd(OnBannerReady onBannerReady) : GoogleBannerAd(std::move(onBannerReady)) {}

protected:
    const char* Network() const override { return NETWORK; }
    std::string UnitId() const override { return Manager::BANNERID(); }
    bool Enabled() const override { return AdIds::readAdexEnabled; }
    std::optional<bool> ChildDirectedTag() const override { return std::nullopt; }
    bool ShowsRightAfterLoading() const override { return true; }
};

}  // namespace qmk::ads::readadex
