#pragma once
// The advert sandbox: the local stand-in behind the advert SDK seams (google_ads.h, superawesome.h, kidoz.h).
// It answers loads on engine time as the deployment configuration says, puts a sample full-screen card or a
// sample banner strip on screen, and traces every step. Main thread only.
//
// Configuration (platform::Settings), per network ("admob", "adex", "readadex", "superawesome", "kidoz"):
//   "ads_sandbox": {"admob": {"fill": true, "load_s": 1.5}, "kidoz": {"fill": false, "fail_after_s": 2},
//                   "adex": {"never_answers": true}}
//   fill          bool   a load is answered with an advert (default false)
//   load_s        number seconds until a filled load is ready (default 1)
//   fail_after_s  number seconds until an unfilled (or offline) load fails (default 2)
//   never_answers bool   a load is never answered (default false)
// A network not configured gets no fill and fails after 2 s. A value of the wrong type, a number that is
// negative or above an hour, an unknown field or network is a trace error (once) and the default.
//
// Loads: the request is traced at once; the answer comes on engine time through the current engine's runner,
// never inside the load call (a network that retries at once on failure must not recurse). While the device
// is offline a load fails after fail_after_s, fill or not. An answer whose requester has gone is dropped.
//
// Cards: one full-screen card at a time, a root canvas above everything (CARD_SORTING_ORDER) kept across
// scene loads: an opaque backdrop that catches the pointer, "Sample advert — <network>" and a close button
// AdCloseButton. The close button, or the back key while the card is up (taken from the app: Input::
// ConsumeBackKey), closes it. A show while another card is up is refused with a "fail" line.
// Banners: a strip of BANNER_HEIGHT reference pixels (at 1280x800, scaled as the UI is) at the bottom of the
// screen, "Sample banner — <network>", on a root canvas of its own; while a bottom strip is up the screen's
// bottom inset (canvas.h) is its height, so scenes lay out above it.
//
// Trace: {"ev":"ad","kind":"banner|interstitial|rewarded","network":…,"action":"request|ready|show|close|hide|
// fail", …}; requests add "unit" or "placement" and, for Google requests, "child_directed" (when tagged) and
// "max_ad_content_rating" (when that extra is set); a fail adds "reason".
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::ads {

enum class AdKind { Banner, Interstitial, Rewarded };

// How one network answers loads.
struct SandboxBehaviour {
    bool fill = false;
    float loadSeconds = 1.0f;
    float failAfterSeconds = 2.0f;
    bool neverAnswers = false;
};

// What the trace tells of one advert: kind, network, and the ids and request details that apply.
struct AdSubject {
    AdKind kind = AdKind::Interstitial;
    std::string network;
    std::optional<std::string> unit;
    std::optional<int> placement;
};

// Options of a full-screen card.
struct CardOptions {
    bool closeButton = true;
    bool backKeyCloses = true;
    // With no close button: the card closes itself after this many seconds (a video that ends); 0 never.
    float closeAfterSeconds = 0;
};

class AdSandbox {
public:
    AdSandbox() = delete;

    static constexpr const char* SETTINGS_KEY = "ads_sandbox";
    static constexpr float DEFAULT_LOAD_SECONDS = 1.0f;
    static constexpr float DEFAULT_FAIL_AFTER_SECONDS = 2.0f;
    static constexpr float MAX_SECONDS = 3600.0f;
    static constexpr int CARD_SORTING_ORDER = 30000;
    static constexpr int BANNER_SORTING_ORDER = 29000;
    static constexpr float BANNER_HEIGHT = 90.0f;
    static constexpr const char* CARD_OBJECT = "SampleAdvert";
    static constexpr const char* BANNER_OBJECT = "SampleBanner";
    static constexpr const char* CLOSE_BUTTON = "AdCloseButton";

    static SandboxBehaviour BehaviourOf(const std::string& network);

    static const char* KindName(AdKind kind);
    // One "ad" trace line for `subject` with `action`, plus `extra` fields.
    static void Emit(const AdSubject& subject, const std::string& action,
                     nlohmann::json extra = nlohmann::json::object());
    static void EmitFail(const AdSubject& subject, const std::string& reason);

    // Answers a load (traced by the caller) on engine time: done(true) when filled, done(false) on failure,
    // after tracing "ready" or "fail". Nothing is called once `requester` has expired.
    static void Answer(const AdSubject& subject, std::weak_ptr<void> requester, std::function<void(bool)> done);

    // Runs `fn` on engine time after `seconds` (the next frame at the soonest) on the current engine's runner;
    // false when no engine runs. Dropped by Reset.
    static bool Later(float seconds, std::function<void()> fn);

    // Puts a card up and traces "show"; false (and a "fail" line) when another card is up or no engine runs.
    // onClosed runs once when the card is closed, after its "close" line.
    static bool ShowCard(const AdSubject& subject, const CardOptions& options, std::function<void()> onClosed);
    static bool IsCardUp();
    // Closes the card that is up, as its close button does; false when none is.
    static bool CloseCard();

    // Puts a banner strip up (top or bottom) and traces "show"; returns its id (0: no engine runs).
    static int ShowBanner(const AdSubject& subject, bool atTop);
    // Takes a strip down and traces "hide"; ids that are not up are ignored.
    static void HideBanner(int id, const AdSubject& subject);

    // Forgets every pending answer, card, strip and reported problem (tests; a fresh process).
    static void Reset();
};

}  // namespace platform::ads
