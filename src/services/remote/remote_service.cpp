/*
 * Each accessor is a single lookup under a key spelled exactly like the accessor, so the
 * "INTERESTIAL" spelling is part of what a delivered setting has to match. The header's constant
 * goes along as the fallback, and no result is kept here.
 */
#include "services/remote/remote_service.h"

#include "platform/remote_settings.h"

namespace qmk::remote {

using platform::RemoteSettings;

std::string RemoteService::BANNER_NETWORKS_KEY() {
    return RemoteSettings::GetString("BANNER_NETWORKS_KEY", DEFAULT_BANNER_NETWORKS);
}
std::string RemoteService::INTERESTIAL_NETWORKS_KEY() {
    return RemoteSettings::GetString("INTERESTIAL_NETWORKS_KEY", DEFAULT_INTERESTIAL_NETWORKS);
}
std::string RemoteService::REWARD_NETWORKS_KEY() {
    return RemoteSettings::GetString("REWARD_NETWORKS_KEY", DEFAULT_REWARD_NETWORKS);
}
std::string RemoteService::ADMOB_BANNER_ADS_KEY() {
    return RemoteSettings::GetString("ADMOB_BANNER_ADS_KEY", DEFAULT_ADMOB_BANNER_ID);
}
std::string RemoteService::ADMOB_INTERSTITIAL_ADS_KEY() {
    return RemoteSettings::GetString("ADMOB_INTERSTITIAL_ADS_KEY", DEFAULT_ADMOB_INTERSTITIAL_ID);
}
std::string RemoteService::ADMOB_ID_KEY() { return RemoteSettings::GetString("ADMOB_ID_KEY", DEFAULT_ADMOB_ID); }
// The flag's fallback is true, so a child's ad request is allowed for until a delivered value
// turns it off.
bool RemoteService::CHILD_AD_ALLOWED() { return RemoteSettings::GetBool("CHILD_AD_ALLOWED", true); }

}  // namespace qmk::remote
