/*
 * Runs one SuperAwesome banner object through loading, showing and closing. RequestAd builds and
 * loads it, OnEvent records the outcome and tells the owner, ShowAd plays it, and HideAd drops it
 * and starts over through RequestAd.
 */
#include "services/ads/superawesome/banner_ad.h"

#include "services/ads/superawesome/sa_manager.h"
#include "services/netstatus/qk_internet.h"
#include "services/remote/ad_ids.h"

namespace qmk::ads::SuperawesomeAds {

using platform::ads::SAEvent;

BannerAd::BannerAd(OnBannerReady ready) : onBannerReady(std::move(ready)) { RequestAd(); }

BannerAd::~BannerAd() {
    if (banner) banner->Close();
}

void BannerAd::RequestAd() {
    if (!netStatus::QKInternet::CheckInternet() || !AdIds::superAwesomeEnabled) return;
    std::optional<int> placement = Placement(Manager::SA_BAN_ID());
    if (!placement) return;
    if (banner) banner->Close();
    banner = std::make_unique<platform::ads::SABannerAd>();
    banner->DisableParentalGate();
    banner->Load(*placement);
    banner->DisableTestMode();
    // Set after Load, which relies on the SDK delivering its load event later and not from inside
    // Load.
    banner->SetCallback(engine::Delegate<int, SAEvent>::Lambda(this, [this](int p, SAEvent e) { OnEvent(p, e); }));
}

void BannerAd::OnEvent(int, SAEvent event) {
    if (event == SAEvent::adFailedToLoad) {
        _isBannerReady = false;
        RequestAd();
    } else if (event == SAEvent::adLoaded) {
        _isBannerReady = true;
        if (onBannerReady) onBannerReady(this);
    }
}

void BannerAd::ShowAd(BannerPos pos) {
    // The ready flag outlives a hide (the fresh banner may not have loaded yet): the SDK's own answer decides.
    if (isBannerShowing || !banner || !_isBannerReady || !banner->HasAdAvailable()) return;
    banner->SetPosition(pos == BannerPos::BOTTOM ? platform::ads::SABannerPosition::BOTTOM
                                                 : platform::ads::SABannerPosition::TOP);
    banner->Play();
    isBannerShowing = true;
}

void BannerAd::HideAd() {
    if (banner) {
        isBannerShowing = false;
        banner->Close();
        banner.reset();
    }
    // Runs even when there was no banner, so a hide also makes up for an earlier request that was
    // turned away, for example while offline.
    RequestAd();
}

}  // namespace qmk::ads::SuperawesomeAds
