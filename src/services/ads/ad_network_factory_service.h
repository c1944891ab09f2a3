#pragma once
// Turns a remote list of network names ("superawesome|admob|local", in order of preference) into adapters, in
// list order. Names are matched exactly (case-sensitive, no trimming); an unknown or empty name, or a network
// without an adapter of the kind asked for, is skipped; a name given twice gives two adapters. An empty result is
// valid: the service then has no adverts of that kind.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/ads/ad_interfaces.h"

namespace qmk::ads {

class AdNetworkFactoryService {
public:
    AdNetworkFactoryService() = delete;

    enum class ADNETWORK : int32_t {
        APPODEAL = 0,
        ADEX = 1,
        ADMOB = 2,
        READADEX = 3,
        SUPERAWESOME = 4,
        YODO = 5,
        KIDOZ = 6,
        LOCAL = 7,
    };

    static const std::map<std::string, ADNETWORK>& networkMapping();

    static std::vector<std::shared_ptr<IBannerAd>> GetBannerAds(const std::string& networks,
                                                                OnBannerReady onBannerReady);
    static std::vector<std::shared_ptr<IInterestialAd>> GetInterestialAds(const std::string& networks,
                                                                         AdCallback OnComplete);
    static std::vector<std::shared_ptr<IRewardVideoAd>> GetRewardAds(const std::string& remoteVal,
                                                                    AdCallback OnComplete, AdCallback OnInComplete);

    // The names of a list in order, split at every '|' ("" gives one empty name).
    static std::vector<std::string> SplitNetworks(const std::string& networks);

private:
    static std::shared_ptr<IBannerAd> GetBanner(ADNETWORK type, const OnBannerReady& onBannerReady);
    static std::shared_ptr<IInterestialAd> GetInterestial(ADNETWORK type, const AdCallback& OnComplete);
    static std::shared_ptr<IRewardVideoAd> GetReward(ADNETWORK type, const AdCallback& OnComplete,
                                                     const AdCallback& OnInComplete);
};

}  // namespace qmk::ads
