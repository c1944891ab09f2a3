/*
 * Keeps one Kidoz interstitial loaded and reports when a shown one closes. The constructor hooks
 * the events and asks for the first load; OnClosed and OnLoadFailed ask for the next one.
 */
#include "services/ads/kidoz/interestial_ad.h"

#include <utility>

#include "platform/ads/kidoz.h"
#include "platform/engine/trace.h"
#include "platform/settings.h"
#include "services/remote/ad_ids.h"

namespace qmk::ads::KidozAds {
namespace {

using platform::ads::Kidoz;

// A setting that is there but not a text is reported by its key only: the value may be a credential.
std::string Credential(const char* key, const char* sample) {
    // A missing setting falls back to the sample without a report; a number such as 123 written
    // without quotes is reported first.
    if (platform::Settings::Has(key) && !platform::Settings::All().at(key).is_string()) {
        engine::Trace::Error(std::string("the setting \"") + key + "\" is not a text; using the sample value");
        return sample;
    }
    return platform::Settings::GetString(key, sample);
}

}  // namespace

InterestialAd::InterestialAd(AdCallback onComplete) {
    Kidoz::Init(Credential(PUBLISHER_ID_KEY, SAMPLE_PUBLISHER_ID),
                Credential(SECURITY_TOKEN_KEY, SAMPLE_SECURITY_TOKEN));
    // Hooked before RequestAd below, so no notice of the first load is missed.
    Kidoz::interstitialOnReady.Add(engine::Delegate<>::Lambda(this, [this] { OnReady(); }));
    Kidoz::interstitialOnClose.Add(engine::Delegate<>::Lambda(this, [this] { OnClosed(); }));
    Kidoz::interstitialOnLoadFail.Add(engine::Delegate<>::Lambda(this, [this] { OnLoadFailed(); }));
    OnComplete = std::move(onComplete);
    RequestAd();
}

// The handlers hold a raw this and the events are static, so they must go with the adapter.
InterestialAd::~InterestialAd() {
    Kidoz::interstitialOnReady.RemoveAllOf(this);
    Kidoz::interstitialOnClose.RemoveAllOf(this);
    Kidoz::interstitialOnLoadFail.RemoveAllOf(this);
}

void InterestialAd::RequestAd() {
    if (!AdIds::kidozEnabled() || isAdReady || isLoadingInProgress) return;
    Kidoz::LoadInterstitialAd(false);
    isLoadingInProgress = true;
}

void InterestialAd::ShowAd() {
    if (Kidoz::ShowInterstitial()) isShowing = true;
}

void InterestialAd::OnReady() {
    isAdReady = true;
    isLoadingInProgress = false;
}

void InterestialAd::OnLoadFailed() {
    // Both flags are cleared first, or RequestAd would return without loading.
    isAdReady = false;
    isLoadingInProgress = false;
    RequestAd();
}

void InterestialAd::OnClosed() {
    isAdReady = false;
    // The exchange clears isShowing before OnComplete runs, and a close without a showing only
    // reloads.
    if (std::exchange(isShowing, false) && OnComplete) OnComplete();
    RequestAd();
}

}  // namespace qmk::ads::KidozAds
