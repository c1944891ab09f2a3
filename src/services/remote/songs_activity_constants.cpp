/*
 * Joins two sources: the versions live in the preference store, while Initialize() brings in what
 * the remote settings announce.
 */
#include "services/remote/songs_activity_constants.h"

#include "platform/engine/preference_store.h"
#include "platform/remote_settings.h"
#include "platform/settings.h"
#include "telemetry/analytics_script.h"

namespace SongsActivity {

float Constants::PROMO_SERVER_VERSION() {
    return engine::PreferenceStore::Current().GetFloat(PROMO_SERVER_VERSION_PREF, 1.0f);
}
void Constants::PROMO_SERVER_VERSION(float version) {
    engine::PreferenceStore::Current().SetFloat(PROMO_SERVER_VERSION_PREF, version);
}
float Constants::PROMO_VERSION() { return engine::PreferenceStore::Current().GetFloat(PROMO_VERSION_PREF, 1.0f); }
void Constants::PROMO_VERSION(float version) {
    engine::PreferenceStore::Current().SetFloat(PROMO_VERSION_PREF, version);
}

std::string Constants::JSON_FILE_LINK() {
    return platform::Settings::GetString(JSON_FILE_LINK_SETTING, DEFAULT_JSON_FILE_LINK);
}

void Constants::Initialize() {
    if (_initialized) return;
    // The present value is its own fallback, so a missing setting leaves the flag unchanged.
    EU_USER = platform::RemoteSettings::GetBool("eu_user", EU_USER);
    AnalyticsScript::SetEuUser(EU_USER);
    // With 3.0 stored and nothing delivered, 3.0 is read and written back; an empty store gives
    // 1.0.
    PROMO_SERVER_VERSION(platform::RemoteSettings::GetFloat(PROMO_SERVER_VERSION_KEY, PROMO_SERVER_VERSION()));
    _initialized = true;
}

// Clearing _initialized lets the next Initialize() read the settings again; the stored versions
// stay.
void Constants::ResetForTests() {
    EU_USER = false;
    _initialized = false;
    AnalyticsScript::SetEuUser(false);
}

}  // namespace SongsActivity
