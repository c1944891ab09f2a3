#pragma once
// The Google Mobile Ads seam: AdMob and Google Ad Manager units. Served locally by the advert sandbox
// (ad_sandbox.h): each view or interstitial names the network that owns its unit ("admob", "adex",
// "readadex"), which picks the sandbox behaviour and the trace lines. Notices (the Event members) are raised on
// the main thread on engine time, never inside the call that caused them. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/event.h"

namespace platform::ads {

class GoogleMobileAds {
public:
    GoogleMobileAds() = delete;
    // Starts the SDK for an app id. Units load with or without it, as the SDK allows.
    static void Initialize(const std::string& appId);
    static bool IsInitialized();
    static const std::string& AppId();
    static void ResetForTests();
};

// One ad request: an optional child-directed-treatment tag and network extras.
class AdRequest {
public:
    AdRequest& TagForChildDirectedTreatment(bool childDirected) {
        childDirected_ = childDirected;
        return *this;
    }
    AdRequest& AddExtra(const std::string& key, const std::string& value) {
        extras_[key] = value;
        return *this;
    }
    const std::optional<bool>& ChildDirected() const { return childDirected_; }
    const std::map<std::string, std::string>& Extras() const { return extras_; }

private:
    std::optional<bool> childDirected_;
    std::map<std::string, std::string> extras_;
};

enum class AdSize { SMART_BANNER };
enum class AdPosition { Top, Bottom };

// A banner view for one unit. Once loaded it is on screen unless hidden (as the SDK's views are).
class BannerView {
public:
    BannerView(std::string network, std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Takes the banner off the screen and stops its load; the view does nothing afterwards.
    void Destroy();
    bool IsLoaded() const;
    bool IsOnScreen() const;

    engine::Event<> OnAdLoaded;
    engine::Event<const std::string&> OnAdFailedToLoad;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// A full-screen interstitial for one unit.
class InterstitialAd {
public:
    InterstitialAd(std::string network, std::string unitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    // Puts the loaded advert on screen (it is then used up); false, with a "fail" line, when none is loaded or
    // another advert is on screen.
    bool Show();
    void Destroy();

    engine::Event<> OnAdLoaded;
    engine::Event<const std::string&> OnAdFailedToLoad;
    engine::Event<> OnAdClosed;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform::ads
