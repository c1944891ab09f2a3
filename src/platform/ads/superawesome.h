#pragma once
// The SuperAwesome seam: a banner object, and the interstitial and video adverts with their SDK-wide,
// static-style calls. Served locally by the advert sandbox (ad_sandbox.h) as the network "superawesome".
// Events reach the callback (placement id, event) on the main thread on engine time, never inside the call
// that caused them; a load's answer reaches the callback that is set when it comes. Main thread only.
#include <memory>

#include "platform/engine/event.h"

namespace platform::ads {

enum class SAEvent { adLoaded, adEmpty, adFailedToLoad, adAlreadyLoaded, adShown, adFailedToShow, adClicked, adEnded,
                     adClosed };
enum class SABannerPosition { TOP, BOTTOM };
enum class SAOrientation { ANY, PORTRAIT, LANDSCAPE };

// Identified like any callback list entry, so a listener can take back only its own (RemoveCallbackOf).
using SACallback = engine::Delegate<int, SAEvent>;

class SABannerAd {
public:
    SABannerAd();
    ~SABannerAd();
    SABannerAd(const SABannerAd&) = delete;
    SABannerAd& operator=(const SABannerAd&) = delete;

    void EnableParentalGate();
    void DisableParentalGate();
    void EnableTestMode();
    void DisableTestMode();
    void SetCallback(SACallback callback);
    void SetPosition(SABannerPosition position);
    void Load(int placementId);
    bool HasAdAvailable() const;
    // Puts the loaded banner on screen; a "fail" line when none is loaded.
    void Play();
    // Takes it off the screen and drops a load in flight.
    void Close();
    bool IsOnScreen() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

class SAInterstitialAd {
public:
    SAInterstitialAd() = delete;
    static void SetCallback(SACallback callback);
    static void RemoveCallbackOf(const void* target);
    static void EnableBackButton();
    static void DisableBackButton();
    static void EnableParentalGate();
    static void DisableParentalGate();
    static void EnableTestMode();
    static void DisableTestMode();
    static void SetOrientation(SAOrientation orientation);
    static void Load(int placementId);
    static bool HasAdAvailable(int placementId);
    // Shows the placement's advert (used up); false, with a "fail" line and adFailedToShow, when it has none
    // or another advert is on screen.
    static bool Play(int placementId);
};

class SAVideoAd {
public:
    // With the close button off and close-at-end on, a sample video closes itself after this long.
    static constexpr float SAMPLE_VIDEO_SECONDS = 5.0f;

    SAVideoAd() = delete;
    static void SetCallback(SACallback callback);
    static void RemoveCallbackOf(const void* target);
    static void EnableSmallClickButton();
    static void DisableSmallClickButton();
    static void EnableBackButton();
    static void DisableBackButton();
    static void EnableCloseButton();
    static void DisableCloseButton();
    static void EnableCloseAtEnd();
    static void DisableCloseAtEnd();
    static void EnableParentalGate();
    static void DisableParentalGate();
    static void EnableTestMode();
    static void DisableTestMode();
    static void Load(int placementId);
    static bool HasAdAvailable(int placementId);
    static bool Play(int placementId);
};

// The SDK-wide state of the interstitial and video adverts back to a fresh process.
void ResetSuperAwesomeForTests();

}  // namespace platform::ads
