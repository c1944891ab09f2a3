#include "platform/ads/google_ads.h"

#include <utility>

#include "platform/ads/ad_sandbox.h"

namespace platform::ads {
namespace {

struct Sdk {
    bool initialized = false;
    std::string appId;
};

Sdk& TheSdk() {
    static Sdk sdk;
    return sdk;
}

nlohmann::json RequestFields(const AdRequest& request) {
    nlohmann::json fields = nlohmann::json::object();
    if (request.ChildDirected()) fields["child_directed"] = *request.ChildDirected();
    if (auto it = request.Extras().find("max_ad_content_rating"); it != request.Extras().end())
        fields["max_ad_content_rating"] = it->second;
    return fields;
}

}  // namespace

void GoogleMobileAds::Initialize(const std::string& appId) {
    TheSdk().initialized = true;
    TheSdk().appId = appId;
}
bool GoogleMobileAds::IsInitialized() { return TheSdk().initialized; }
const std::string& GoogleMobileAds::AppId() { return TheSdk().appId; }
void GoogleMobileAds::ResetForTests() { TheSdk() = Sdk{}; }

// ---------------------------------------------------------------- banner view

struct BannerView::State {
    BannerView* owner = nullptr;
    AdSubject subject;
    bool atTop = false;
    bool loaded = false;
    bool hidden = false;
    bool destroyed = false;
    int strip = 0;
    std::shared_ptr<int> load;  // the load in flight; replaced by each LoadAd

    void PutUp() {
        if (loaded && !hidden && !destroyed && strip == 0) strip = AdSandbox::ShowBanner(subject, atTop);
    }
    void TakeDown() {
        if (strip == 0) return;
        AdSandbox::HideBanner(strip, subject);
        strip = 0;
    }
};

BannerView::BannerView(std::string network, std::string unitId, AdSize, AdPosition position)
    : state_(std::make_shared<State>()) {
    state_->owner = this;
    state_->subject = {AdKind::Banner, std::move(network), std::move(unitId), std::nullopt};
    state_->atTop = position == AdPosition::Top;
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest& request) {
    if (state_->destroyed) return;
    AdSandbox::Emit(state_->subject, "request", RequestFields(request));
    state_->load = std::make_shared<int>(0);
    std::weak_ptr<State> weak = state_;
    std::weak_ptr<int> load = state_->load;
    AdSandbox::Answer(state_->subject, load, [weak, load](bool filled) {
        std::shared_ptr<State> s = weak.lock();
        if (!s || s->destroyed || load.expired()) return;
        s->load.reset();
        if (!filled) {
            s->owner->OnAdFailedToLoad.Invoke("no fill");
            return;
        }
        s->loaded = true;
        s->PutUp();
        s->owner->OnAdLoaded.Invoke();
    });
}

void BannerView::Show() {
    state_->hidden = false;
    state_->PutUp();
}

void BannerView::Hide() {
    state_->hidden = true;
    state_->TakeDown();
}

void BannerView::Destroy() {
    if (state_->destroyed) return;
    state_->TakeDown();
    state_->destroyed = true;
    state_->load.reset();
}

bool BannerView::IsLoaded() const { return state_->loaded; }
bool BannerView::IsOnScreen() const { return state_->strip != 0; }

// ---------------------------------------------------------------- interstitial

struct InterstitialAd::State {
    InterstitialAd* owner = nullptr;
    AdSubject subject;
    bool loaded = false;
    bool destroyed = false;
    std::shared_ptr<int> load;
};

InterstitialAd::InterstitialAd(std::string network, std::string unitId) : state_(std::make_shared<State>()) {
    state_->owner = this;
    state_->subject = {AdKind::Interstitial, std::move(network), std::move(unitId), std::nullopt};
}

InterstitialAd::~InterstitialAd() { Destroy(); }

void InterstitialAd::LoadAd(const AdRequest& request) {
    if (state_->destroyed) return;
    AdSandbox::Emit(state_->subject, "request", RequestFields(request));
    state_->load = std::make_shared<int>(0);
    std::weak_ptr<State> weak = state_;
    std::weak_ptr<int> load = state_->load;
    AdSandbox::Answer(state_->subject, load, [weak, load](bool filled) {
        std::shared_ptr<State> s = weak.lock();
        if (!s || s->destroyed || load.expired()) return;
        s->load.reset();
        if (!filled) {
            s->owner->OnAdFailedToLoad.Invoke("no fill");
            return;
        }
        s->loaded = true;
        s->owner->OnAdLoaded.Invoke();
    });
}

bool InterstitialAd::IsLoaded() const { return state_->loaded && !state_->destroyed; }

bool InterstitialAd::Show() {
    if (state_->destroyed) return false;
    if (!state_->loaded) {
        AdSandbox::EmitFail(state_->subject, "not loaded");
        return false;
    }
    std::weak_ptr<State> weak = state_;
    bool shown = AdSandbox::ShowCard(state_->subject, CardOptions{}, [weak] {
        // The owner may destroy this object from its closed notice; nothing here runs after the notice.
        if (std::shared_ptr<State> s = weak.lock(); s && !s->destroyed) s->owner->OnAdClosed.Invoke();
    });
    if (shown) state_->loaded = false;  // an advert is shown once
    return shown;
}

void InterstitialAd::Destroy() {
    state_->destroyed = true;
    state_->loaded = false;
    state_->load.reset();
}

}  // namespace platform::ads
