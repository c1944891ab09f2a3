/*
 * Runs the life of one banner view: ShowAd replaces it, and HideAd, which the destructor also
 * calls, takes it down.
 */
#include "services/ads/admob/google_banner_ad.h"

#include "services/ads/admob/google_request.h"

namespace qmk::ads::admob {

void GoogleBannerAd::ShowAd(BannerPos pos) {
    if (!Enabled()) return;
    HideAd();
    banner = std::make_unique<platform::ads::BannerView>(
        Network(), UnitId(), platform::ads::AdSize::SMART_BANNER,
        pos == BannerPos::TOP ? platform::ads::AdPosition::Top : platform::ads::AdPosition::Bottom);
    std::optional<bool> tag = ChildDirectedTag();
    banner->LoadAd(tag ? GoogleRequest(*tag) : platform::ads::AdRequest{});
    banner->OnAdLoaded.Add(engine::Delegate<>::Lambda(this, [this] {
        if (onBannerReady) onBannerReady(this);
    }));
    if (ShowsRightAfterLoading()) banner->Show();
}

void GoogleBannerAd::HideAd() {
    if (!banner) return;
    // The handler holds a raw this, so it is detached before the view goes; a hidden banner then
    // no longer reports itself as ready.
    banner->OnAdLoaded.RemoveAllOf(this);
    banner->Destroy();
    banner.reset();
}

}  // namespace qmk::ads::admob
