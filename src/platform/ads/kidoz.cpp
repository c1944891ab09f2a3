/*
 * Plays out one SDK-wide interstitial against the advert sandbox. Init opens the gate, a load asks
 * the sandbox for an answer, a filled answer sets the loaded flag, and showing the card spends it.
 * That state sits in one Sdk object, whose load and life tokens let delayed callbacks find out
 * that they are out of date. Outcomes of loads and closes reach listeners through the three static
 * events.
 */
#include "platform/ads/kidoz.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/ads/ad_sandbox.h"
#include "platform/engine/trace.h"

namespace platform::ads {
namespace {

struct Sdk {
    bool initialised = false;
    std::string publisherId;
    bool loaded = false;
    std::shared_ptr<int> load;                             // the load in flight
    std::shared_ptr<int> life = std::make_shared<int>(0);  // answers of an older state are dropped
};

// Built on the first call. ResetForTests assigns into this same object, so references to it stay
// valid.
Sdk& TheSdk() {
    static Sdk sdk;
    return sdk;
}

const AdSubject& Subject() {
    static const AdSubject subject{AdKind::Interstitial, "kidoz", std::nullopt, std::nullopt};
    return subject;
}

// Empty text fails, so a missing id or token is refused too. The cast is needed because the cctype
// tests are undefined for negative char values.
bool AllOf(const std::string& text, int (*test)(int)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [test](char c) {
        return test(static_cast<unsigned char>(c)) != 0;
    });
}

}  // namespace

engine::Event<> Kidoz::interstitialOnReady;
engine::Event<> Kidoz::interstitialOnClose;
engine::Event<> Kidoz::interstitialOnLoadFail;

bool Kidoz::Init(const std::string& publisherId, const std::string& securityToken) {
    // Both arguments are checked before returning, so one call reports both mistakes.
    bool ok = true;
    if (!AllOf(publisherId, [](int c) { return std::isdigit(c); })) {
        engine::Trace::Error("Kidoz: the publisher id \"" + publisherId + "\" is not a number; the SDK is not started");
        ok = false;
    }
    if (!AllOf(securityToken, [](int c) { return std::isalnum(c); })) {
        engine::Trace::Error("Kidoz: the security token is not letters and digits; the SDK is not started");
        ok = false;
    }
    if (!ok) return false;
    TheSdk().initialised = true;
    TheSdk().publisherId = publisherId;
    return true;
}

bool Kidoz::IsInitialised() { return TheSdk().initialised; }
const std::string& Kidoz::PublisherId() { return TheSdk().publisherId; }

void Kidoz::LoadInterstitialAd(bool autoShow) {
    Sdk& sdk = TheSdk();
    AdSandbox::Emit(Subject(), "request");
    if (!sdk.initialised) {
        // Told on engine time like any failed load, so a listener that loads again at once does not recurse.
        std::weak_ptr<int> life = sdk.life;
        AdSandbox::Later(AdSandbox::BehaviourOf("kidoz").failAfterSeconds, [life] {
            if (life.expired()) return;
            AdSandbox::EmitFail(Subject(), "not initialised");
            interstitialOnLoadFail.Invoke();
        });
        return;
    }
    // Storing a new token lets go of the one before it, so a repeated load takes the place of the
    // load still waiting.
    sdk.load = std::make_shared<int>(0);
    AdSandbox::Answer(Subject(), sdk.load, [autoShow](bool filled) {
        // Cleared before the events: a listener may load again at once, and a later reset would
        // drop that new load's token.
        TheSdk().load.reset();
        if (!filled) {
            interstitialOnLoadFail.Invoke();
            return;
        }
        // Set before the ready event, so a listener can show the advert from inside it.
        TheSdk().loaded = true;
        interstitialOnReady.Invoke();
        if (autoShow) ShowInterstitial();
    });
}

bool Kidoz::IsInterstitialLoaded() { return TheSdk().loaded; }

bool Kidoz::ShowInterstitial() {
    Sdk& sdk = TheSdk();
    if (!sdk.loaded) {
        AdSandbox::EmitFail(Subject(), "not loaded");
        return false;
    }
    std::weak_ptr<int> life = sdk.life;
    if (!AdSandbox::ShowCard(Subject(), CardOptions{}, [life] {
            if (!life.expired()) interstitialOnClose.Invoke();
        }))
        return false;
    // Spent only once the card was accepted; a refused show keeps the advert for another try.
    sdk.loaded = false;
    return true;
}

void Kidoz::ResetForTests() {
    // Replacing the state releases the old life token, which silences callbacks still queued. The
    // events live outside Sdk and need clearing one by one.
    TheSdk() = Sdk{};
    interstitialOnReady.Clear();
    interstitialOnClose.Clear();
    interstitialOnLoadFail.Clear();
}

}  // namespace platform::ads
