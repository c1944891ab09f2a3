/*
 * Drives banner views and interstitials through AdSandbox. Each advert keeps its working data in a
 * shared State, and pending callbacks hold only weak pointers to it, so they do not keep a
 * destroyed advert alive. LoadThroughSandbox is the common load path: it traces the request, makes
 * a fresh token and, if that token is still alive when the answer comes, raises the owner's
 * notices. A loaded banner goes up by itself unless hidden, while an interstitial waits for Show.
 */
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

// Traces the request and has the sandbox answer it. The answer is dropped when the advert was destroyed or
// asked to load again meanwhile; a fill marks it loaded, runs `whenLoaded` and then raises the loaded notice.
template <class State>
void LoadThroughSandbox(const std::shared_ptr<State>& state, const AdRequest& request, void (*whenLoaded)(State&)) {
    if (state->destroyed) return;
    AdSandbox::Emit(state->subject, "request", RequestFields(request));
    // The token's lifetime stands for this load. Replacing it expires the previous one, so of two
    // LoadAd calls in a row only the second can be answered.
    state->load = std::make_shared<int>(0);
    std::weak_ptr<State> weak = state;
    std::weak_ptr<int> load = state->load;
    AdSandbox::Answer(state->subject, load, [weak, load, whenLoaded](bool filled) {
        std::shared_ptr<State> s = weak.lock();
        if (!s || s->destroyed || load.expired()) return;
        // Released before the notices, so a handler that calls LoadAd again can store a new token
        // without it being cleared here.
        s->load.reset();
        if (!filled) {
            // `loaded` is left as it was: a failed reload does not take away an advert loaded
            // earlier.
            s->owner->OnAdFailedToLoad.Invoke("no fill");
            return;
        }
        // Must be set before `whenLoaded`, because PutUp shows nothing until it is true.
        s->loaded = true;
        if (whenLoaded) whenLoaded(*s);
        s->owner->OnAdLoaded.Invoke();
    });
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

    // Runs after a load and after Show, in whichever order they come. The test for strip 0 keeps a
    // reload from stacking a second strip; if ShowBanner returns 0 for want of an engine, a later
    // call tries again.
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
    LoadThroughSandbox<State>(state_, request, [](State& s) { s.PutUp(); });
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
    // The destructor calls this too, so it must accept an advert that was already destroyed.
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

void InterstitialAd::LoadAd(const AdRequest& request) { LoadThroughSandbox<State>(state_, request, nullptr); }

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
    // A refused show keeps the advert for another try; after a successful one, Show fails until a
    // new load is filled.
    if (shown) state_->loaded = false;  // an advert is shown once
    return shown;
}

// A card already up stays up; when it closes, its callback finds the State destroyed or gone and
// raises no notice.
void InterstitialAd::Destroy() {
    state_->destroyed = true;
    state_->loaded = false;
    state_->load.reset();
}

}  // namespace platform::ads
