/*
 * Keeps one process-wide set of AdMob identifiers and passes each getter through Use(), so
 * whichever is called first fills the set and starts the SDK.
 */
#include "services/ads/admob/admob_manager.h"

#include "platform/ads/google_ads.h"
#include "services/remote/remote_service.h"

namespace qmk::ads::admob {
namespace {

struct Ids {
    bool read = false;
    std::string banner, interstitial, app;
};

Ids& TheIds() {
    static Ids ids;
    return ids;
}

}  // namespace

void Manager::Use() {
    Ids& ids = TheIds();
    if (ids.read) return;
    // Set before the reads, so the block runs once however many adapters call Use().
    ids.read = true;
    ids.banner = remote::RemoteService::ADMOB_BANNER_ADS_KEY();
    ids.interstitial = remote::RemoteService::ADMOB_INTERSTITIAL_ADS_KEY();
    ids.app = remote::RemoteService::ADMOB_ID_KEY();
    platform::ads::GoogleMobileAds::Initialize(ids.app);
}

const std::string& Manager::BANNERID() {
    Use();
    return TheIds().banner;
}
const std::string& Manager::INTERESTIALID() {
    Use();
    return TheIds().interstitial;
}
const std::string& Manager::ADMOB_ID() {
    Use();
    return TheIds().app;
}
// Clears the flag along with the strings, so the next use reads the settings and initialises the
// SDK again.
void Manager::ResetForTests() { TheIds() = Ids{}; }

}  // namespace qmk::ads::admob
