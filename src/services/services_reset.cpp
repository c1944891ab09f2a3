/*
 * Runs the resets one after another, from the advert services inwards: first the banner and
 * interstitial services, then the network managers, then the sandbox and SDK side, and last the
 * house advert, status, identifier and constants holders. A new service with process-wide state
 * needs its own call here, placed before whatever it listens to.
 */
#include "services/services_reset.h"

#include "platform/ads/ad_sandbox.h"
#include "platform/ads/google_ads.h"
#include "platform/ads/kidoz.h"
#include "platform/ads/superawesome.h"
#include "services/ads/adex/adex_manager.h"
#include "services/ads/admob/admob_manager.h"
#include "services/ads/banner_service.h"
#include "services/ads/interestial_service.h"
#include "services/ads/internal/internal_ad.h"
#include "services/ads/internal/internal_ad_manager.h"
#include "services/ads/internal/my_internal_ad.h"
#include "services/ads/readadex/readadex_manager.h"
#include "services/ads/superawesome/sa_manager.h"
#include "services/appstate/app_state_service.h"
#include "services/netstatus/net_status_service.h"
#include "services/remote/ad_ids.h"
#include "services/remote/songs_activity_constants.h"

namespace qmk {

void ResetServices() {
    ads::BannerService::ResetForTests();
    ads::InterestialService::ResetForTests();
    ads::admob::Manager::ResetForTests();
    ads::adex::Manager::ResetForTests();
    ads::readadex::Manager::ResetForTests();
    ads::SuperawesomeAds::Manager::ResetForTests();
    // From here on the SDK side is reset, so the managers above must already have detached.
    platform::ads::AdSandbox::Reset();
    platform::ads::GoogleMobileAds::ResetForTests();
    platform::ads::Kidoz::ResetForTests();
    platform::ads::ResetSuperAwesomeForTests();
    InternalAd::ResetForTests();
    InternalAdManager::ResetForTests();
    AdServers::LocalAds::MyInternalAd::ResetForTests();
    netStatus::NetStatusService::ResetForTests();
    appstate::AppStateService::ResetForTests();
    AdIds::ResetForTests();
    // Also clears the once-only guard, without which the next start-up would skip reading its
    // settings.
    SongsActivity::Constants::ResetForTests();
}

}  // namespace qmk
