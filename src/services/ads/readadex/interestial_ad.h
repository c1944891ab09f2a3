#pragma once
// The readadex interstitial (a Google Ad Manager unit): as AdMob's; RequestAd does nothing while
// AdIds.readAdexEnabled is off; tagged by AdIds.childAdsAllowed.
#include "services/ads/admob/google_interestial_ad.h"
#include "services/ads/readadex/readadex_manager.h"
#include "services/remote/ad_ids.h"

namespace qmk::ads::readadex {

class InterestialAd final : public admob::GoogleInterestialAd {
public:
    static constexpr const char* NETWORK = "readadex";

    explicit InterestialAd(AdCallback onComplete) : GoogleInterestialAd(std::move(onComplete)) { RequestAd(); }

protected:
    const char* Network() const override { return NETWORK; }
    std::string UnitId() const override { return Manager::INTERESTIALID(); }
    bool Enabled() const override { return AdIds::readAdexEnabled; }
    bool ChildDirectedTag() const override { return AdIds::childAdsAllowed; }
};

}  // namespace qmk::ads::readadex
