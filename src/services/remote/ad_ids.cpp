/*
 * Overwrites the advert ids and switches with remote values, or puts the built-in ones back.
 * Initialize leaves the five SuperAwesome placement ids alone; they have no remote key here.
 */
#include "services/remote/ad_ids.h"

#include "platform/remote_settings.h"

using platform::RemoteSettings;

bool AdIds::kidozEnabled() { return RemoteSettings::GetBool("kidoz_enabled_key", true); }

void AdIds::Initialize() {
    // With the current value as fallback, a missing key keeps what an earlier call stored:
    // adexEnabled once set to false stays false and does not return to its default of true.
    superAwesomeEnabled = RemoteSettings::GetBool("sa_enabled_key", superAwesomeEnabled);
    adexBannerId = RemoteSettings::GetString("adex_ban_id", adexBannerId);
    adexInterstitialId = RemoteSettings::GetString("adex_int_id", adexInterstitialId);
    adexEnabled = RemoteSettings::GetBool("AdEx_enable", adexEnabled);
    readAdexBannerId = RemoteSettings::GetString("read_adex_ban_id", readAdexBannerId);
    readAdexInterstitialId = RemoteSettings::GetString("read_adex_int_id", readAdexInterstitialId);
    readAdexEnabled = RemoteSettings::GetBool("read_AdEx_enable", readAdexEnabled);
    childAdsAllowed = RemoteSettings::GetBool("should_Set_Child_Ads", childAdsAllowed);
}

// Has to cover every mutable field of the class; one left out would carry its value from one test
// into the next.
void AdIds::ResetForTests() {
    adexBannerId = DEFAULT_ADEX_BANNER_ID;
    adexInterstitialId = DEFAULT_ADEX_INTERSTITIAL_ID;
    adexEnabled = DEFAULT_ADEX_ENABLED;
    readAdexBannerId = DEFAULT_READ_ADEX_BANNER_ID;
    readAdexInterstitialId = DEFAULT_READ_ADEX_INTERSTITIAL_ID;
    readAdexEnabled = DEFAULT_READ_ADEX_ENABLED;
    superAwesomeEnabled = DEFAULT_SUPER_AWESOME_ENABLED;
    childAdsAllowed = DEFAULT_CHILD_ADS_ALLOWED;
    saTabBannerId = DEFAULT_SA_TAB_BANNER_ID;
    saMobBannerId = DEFAULT_SA_MOB_BANNER_ID;
    saTabInterstitialId = DEFAULT_SA_TAB_INTERSTITIAL_ID;
    saMobInterstitialId = DEFAULT_SA_MOB_INTERSTITIAL_ID;
    saVideoId = DEFAULT_SA_VIDEO_ID;
}
