#pragma once
// The adex interstitial: as AdMob's, on the ad-exchange unit; RequestAd does nothing while
// AdIds.adexEnabled is off; tagged by AdIds.childAdsAllowed.
#include "services/ads/admob/google_interestial_ad.h"
#include "services/ads/adex/adex_manager.h"
#include "services/remote/ad_ids.h"

namespace qmk::ads::adex {

class InterestialAd final : public admob::GoogleInterestialAd {
public:
    static constexpr const char* NETWORK = "adex";

    explicit InterestialAd(AdCallback onComplete) : GoogleInterestialAd(std::move(onComplete)) { RequestAd(); }

protected:
    const char* Network() const override { return NETWORK; }
    std::string UnitId() const override { return Manager::INTERESTIALID(); }
    bool Enabled() const override { return AdIds::adexEnabled; }
    bool ChildDirectedTag() const override { return AdIds::childAdsAllowed; }
};

}  // namespace qmk::ads::adex
