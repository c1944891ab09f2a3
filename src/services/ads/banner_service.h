#pragma once
// Keeps a banner at the bottom of the screen while a scene wants one (SetBannerActive(true)); takes it down in
// menus, while a full-screen advert is up, without network, and renews it when the app comes back. Every banner
// adapter is asked to show at once; the first whose banner loads hides all the others. No banner in the first
// session (the session count is 1), yet each showing refreshes the user properties "user_session_count" and
// "user_day_count". Set up once (Init() at start-up, after the interstitial service, or the first call).
// Main thread only.
#include <memory>
#include <vector>

#include "services/ads/ad_interfaces.h"
#include "services/ads/interestial_type.h"
#include "services/appstate/appstate_type.h"
#include "services/netstatus/net_status.h"

namespace qmk::ads {

class BannerService {
public:
    BannerService() = delete;

    static void Init();
    static void SetBannerActive(bool val);

    // The scenes' wish as it stands.
    static bool IsBannerActive() { return bannerAdEnabled; }
    static const std::vector<std::shared_ptr<IBannerAd>>& BannerAds() { return _bannerAds; }

    static void ResetForTests();

private:
    static void EnsureSetUp();
    static void ShowBannerAds();
    static void HideBannerAd();
    static void OnAdReady(IBannerAd* ad);
    static void NetStatusChange(netStatus::NETSTATUS status);
    static void InterestialStatusChange(INTERESTIALTYPE type);
    static void AppStatusChange(appstate::APPSTATETYPE state);

    static inline bool setUp_ = false;
    static inline std::vector<std::shared_ptr<IBannerAd>> _bannerAds;
    static inline bool bannerAdEnabled = false;
    static inline bool _netAvailable = true;
};

}  // namespace qmk::ads
