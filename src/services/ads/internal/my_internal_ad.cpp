/*
 * Links the house popup's close to the banner and to a stored completion. ShowAd takes the banner
 * down, and the popup's onClose starts a routine that brings it back and then runs the completion.
 */
#include "services/ads/internal/my_internal_ad.h"

#include "platform/engine/trace.h"
#include "services/ads/banner_service.h"
#include "services/ads/internal/internal_ad.h"

namespace AdServers::LocalAds {

void MyInternalAd::OnCreate() { instance_ = this; }

void MyInternalAd::OnStart() {
    InternalAd* popup = InternalAd::Instance();
    if (!popup) {
        engine::Trace::Error("MyInternalAd started before the house advert exists; its close is not followed");
        return;
    }
    popup->onClose.Add<&MyInternalAd::OnAdFinished>(this);
    listening_ = true;
}

// listening_ is true only if OnStart found the popup, so a copy that never joined the list removes
// nothing.
void MyInternalAd::OnDestroy() {
    // Each scene's copy adds one entry; taking it out again keeps the process-long list from growing.
    if (InternalAd* popup = InternalAd::Instance(); popup && listening_)
        popup->onClose.Remove<&MyInternalAd::OnAdFinished>(this);
}

void MyInternalAd::ShowAd(std::function<void()> OnAdComplete) {
    onAdComplete = std::move(OnAdComplete);
    isShowing = true;
    qmk::ads::BannerService::SetBannerActive(false);
}

void MyInternalAd::OnAdFinished() { StartRoutine(FinishAtEndOfFrame()); }

// This runs on every close of the popup, even without a ShowAd here. The completion stays stored
// and runs again at the next close unless replaced.
engine::Routine MyInternalAd::FinishAtEndOfFrame() {
    co_await engine::EndOfFrame();
    qmk::ads::BannerService::SetBannerActive(true);
    if (onAdComplete) onAdComplete();
    isShowing = false;
}

}  // namespace AdServers::LocalAds
