#pragma once
// What the three Google banner adapters (admob, adex, readadex) share. Nothing loads until ShowAd: each call
// throws the old view away and loads a new one at the position asked, so banners are renewed at each call.
// The view's loaded notice calls onBannerReady(this). HideAd destroys the view. The networks differ in their
// unit, the switch checked first, the request's tag, and whether the view is shown right after loading.
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/google_ads.h"
#include "services/ads/ad_interfaces.h"

namespace qmk::ads::admob {

class GoogleBannerAd : public IBannerAd {
public:
    explicit GoogleBannerAd(OnBannerReady onBannerReady) : onBannerReady(std::move(onBannerReady)) {}
    ~GoogleBannerAd() override { HideAd(); }
    GoogleBannerAd(const GoogleBannerAd&) = delete;
    GoogleBannerAd& operator=(const GoogleBannerAd&) = delete;

    void ShowAd(BannerPos pos) override;
    void HideAd() override;
    bool HasView() const { return banner != nullptr; }

protected:
    virtual const char* Network() const = 0;
    virtual std::string UnitId() const = 0;
    // A switched-off network leaves ShowAd doing nothing (a view that exists stays).
    virtual bool Enabled() const { return true; }
    // The child-directed tag, read at each request; none: a plain request without the tag or the rating.
    virtual std::optional<bool> ChildDirectedTag() const = 0;
    virtual bool ShowsRightAfterLoading() const { return false; }

    OnBannerReady onBannerReady;
    std::unique_ptr<platform::ads::BannerView> banner;
};

}  // namespace qmk::ads::admob
