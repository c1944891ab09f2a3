/*
 * Runs banner, interstitial and video adverts over the advert sandbox. Each banner object has its
 * own State, while the interstitial and the video each have one process-wide FullScreen and share
 * the same load and play code. A load asks the sandbox, its answer marks the advert as available
 * and tells the callback, and Play turns that into a strip or a card. Callbacks that come later
 * check a weak token or a weak State first, so replaced or closed adverts stay quiet.
 */
#include "platform/ads/superawesome.h"

#include <map>
#include <utility>

#include "platform/ads/ad_sandbox.h"

namespace platform::ads {
namespace {

constexpr const char* NETWORK = "superawesome";

AdSubject Subject(AdKind kind, int placement) { return {kind, NETWORK, std::nullopt, placement}; }

// The calls an event was raised for can have changed the callback; the one set when it is raised gets it.
void Raise(const SACallback& callback, int placement, SAEvent event) {
    // With no callback set, the event is simply dropped.
    if (callback) callback(placement, event);
}

// One of the two full-screen kinds, SDK-wide.
struct FullScreen {
    // Names the advert to the sandbox and decides in PlayFullScreen whether the close settings
    // count.
    AdKind kind;
    SACallback callback;
    bool backButton = false;
    bool closeButton = true;
    bool closeAtEnd = false;
    std::map<int, bool> available;          // placement -> an advert is loaded
    std::map<int, std::shared_ptr<int>> loads;  // placement -> its load in flight
    std::shared_ptr<int> life = std::make_shared<int>(0);  // answers of an older state are dropped

    explicit FullScreen(AdKind k) : kind(k) {}
};

// Both states are function statics and a reset assigns into them, so the raw pointers held by
// delayed callbacks keep pointing at a live object.
FullScreen& Interstitial() {
    static FullScreen state(AdKind::Interstitial);
    return state;
}
FullScreen& Video() {
    static FullScreen state(AdKind::Rewarded);
    return state;
}

// Events that are not a load's answer come on engine time too, to the callback set by then.
void RaiseLater(FullScreen& fs, int placement, SAEvent event) {
    // The pointer alone cannot tell that the state was reset in between; the life token can, since
    // a reset replaces it.
    FullScreen* state = &fs;
    std::weak_ptr<int> life = fs.life;
    // Even with a delay of 0 this goes through the sandbox's queue, so Play returns before its
    // listener hears the result.
    AdSandbox::Later(0, [state, placement, event, life] {
        if (!life.expired()) Raise(state->callback, placement, event);
    });
}

// Starts a load for one placement. Placements load side by side, each with its own token. A failed
// answer leaves the available mark alone, so an advert loaded earlier for that placement can still
// be played.
void LoadFullScreen(FullScreen& fs, int placement) {
    const AdSubject subject = Subject(fs.kind, placement);
    AdSandbox::Emit(subject, "request");
    auto load = std::make_shared<int>(0);
    // Loading the same placement again overwrites its token and so gives up the earlier request.
    fs.loads[placement] = load;
    FullScreen* state = &fs;
    AdSandbox::Answer(subject, load, [state, placement](bool filled) {
        // Erased before the callback runs, because a listener may load this placement again from
        // there and its new token must stay in the map.
        state->loads.erase(placement);
        if (filled) state->available[placement] = true;
        Raise(state->callback, placement, filled ? SAEvent::adLoaded : SAEvent::adFailedToLoad);
    });
}

// Shows a loaded advert and reports the outcome twice: at once by the return value, and later by
// adShown or adFailedToShow. adClosed follows when the card closes.
bool PlayFullScreen(FullScreen& fs, int placement) {
    const AdSubject subject = Subject(fs.kind, placement);
    // A placement that was never loaded gets a false entry here and so reads as not loaded.
    if (!fs.available[placement]) {
        AdSandbox::EmitFail(subject, "not loaded");
        RaiseLater(fs, placement, SAEvent::adFailedToShow);
        return false;
    }
    CardOptions options;
    if (fs.kind == AdKind::Rewarded) {
        options.closeButton = fs.closeButton;
        // With the close button off and close-at-end on this is 5 seconds. With the button on, or
        // with both off, it is 0.
        options.closeAfterSeconds = !fs.closeButton && fs.closeAtEnd ? SAVideoAd::SAMPLE_VIDEO_SECONDS : 0;
    }
    options.backKeyCloses = fs.backButton;
    FullScreen* state = &fs;
    std::weak_ptr<int> life = fs.life;
    // A refused card leaves the placement available, so the same advert can be played later
    // without a new load.
    if (!AdSandbox::ShowCard(subject, options, [state, placement, life] {
            if (!life.expired()) Raise(state->callback, placement, SAEvent::adClosed);
        })) {
        RaiseLater(fs, placement, SAEvent::adFailedToShow);
        return false;
    }
    fs.available[placement] = false;
    RaiseLater(fs, placement, SAEvent::adShown);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- banner

struct SABannerAd::State {
    SACallback callback;
    SABannerPosition position = SABannerPosition::BOTTOM;
    int placement = 0;
    bool loaded = false;
    // The sandbox's handle for the banner on screen; 0 means there is none.
    int strip = 0;
    // Held only while an answer is awaited. Letting go of it cancels the load.
    std::shared_ptr<int> load;

    AdSubject Of() const { return Subject(AdKind::Banner, placement); }
};

SABannerAd::SABannerAd() : state_(std::make_shared<State>()) {}
// Without this the strip would stay on screen with no object left to hide it.
SABannerAd::~SABannerAd() { Close(); }

void SABannerAd::EnableParentalGate() {}
void SABannerAd::DisableParentalGate() {}
void SABannerAd::EnableTestMode() {}
void SABannerAd::DisableTestMode() {}
void SABannerAd::SetCallback(SACallback callback) { state_->callback = std::move(callback); }
// Read when Play puts up a strip; a banner already on screen does not move.
void SABannerAd::SetPosition(SABannerPosition position) { state_->position = position; }

// Forgets the earlier advert straight away, so HasAdAvailable is false until the new answer comes.
// A strip already on screen is left there.
void SABannerAd::Load(int placementId) {
    state_->placement = placementId;
    state_->loaded = false;
    AdSandbox::Emit(state_->Of(), "request");
    state_->load = std::make_shared<int>(0);
    // Held weakly, so a waiting answer does not keep the state of a destroyed banner alive.
    std::weak_ptr<State> weak = state_;
    std::weak_ptr<int> load = state_->load;
    AdSandbox::Answer(state_->Of(), load, [weak, load, placementId](bool filled) {
        std::shared_ptr<State> s = weak.lock();
        // The first test catches a destroyed banner, the second a Close or a newer Load that
        // dropped this token.
        if (!s || load.expired()) return;
        // Done before the callback, which may start another load whose token must not be cleared.
        s->load.reset();
        s->loaded = filled;
        SACallback callback = s->callback;  // the listener may replace this banner from its callback
        Raise(callback, placementId, filled ? SAEvent::adLoaded : SAEvent::adFailedToLoad);
    });
}

bool SABannerAd::HasAdAvailable() const { return state_->loaded; }

void SABannerAd::Play() {
    if (!state_->loaded) {
        AdSandbox::EmitFail(state_->Of(), "not loaded");
        return;
    }
    // A second Play while the strip is up does nothing, so one banner never holds two strips.
    if (state_->strip == 0)
        state_->strip = AdSandbox::ShowBanner(state_->Of(), state_->position == SABannerPosition::TOP);
}

// Can be called repeatedly. The loaded mark stays, so a later Play can put the same advert up
// again.
void SABannerAd::Close() {
    if (state_->strip != 0) AdSandbox::HideBanner(state_->strip, state_->Of());
    state_->strip = 0;
    state_->load.reset();
}

bool SABannerAd::IsOnScreen() const { return state_->strip != 0; }

// ---------------------------------------------------------------- interstitial

void SAInterstitialAd::SetCallback(SACallback callback) { Interstitial().callback = std::move(callback); }
// Compares targets first, so a listener that is going away does not remove a callback someone else
// has set since.
void SAInterstitialAd::RemoveCallbackOf(const void* target) {
    if (Interstitial().callback.Target() == target) Interstitial().callback = {};
}
void SAInterstitialAd::EnableBackButton() { Interstitial().backButton = true; }
void SAInterstitialAd::DisableBackButton() { Interstitial().backButton = false; }
void SAInterstitialAd::EnableParentalGate() {}
void SAInterstitialAd::DisableParentalGate() {}
void SAInterstitialAd::EnableTestMode() {}
void SAInterstitialAd::DisableTestMode() {}
void SAInterstitialAd::SetOrientation(SAOrientation) {}
void SAInterstitialAd::Load(int placementId) { LoadFullScreen(Interstitial(), placementId); }
// The lookup adds a false entry for an unknown placement, which changes no answer.
bool SAInterstitialAd::HasAdAvailable(int placementId) { return Interstitial().available[placementId]; }
bool SAInterstitialAd::Play(int placementId) { return PlayFullScreen(Interstitial(), placementId); }

// ---------------------------------------------------------------- video

void SAVideoAd::SetCallback(SACallback callback) { Video().callback = std::move(callback); }
void SAVideoAd::RemoveCallbackOf(const void* target) {
    if (Video().callback.Target() == target) Video().callback = {};
}
void SAVideoAd::EnableSmallClickButton() {}
void SAVideoAd::DisableSmallClickButton() {}
void SAVideoAd::EnableBackButton() { Video().backButton = true; }
void SAVideoAd::DisableBackButton() { Video().backButton = false; }
// The close and back settings are read when Play builds its card options, so a change counts from
// the next video on.
void SAVideoAd::EnableCloseButton() { Video().closeButton = true; }
void SAVideoAd::DisableCloseButton() { Video().closeButton = false; }
void SAVideoAd::EnableCloseAtEnd() { Video().closeAtEnd = true; }
void SAVideoAd::DisableCloseAtEnd() { Video().closeAtEnd = false; }
void SAVideoAd::EnableParentalGate() {}
void SAVideoAd::DisableParentalGate() {}
void SAVideoAd::EnableTestMode() {}
void SAVideoAd::DisableTestMode() {}
void SAVideoAd::Load(int placementId) { LoadFullScreen(Video(), placementId); }
bool SAVideoAd::HasAdAvailable(int placementId) { return Video().available[placementId]; }
bool SAVideoAd::Play(int placementId) { return PlayFullScreen(Video(), placementId); }

void ResetSuperAwesomeForTests() {
    // Assigning a fresh state drops the callback, the load tokens and the life token together, so
    // callbacks still waiting find their token expired.
    Interstitial() = FullScreen(AdKind::Interstitial);
    Video() = FullScreen(AdKind::Rewarded);
}

}  // namespace platform::ads
