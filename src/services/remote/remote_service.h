#pragma once
// The advert set-up read from the remote settings: which networks serve banners, interstitials and rewarded
// videos (network names joined by '|', in order of preference), the AdMob identifiers, and whether AdMob
// requests are tagged as directed at children. Every accessor reads the service anew; each has a built-in
// default, so the app behaves the same when nothing was ever delivered.
#include <string>

namespace qmk::remote {

class RemoteService {
public:
    RemoteService() = delete;

    static constexpr const char* DEFAULT_BANNER_NETWORKS = "admob|adex|readadex|superawesome";
    static constexpr const char* DEFAULT_INTERESTIAL_NETWORKS = "superawesome|admob|adex|readadex|kidoz|local";
    static constexpr const char* DEFAULT_REWARD_NETWORKS = "superawesome";
    // The networks' published sample identifiers, for a build without a deployment of its own.
    static constexpr const char* DEFAULT_ADMOB_BANNER_ID = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* DEFAULT_ADMOB_INTERSTITIAL_ID = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* DEFAULT_ADMOB_ID = "ca-app-pub-3940256099942544~3347511713";

    static std::string BANNER_NETWORKS_KEY();
    static std::string INTERESTIAL_NETWORKS_KEY();
    static std::string REWARD_NETWORKS_KEY();
    static std::string ADMOB_BANNER_ADS_KEY();
    static std::string ADMOB_INTERSTITIAL_ADS_KEY();
    static std::string ADMOB_ID_KEY();
    static bool CHILD_AD_ALLOWED();
};

}  // namespace qmk::remote
