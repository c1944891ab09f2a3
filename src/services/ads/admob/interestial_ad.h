#pragma once
// The AdMob interstitial: the model of the Google interstitials, tagged by the remote CHILD_AD_ALLOWED.
#include "services/ads/admob/admob_manager.h"
#include "services/ads/admob/google_interestial_ad.h"
#include "services/remote/remote_service.h"

namespace qmk::ads::admob {

class InterestialAd final : public GoogleInterestialAd {
public:
    static constexpr const char* NETWORK = "admob";

    explicit InterestialAd(AdCallback onComplete) : GoogleInterestialAd(std::move(onComplete)) {
        Manager::Use();
        RequestAd();
    }

protected:
    const char* Network() const override { return NETWORK; }
    std::string UnitId() const override { return Manager::INTERESTIALID(); }
    bool ChildDirectedTag() const override { return remote::RemoteService::CHILD_AD_ALLOWED(); }
};

}  // namespace qmk::ads::admob
