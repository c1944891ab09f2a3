#pragma once
// The Kidoz seam: one SDK-wide interstitial. Served locally by the advert sandbox (ad_sandbox.h) as the
// network "kidoz". Init takes the publisher id (digits) and the security token (letters and digits); the
// token is a credential and is never traced or logged. Loads before a good Init fail. The three notices are
// raised on the main thread on engine time, never inside the call that caused them. Main thread only.
#include <string>

#include "platform/engine/event.h"

namespace platform::ads {

class Kidoz {
public:
    Kidoz() = delete;

    // A malformed id or token is a trace error (naming which, never the token) and leaves the SDK as it was.
    static bool Init(const std::string& publisherId, const std::string& securityToken);
    static bool IsInitialised();
    static const std::string& PublisherId();

    // autoShow: show the interstitial as soon as it is ready.
    static void LoadInterstitialAd(bool autoShow);
    static bool IsInterstitialLoaded();
    // Shows the loaded interstitial (used up); false, with a "fail" line, when none is loaded or another
    // advert is on screen.
    static bool ShowInterstitial();

    static engine::Event<> interstitialOnReady;
    static engine::Event<> interstitialOnClose;
    static engine::Event<> interstitialOnLoadFail;

    static void ResetForTests();
};

}  // namespace platform::ads
