#pragma once
// Identifiers and switches of the Google-served networks and of SuperAwesome. They hold their built-in
// defaults (the networks' sample identifiers, in the forms the networks use) from the start; Initialize() at
// start-up overwrites the remote-backed ones with the remote values, each read with its current value as the
// default. kidozEnabled() is read anew at every call. Main thread only.
#include <string>

class AdIds {
public:
    AdIds() = delete;

    static constexpr const char* DEFAULT_ADEX_BANNER_ID = "ca-mb-app-pub-3940256099942544/tracing_banner";
    static constexpr const char* DEFAULT_ADEX_INTERSTITIAL_ID = "ca-mb-app-pub-3940256099942544/tracing_interstitial";
    static constexpr bool DEFAULT_ADEX_ENABLED = true;
    static constexpr const char* DEFAULT_READ_ADEX_BANNER_ID = "/6499000/tracing_banner";
    static constexpr const char* DEFAULT_READ_ADEX_INTERSTITIAL_ID = "/6499000/tracing_interstitial";
    static constexpr bool DEFAULT_READ_ADEX_ENABLED = true;
    static constexpr bool DEFAULT_SUPER_AWESOME_ENABLED = true;
    static constexpr bool DEFAULT_CHILD_ADS_ALLOWED = true;
    static constexpr const char* DEFAULT_SA_TAB_BANNER_ID = "30474";
    static constexpr const char* DEFAULT_SA_MOB_BANNER_ID = "30471";
    static constexpr const char* DEFAULT_SA_TAB_INTERSTITIAL_ID = "30475";
    static constexpr const char* DEFAULT_SA_MOB_INTERSTITIAL_ID = "30473";
    static constexpr const char* DEFAULT_SA_VIDEO_ID = "30479";

    static inline std::string adexBannerId = DEFAULT_ADEX_BANNER_ID;
    static inline std::string adexInterstitialId = DEFAULT_ADEX_INTERSTITIAL_ID;
    static inline bool adexEnabled = DEFAULT_ADEX_ENABLED;
    static inline std::string readAdexBannerId = DEFAULT_READ_ADEX_BANNER_ID;
    static inline std::string readAdexInterstitialId = DEFAULT_READ_ADEX_INTERSTITIAL_ID;
    static inline bool readAdexEnabled = DEFAULT_READ_ADEX_ENABLED;
    static inline bool superAwesomeEnabled = DEFAULT_SUPER_AWESOME_ENABLED;
    static inline bool childAdsAllowed = DEFAULT_CHILD_ADS_ALLOWED;
    static inline std::string saTabBannerId = DEFAULT_SA_TAB_BANNER_ID;
    static inline std::string saMobBannerId = DEFAULT_SA_MOB_BANNER_ID;
    static inline std::string saTabInterstitialId = DEFAULT_SA_TAB_INTERSTITIAL_ID;
    static inline std::string saMobInterstitialId = DEFAULT_SA_MOB_INTERSTITIAL_ID;
    static inline std::string saVideoId = DEFAULT_SA_VIDEO_ID;

    static bool kidozEnabled();
    // Re-reads every remote-backed field; may be called again.
    static void Initialize();
    // Back to the built-in defaults (a fresh process).
    static void ResetForTests();
};
