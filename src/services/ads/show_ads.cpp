/*
 * Turns the banner service on from a scene component, testing the advert condition at start and
 * again inside Show.
 */
#include "services/ads/show_ads.h"

#include "services/ads/banner_service.h"
#include "shell/app_constants.h"

namespace qmk::ads {

namespace {
bool AdvertsMayShow() { return !AppConstants::IS_FIRST_TIME && AppConstants::SHOW_ADS(); }
}  // namespace

void ShowAds::OnCreate() { instance_ = this; }

void ShowAds::OnStart() {
    if (AdvertsMayShow()) Show();
}

void ShowAds::Show() {
    // Switching off comes before the test, so a repeated call leaves banners off if adverts have
    // since been disabled.
    if (adshown) {
        BannerService::SetBannerActive(false);
        adshown = false;
    }
    if (!AdvertsMayShow()) return;
    BannerService::SetBannerActive(true);
    adshown = true;
}

void ShowAds::Hide() { adshown = false; }

void ShowAds::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
    Hide();
}

}  // namespace qmk::ads
