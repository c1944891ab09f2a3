/*
 * Decides when banners are on screen, from the caller's switch and from three event sources:
 * network status, interstitials and the app's resume. The state is static, and EnsureSetUp makes
 * the adapters and subscribes once. Showing asks each adapter for a banner, and the first to
 * report ready makes the others hide.
 */
#include "services/ads/banner_service.h"

#include <string>

#include "platform/engine/device.h"
#include "services/ads/ad_network_factory_service.h"
#include "services/ads/interestial_service.h"
#include "services/appstate/app_state_service.h"
#include "services/netstatus/net_status_service.h"
#include "services/remote/remote_service.h"
#include "shell/local_storage.h"
#include "telemetry/analytics_script.h"

namespace qmk::ads {

void BannerService::Init() { EnsureSetUp(); }

void BannerService::EnsureSetUp() {
    // Guards against a second set of adapters and doubled subscriptions, since both Init and
    // SetBannerActive come through here.
    if (setUp_) return;
    setUp_ = true;
    bannerAdEnabled = false;
    _bannerAds = AdNetworkFactoryService::GetBannerAds(remote::RemoteService::BANNER_NETWORKS_KEY(),
                                                       &BannerService::OnAdReady);
    netStatus::NetStatusService::AddNetStatusChange(
        netStatus::NetStatusService::Callback::Function(&BannerService::NetStatusChange));
    InterestialService::AddInterestialStatusChange(
        InterestialService::StatusCallback::Function(&BannerService::InterestialStatusChange));
    appstate::AppStateService::AddAppStatusChange(
        appstate::AppStateService::Callback::Function(&BannerService::AppStatusChange));
}

void BannerService::SetBannerActive(bool val) {
    EnsureSetUp();
    bannerAdEnabled = val;
    if (!val) {
        HideBannerAd();
        return;
    }
    if (_netAvailable) ShowBannerAds();
}

void BannerService::ShowBannerAds() {
    // At a session count of 1 or less no banner is requested, but the two user properties below
    // are still set.
    if (LocalStorage::GetSessionCount() > 1)
        for (const auto& ad : _bannerAds) ad->ShowAd(BannerPos::BOTTOM);
    AnalyticsScript::SetUserProperty("user_session_count",
                                     std::to_string(AnalyticsScript::GetCountForEvent("user_session_count")));
    AnalyticsScript::SetUserProperty("user_day_count", LocalStorage::FormatTime(engine::Device::Now()));
}

void BannerService::HideBannerAd() {
    for (const auto& ad : _bannerAds) ad->HideAd();
}

// With two Google adapters, the first to load hides the other; that destroys the other's view and
// detaches its handler, so it does not report back for the same request.
void BannerService::OnAdReady(IBannerAd* ad) {
    for (const auto& other : _bannerAds)
        if (other.get() != ad) other->HideAd();
}

void BannerService::NetStatusChange(netStatus::NETSTATUS status) {
    // Recorded even while banners are switched off, because SetBannerActive(true) relies on it
    // later.
    _netAvailable = status == netStatus::NETSTATUS::AVAILABLE;
    if (!bannerAdEnabled) return;
    if (_netAvailable)
        ShowBannerAds();
    else
        HideBannerAd();
}

void BannerService::InterestialStatusChange(INTERESTIALTYPE type) {
    if (!bannerAdEnabled) return;
    // Any status other than SHOW brings the banners back.
    if (type == INTERESTIALTYPE::SHOW)
        HideBannerAd();
    else
        ShowBannerAds();
}

void BannerService::AppStatusChange(appstate::APPSTATETYPE state) {
    // Only a resume matters; it requests banners afresh, or hides them if the switch is off.
    if (state != appstate::APPSTATETYPE::RESUME) return;
    if (bannerAdEnabled)
        ShowBannerAds();
    else
        HideBannerAd();
}

void BannerService::ResetForTests() {
    setUp_ = false;
    _bannerAds.clear();
    bannerAdEnabled = false;
    _netAvailable = true;
}

}  // namespace qmk::ads
