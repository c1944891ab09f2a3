#pragma once
// The EU-user switch and the more-apps catalogue's versions. Initialize() at start-up reads "eu_user" (which
// also tells analytics, so an EU user sends no events from start-up on) and the announced catalogue version,
// which it keeps in the preference store so it stays known when the remote service later holds none; a second
// call in the same process changes nothing. The two version accessors read and write the store on every call.
#include <string>

namespace SongsActivity {

class Constants {
public:
    Constants() = delete;

    static inline bool EU_USER = false;
    static constexpr const char* PROMO_SERVER_VERSION_KEY = "promo_server_version_key";
    static constexpr const char* PROMO_SERVER_VERSION_PREF = "promo_server_version";
    static constexpr const char* PROMO_VERSION_PREF = "promo_version";
    static constexpr const char* JSON_FILE_LINK_SETTING = "JSON_FILE_LINK";
    static constexpr const char* DEFAULT_JSON_FILE_LINK = "https://cdn.example.com/abc-tracing/moreapps.json";
    static inline bool _initialized = false;

    static float PROMO_SERVER_VERSION();
    static void PROMO_SERVER_VERSION(float version);
    static float PROMO_VERSION();
    static void PROMO_VERSION(float version);
    // Where the catalogue is downloaded from: deployment configuration, with a sample address as default.
    static std::string JSON_FILE_LINK();

    static void Initialize();
    static void ResetForTests();
};

}  // namespace SongsActivity
