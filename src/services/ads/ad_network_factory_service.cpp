/*
 * Builds the advert adapters behind a list of network names. The three public getters differ only
 * in the interface they ask for and in the lambda they hand to Build, which splits the list, maps
 * each name to an enum value and calls the lambda for it. The lambda ends in one of the private
 * switches, where the concrete class is chosen and a null pointer means that the network has no
 * adapter of that kind. Adapters that were made are traced and returned in list order, and the
 * callback of the caller goes into each of them.
 */
#include "services/ads/ad_network_factory_service.h"

#include "platform/engine/trace.h"
#include "services/ads/adex/banner_ad.h"
#include "services/ads/adex/interestial_ad.h"
#include "services/ads/admob/banner_ad.h"
#include "services/ads/admob/interestial_ad.h"
#include "services/ads/internal/interstitial_ad.h"
#include "services/ads/kidoz/interestial_ad.h"
#include "services/ads/readadex/banner_ad.h"
#include "services/ads/readadex/interestial_ad.h"
#include "services/ads/superawesome/banner_ad.h"
#include "services/ads/superawesome/interstitial_ad.h"
#include "services/ads/superawesome/reward_ad.h"

namespace qmk::ads {
namespace {

// One trace line per adapter made, in list order, so the order in force can be read from outside.
template <class Ad>
std::shared_ptr<Ad> Traced(std::shared_ptr<Ad> ad, const char* kind, const std::string& name) {
    // A null adapter passes through untraced, so the trace names only networks that really got an
    // adapter.
    if (ad) engine::Trace::Emit("ad", {{"kind", kind}, {"network", name}, {"action", "setup"}});
    return ad;
}

// Ad is the interface to return and build turns an enum value into a shared pointer of it,
// possibly null. For banners, "kidoz|admob|foo" gives one adapter: kidoz is a known name but its
// banner is null, admob is made, and foo is not in the map.
template <class Ad, class BuildOne>
std::vector<std::shared_ptr<Ad>> Build(const std::string& networks, const char* kind, BuildOne build) {
    std::vector<std::shared_ptr<Ad>> ads;
    const auto& mapping = AdNetworkFactoryService::networkMapping();
    for (const std::string& name : AdNetworkFactoryService::SplitNetworks(networks)) {
        // The map is const and is searched with find, so an unknown name cannot add an entry.
        auto it = mapping.find(name);
        if (it == mapping.end()) continue;
        // Null results are dropped here, which lets the services call through each pointer of the
        // list without a check.
        if (std::shared_ptr<Ad> ad = Traced(build(it->second), kind, name)) ads.push_back(std::move(ad));
    }
    return ads;
}

}  // namespace

// The map is built on the first call and lives until the process ends, so the returned reference
// stays valid. YODO has no name here, so no list can select it; appodeal has one, but each switch
// below answers it with null.
const std::map<std::string, AdNetworkFactoryService::ADNETWORK>& AdNetworkFactoryService::networkMapping() {
    static const std::map<std::string, ADNETWORK> mapping = {
        {"appodeal", ADNETWORK::APPODEAL}, {"adex", ADNETWORK::ADEX},   {"admob", ADNETWORK::ADMOB},
        {"readadex", ADNETWORK::READADEX}, {"superawesome", ADNETWORK::SUPERAWESOME},
        {"kidoz", ADNETWORK::KIDOZ},       {"local", ADNETWORK::LOCAL},
    };
    return mapping;
}

// For "admob|local" the first bar is at 5, giving substr(0, 5) = "admob" and start = 6; no further
// bar is found, so the rest, "local", ends the loop. The result therefore holds one name more than
// there are bars.
std::vector<std::string> AdNetworkFactoryService::SplitNetworks(const std::string& networks) {
    std::vector<std::string> names;
    size_t start = 0;
    for (;;) {
        const size_t bar = networks.find('|', start);
        names.push_back(networks.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return names;
        // After a trailing bar, start equals the length of the string, which substr still accepts:
        // "admob|" yields "admob" and an empty name.
        start = bar + 1;
    }
}

std::vector<std::shared_ptr<IBannerAd>> AdNetworkFactoryService::GetBannerAds(const std::string& networks,
                                                                             OnBannerReady onBannerReady) {
    // Capturing by reference is enough because Build calls the lambda only before it returns.
    return Build<IBannerAd>(networks, "banner", [&](ADNETWORK type) { return GetBanner(type, onBannerReady); });
}

std::vector<std::shared_ptr<IInterestialAd>> AdNetworkFactoryService::GetInterestialAds(const std::string& networks,
                                                                                       AdCallback OnComplete) {
    return Build<IInterestialAd>(networks, "interstitial",
                                 [&](ADNETWORK type) { return GetInterestial(type, OnComplete); });
}

std::vector<std::shared_ptr<IRewardVideoAd>> AdNetworkFactoryService::GetRewardAds(const std::string& remoteVal,
                                                                                  AdCallback OnComplete,
                                                                                  AdCallback OnInComplete) {
    return Build<IRewardVideoAd>(remoteVal, "rewarded",
                                 [&](ADNETWORK type) { return GetReward(type, OnComplete, OnInComplete); });
}

// Takes the callback by const reference, so one adapter cannot move it away from the next one in
// the list.
std::shared_ptr<IBannerAd> AdNetworkFactoryService::GetBanner(ADNETWORK type, const OnBannerReady& onBannerReady) {
    switch (type) {
        case ADNETWORK::ADEX: return std::make_shared<adex::BannerAd>(onBannerReady);
        case ADNETWORK::ADMOB: return std::make_shared<admob::BannerAd>(onBannerReady);
        case ADNETWORK::READADEX: return std::make_shared<readadex::BannerAd>(onBannerReady);
        case ADNETWORK::SUPERAWESOME: return std::make_shared<SuperawesomeAds::BannerAd>(onBannerReady);
        default: return nullptr;
    }
}

// The only kind for which kidoz and local have an adapter; appodeal and YODO fall to the default.
std::shared_ptr<IInterestialAd> AdNetworkFactoryService::GetInterestial(ADNETWORK type, const AdCallback& OnComplete) {
    switch (type) {
        case ADNETWORK::ADEX: return std::make_shared<adex::InterestialAd>(OnComplete);
        case ADNETWORK::ADMOB: return std::make_shared<admob::InterestialAd>(OnComplete);
        case ADNETWORK::READADEX: return std::make_shared<readadex::InterestialAd>(OnComplete);
        case ADNETWORK::SUPERAWESOME: return std::make_shared<SuperawesomeAds::InterstitialAd>(OnComplete);
        case ADNETWORK::KIDOZ: return std::make_shared<KidozAds::InterestialAd>(OnComplete);
        case ADNETWORK::LOCAL: return std::make_shared<InternalAds::InterstitialAd>(OnComplete);
        default: return nullptr;
    }
}

std::shared_ptr<IRewardVideoAd> AdNetworkFactoryService::GetReward(ADNETWORK type, const AdCallback& OnComplete,
                                                                   const AdCallback& OnInComplete) {
    // The one adapter here that takes a second callback, OnInComplete, beside OnComplete.
    if (type == ADNETWORK::SUPERAWESOME) return std::make_shared<SuperawesomeAds::RewardAd>(OnComplete, OnInComplete);
    return nullptr;
}

}  // namespace qmk::ads
