/*
 * Simulates advert loads, full-screen cards and banner strips, with one process-wide State behind
 * them. A load reads its network's settings, picks fill or failure, and schedules one answer on
 * the engine's runner; when it fires, the generation number and the requester's lifetime decide
 * whether it still counts. Cards and strips are ordinary UI objects, built inactive and then
 * switched on, to which the State holds references. Closing or hiding switches the object off
 * first and destroys it after.
 */
#include "platform/ads/ad_sandbox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "platform/engine/trace.h"
#include "platform/settings.h"

namespace platform::ads {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Used only to warn about unknown names in the settings; BehaviourOf looks up whatever network it
// is asked for, listed or not.
constexpr std::array<const char*, 5> NETWORKS = {"admob", "adex", "readadex", "superawesome", "kidoz"};
// Must match the keys BehaviourOf reads, or a valid field would be reported as unknown.
constexpr std::array<const char*, 4> FIELDS = {"fill", "load_s", "fail_after_s", "never_answers"};

struct State {
    uint64_t generation = 1;  // bumped by Reset: answers scheduled before it are dropped
    uint64_t nextCall = 1;
    std::set<std::string> reported;
    engine::Ref<GameObject> card;
    AdSubject cardSubject;
    CardOptions cardOptions;
    std::function<void()> onCardClosed;
    // Starts at 1 because ShowBanner returns 0 for no strip.
    int nextBanner = 1;
    std::map<int, engine::Ref<GameObject>> banners;
};

State& S() {
    static State state;
    return state;
}

// The whole message is the key, so the same mistake in two networks is reported once for each.
// BehaviourOf runs on each load and would otherwise repeat its reports every time.
void ReportOnce(const std::string& message) {
    if (S().reported.insert(message).second) engine::Trace::Error(message);
}

bool IsKnownNetwork(const std::string& name) {
    return std::find(NETWORKS.begin(), NETWORKS.end(), name) != NETWORKS.end();
}

// Leaves `out` as the caller set it when the key is missing or the value is refused, so the
// default stands. For example 1.5 and 3600 are taken, while -1, 3601 and the string "2" are
// reported and ignored.
void ReadSeconds(const nlohmann::json& entry, const char* key, const std::string& network, float& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
        it->get<double>() > AdSandbox::MAX_SECONDS) {
        ReportOnce(std::string("advert sandbox: \"") + network + "\"." + key +
                   " must be a number of seconds from 0 to 3600; using the default");
        return;
    }
    out = static_cast<float>(it->get<double>());
}

void ReadFlag(const nlohmann::json& entry, const char* key, const std::string& network, bool& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    if (!it->is_boolean()) {
        ReportOnce(std::string("advert sandbox: \"") + network + "\"." + key +
                   " must be true or false; using the default");
        return;
    }
    out = it->get<bool>();
}

engine::Engine* CurrentEngine() { return engine::Engine::CurrentOrNull(); }

// Wraps `fn` so that, when it fires, the generation it was scheduled in is compared with the
// current one. A call scheduled in generation 1 does nothing if Reset has since raised the number
// to 2. Returns false, with nothing scheduled, when no engine runs.
bool ScheduleOnRunner(float seconds, std::function<void()> fn) {
    engine::Engine* e = CurrentEngine();
    if (!e) return false;
    State& s = S();
    const uint64_t generation = s.generation;
    e->Runner().Schedule("advert-sandbox-" + std::to_string(s.nextCall++), seconds,
                         [generation, fn = std::move(fn)] {
                             if (S().generation == generation) fn();
                         });
    return true;
}

// ---------------------------------------------------------------- what is drawn

GameObject* Child(const std::string& name, GameObject* parent) {
    return engine::Engine::Current().CreateObject(name, parent);
}

engine::Text* AddText(GameObject* o, const std::string& text, int size, Color color) {
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = engine::TextAlignment::MiddleCenter;
    t->bestFit = true;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// A root canvas of its own, on the whole screen (the inset included), inactive until built.
GameObject* RootCanvas(const std::string& name, int sortingOrder) {
    GameObject* root = engine::Engine::Current().CreateObject(name);
    // Stays off while the caller adds children and components; BuildCard and BuildStrip switch it
    // on as their last step.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->coversBottomInset = true;
    return root;
}

// Keeps the screen's bottom inset at the height of the tallest bottom strip that is up.
class SampleBannerStrip final : public engine::Component {
public:
    bool atTop = false;

    // Over the strips the sandbox has up (a few), not the whole scene: this runs every frame.
    static void UpdateInset() {
        if (!CurrentEngine()) return;
        // Takes the tallest strip, not the sum: two bottom strips at scale 1.5 give 135, not 270.
        // Top, disabled and dying strips do not count, so the inset falls back to 0 when no other
        // is left.
        float inset = 0;
        for (const auto& [id, ref] : S().banners) {
            GameObject* o = ref.Get();
            SampleBannerStrip* strip = o ? o->GetComponent<SampleBannerStrip>() : nullptr;
            if (strip && !strip->atTop && strip->IsActiveAndEnabled() && !o->IsDestroying())
                if (auto* canvas = o->GetComponent<engine::Canvas>())
                    inset = std::max(inset, AdSandbox::BANNER_HEIGHT * canvas->ScaleFactor());
        }
        engine::Canvas::SetBottomInset(inset);
    }

protected:
    void OnEnable() override { UpdateInset(); }
    void OnFrame(float) override { UpdateInset(); }  // the screen may have changed
    void OnDisable() override { UpdateInset(); }
    void OnDestroy() override { UpdateInset(); }
};

// While a card is up, the back key is the card's: it is taken in the input stage, before any OnFrame.
class CardBackKey final : public engine::EngineService {
public:
    explicit CardBackKey(engine::Engine& e) : engine_(e) {}
    void OnStage(engine::FrameStage stage, float) override {
        // With no card up the key is not consumed, so the app still receives it.
        if (stage != engine::FrameStage::Input || !AdSandbox::IsCardUp()) return;
        // The key is consumed before the option is tested, so a card that may not be closed this
        // way still keeps the press from the app behind it.
        if (engine_.input().ConsumeBackKey() && S().cardOptions.backKeyCloses) AdSandbox::CloseCard();
    }

private:
    engine::Engine& engine_;
};

// Has no behaviour of its own; ShowCard uses its Schedule for the timer that closes a card without
// a button.
class SampleAdvertCard final : public engine::Component {};

GameObject* BuildCard(const AdSubject& subject, const CardOptions& options) {
    GameObject* root = RootCanvas(AdSandbox::CARD_OBJECT, AdSandbox::CARD_SORTING_ORDER);
    root->AddComponent<SampleAdvertCard>();

    GameObject* backdrop = Child("Backdrop", root);
    backdrop->AddRect().Stretch();
    backdrop->AddComponent<engine::Image>()->color = Color::FromBytes(24, 30, 46);  // opaque: the app is hidden

    GameObject* panel = Child("Panel", root);
    engine::UiRect& pr = panel->AddRect();
    // With a zero sizeDelta the anchors alone set the size: 76% of the width and 60% of the
    // height, or 972.8 by 480 at 1280x800.
    pr.anchorMin = {0.12f, 0.2f};
    pr.anchorMax = {0.88f, 0.8f};
    pr.sizeDelta = {0, 0};
    panel->AddComponent<engine::Image>()->color = Color::FromBytes(250, 246, 232);

    GameObject* title = Child("Title", panel);
    engine::UiRect& tr = title->AddRect();
    tr.Stretch(40, 120, 40, 60);
    AddText(title, "Sample advert — " + subject.network, 64, Color::FromBytes(40, 44, 60));

    GameObject* kind = Child("Kind", panel);
    engine::UiRect& kr = kind->AddRect();
    kr.anchorMin = {0, 0};
    kr.anchorMax = {1, 0};
    kr.pivot = {0.5f, 0};
    kr.sizeDelta = {-80, 60};
    kr.anchoredPosition = {0, 40};
    AddText(kind, subject.kind == AdKind::Rewarded ? "rewarded video" : "interstitial", 32,
            Color::FromBytes(110, 110, 120));

    if (options.closeButton) {
        GameObject* close = Child(AdSandbox::CLOSE_BUTTON, root);
        engine::UiRect& cr = close->AddRect();
        cr.anchorMin = cr.anchorMax = cr.pivot = {1, 1};
        cr.sizeDelta = {96, 96};
        cr.anchoredPosition = {-24, -24};
        close->AddComponent<engine::Image>()->color = Color::FromBytes(230, 230, 236);
        auto* button = close->AddComponent<engine::Button>();
        button->onClick.Add(engine::Delegate<>::Lambda(&S(), [] { AdSandbox::CloseCard(); }));
        GameObject* mark = Child("Label", close);
        mark->AddRect().Stretch();
        AddText(mark, "×", 64, Color::FromBytes(40, 44, 60));
    }
    engine::DontDestroyOnLoad(root);  // a real advert is not left by a scene change
    root->SetActive(true);
    return root;
}

GameObject* BuildStrip(const AdSubject& subject, bool atTop) {
    GameObject* root = RootCanvas(AdSandbox::BANNER_OBJECT, AdSandbox::BANNER_SORTING_ORDER);
    GameObject* strip = Child("Strip", root);
    engine::UiRect& r = strip->AddRect();
    // Anchors and pivot share one edge, y 1 for the top and 0 for the bottom, so the strip's
    // height extends inward from it.
    r.anchorMin = {0, atTop ? 1.0f : 0.0f};
    r.anchorMax = {1, atTop ? 1.0f : 0.0f};
    r.pivot = {0.5f, atTop ? 1.0f : 0.0f};
    r.sizeDelta = {0, AdSandbox::BANNER_HEIGHT};
    strip->AddComponent<engine::Image>()->color = Color::FromBytes(255, 214, 102);
    GameObject* label = Child("Label", strip);
    label->AddRect().Stretch(16, 8, 16, 8);
    AddText(label, "Sample banner — " + subject.network, 40, Color::FromBytes(60, 48, 20));
    root->AddComponent<SampleBannerStrip>()->atTop = atTop;
    engine::DontDestroyOnLoad(root);  // the SDK's view sits above the scenes, not in one
    root->SetActive(true);
    return root;
}

}  // namespace

// ---------------------------------------------------------------- configuration

SandboxBehaviour AdSandbox::BehaviourOf(const std::string& network) {
    // Starts from the defaults and overwrites field by field, so a bad value costs only itself:
    // with fill true and load_s "x", the load is still filled, after 1 s.
    SandboxBehaviour b;
    const nlohmann::json& all = Settings::All();
    auto it = all.find(SETTINGS_KEY);
    if (it == all.end()) return b;
    if (!it->is_object()) {
        ReportOnce("advert sandbox: \"ads_sandbox\" must be an object of networks; using the defaults");
        return b;
    }
    // Checks the whole section whichever network is asked for, so a misspelt name is reported even
    // though no load uses it.
    for (auto& [name, value] : it->items()) {
        (void)value;
        if (!IsKnownNetwork(name)) ReportOnce("advert sandbox: unknown network \"" + name + "\" is ignored");
    }
    auto entry = it->find(network);
    if (entry == it->end()) return b;
    if (!entry->is_object()) {
        ReportOnce("advert sandbox: \"" + network + "\" must be an object; using the defaults");
        return b;
    }
    for (auto& [field, value] : entry->items()) {
        (void)value;
        if (std::find(FIELDS.begin(), FIELDS.end(), field) == FIELDS.end())
            ReportOnce("advert sandbox: \"" + network + "\" has an unknown field \"" + field + "\"");
    }
    ReadFlag(*entry, "fill", network, b.fill);
    ReadSeconds(*entry, "load_s", network, b.loadSeconds);
    ReadSeconds(*entry, "fail_after_s", network, b.failAfterSeconds);
    ReadFlag(*entry, "never_answers", network, b.neverAnswers);
    return b;
}

// ---------------------------------------------------------------- trace

const char* AdSandbox::KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
    }
    return "interstitial";
}

// Extra fields are written last, so one called "kind" or "action" would replace the standard
// value.
void AdSandbox::Emit(const AdSubject& subject, const std::string& action, nlohmann::json extra) {
    nlohmann::json fields = {{"kind", KindName(subject.kind)}, {"network", subject.network}, {"action", action}};
    if (subject.unit) fields["unit"] = *subject.unit;
    if (subject.placement) fields["placement"] = *subject.placement;
    if (extra.is_object())
        for (auto& [key, value] : extra.items()) fields[key] = value;
    engine::Trace::Emit("ad", std::move(fields));
}

void AdSandbox::EmitFail(const AdSubject& subject, const std::string& reason) {
    Emit(subject, "fail", {{"reason", reason}});
}

// ---------------------------------------------------------------- loads

void AdSandbox::Answer(const AdSubject& subject, std::weak_ptr<void> requester, std::function<void(bool)> done) {
    // Settings and network state at the time of the request fix the planned outcome and the delay.
    // With fill true and load_s 1.5, an online load answers after 1.5 s; an offline one fails
    // after failAfterSeconds, 2 by default, even if the network returns meanwhile.
    const SandboxBehaviour b = BehaviourOf(subject.network);
    if (b.neverAnswers) return;
    const bool online = engine::Device::IsNetworkReachable();
    const bool filled = online && b.fill;
    auto answer = [subject, requester, done = std::move(done), filled] {
        // Tested before anything is traced, so a dropped load leaves neither a "ready" nor a
        // "fail" line.
        if (requester.expired()) return;
        // The network may have gone while the advert was on its way.
        if (filled && !engine::Device::IsNetworkReachable()) {
            EmitFail(subject, "offline");
            done(false);
            return;
        }
        if (filled) {
            Emit(subject, "ready");
        } else {
            // The reason reflects the network at answer time: a load begun offline says "no fill"
            // if the device is online again by now.
            EmitFail(subject, engine::Device::IsNetworkReachable() ? "no fill" : "offline");
        }
        done(filled);
    };
    if (!Later(filled ? b.loadSeconds : b.failAfterSeconds, std::move(answer)))
        ReportOnce("advert sandbox: no engine runs to answer advert loads");
}

bool AdSandbox::Later(float seconds, std::function<void()> fn) { return ScheduleOnRunner(seconds, std::move(fn)); }

// ---------------------------------------------------------------- cards

bool AdSandbox::IsCardUp() {
    GameObject* card = S().card.Get();
    // A destroyed object lasts until the frame's end, so one on its way out must not count as a
    // card.
    return card && !card->IsDestroying();
}

bool AdSandbox::ShowCard(const AdSubject& subject, const CardOptions& options, std::function<void()> onClosed) {
    // Refusals come before any state is written, so the card that is up keeps its own subject,
    // options and callback. A refused caller's `onClosed` is not run.
    if (IsCardUp()) {
        EmitFail(subject, "another advert is on screen");
        return false;
    }
    engine::Engine* e = CurrentEngine();
    if (!e) {
        EmitFail(subject, "no screen");
        return false;
    }
    State& s = S();
    e->Service<CardBackKey>();
    s.cardSubject = subject;
    s.cardOptions = options;
    s.onCardClosed = std::move(onClosed);
    GameObject* card = BuildCard(subject, options);
    s.card = card;
    Emit(subject, "show");
    // A card with a close button does not time out, even with closeAfterSeconds set. With neither
    // a button nor a time, only the back key, if allowed, or a CloseCard call ends it.
    if (!options.closeButton && options.closeAfterSeconds > 0) {
        engine::Ref<GameObject> shown = card;
        card->GetComponent<SampleAdvertCard>()->Schedule("close-at-end", options.closeAfterSeconds, [shown] {
            // Checks that the card is still the one this timer was made for, so it cannot close a
            // later one.
            if (S().card == shown) CloseCard();
        });
    }
    return true;
}

bool AdSandbox::CloseCard() {
    if (!IsCardUp()) return false;
    State& s = S();
    GameObject* card = s.card.Get();
    card->SetActive(false);  // neither drawn nor hit from now on; the object goes at the frame's end
    engine::Destroy(card);
    s.card.Reset();
    // Taken out of the State before it runs, because `onClosed` may call ShowCard, which stores a
    // new callback there. The card reference is already reset by then, so that new card is not
    // refused.
    std::function<void()> onClosed = std::move(s.onCardClosed);
    s.onCardClosed = nullptr;
    // Must precede `onClosed`, since a card shown from there replaces cardSubject.
    Emit(s.cardSubject, "close");
    if (onClosed) onClosed();
    return true;
}

// ---------------------------------------------------------------- banners

int AdSandbox::ShowBanner(const AdSubject& subject, bool atTop) {
    if (!CurrentEngine()) return 0;
    State& s = S();
    const int id = s.nextBanner++;
    // BuildStrip switches the strip on before it is stored here, so the inset update from OnEnable
    // cannot count it yet.
    s.banners[id] = BuildStrip(subject, atTop);
    SampleBannerStrip::UpdateInset();  // now that it is listed
    Emit(subject, "show");
    return id;
}

void AdSandbox::HideBanner(int id, const AdSubject& subject) {
    State& s = S();
    auto it = s.banners.find(id);
    if (it == s.banners.end()) return;
    engine::Ref<GameObject> strip = it->second;
    // Unlisted before it is switched off, so the inset update run by OnDisable already leaves it
    // out.
    s.banners.erase(it);
    // A strip whose object is already gone is just unlisted, without a "hide" line.
    if (GameObject* o = strip.Get(); o && !o->IsDestroying()) {
        o->SetActive(false);  // gone from the screen and the inset at once; the object goes at the frame's end
        engine::Destroy(o);
        Emit(subject, "hide");
    }
}

// Replaces the State but carries the generation on, raised by one; restarting at 1 would let an
// answer scheduled in an earlier generation 1 run. Objects on screen are not destroyed here, only
// forgotten.
void AdSandbox::Reset() {
    State& s = S();
    const uint64_t generation = s.generation + 1;
    s = State{};
    s.generation = generation;
}

}  // namespace platform::ads
