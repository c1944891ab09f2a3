#include "platform/ads/ad_sandbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ad_fixture.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"

namespace {

using namespace platform::ads;
using adtest::AdFixture;

// Counts the notices of one Google interstitial.
struct Notices {
    int loaded = 0, failed = 0, closed = 0;
    void Watch(InterstitialAd& ad) {
        ad.OnAdLoaded.Add(engine::Delegate<>::Lambda(this, [this] { ++loaded; }));
        ad.OnAdFailedToLoad.Add(engine::Delegate<const std::string&>::Lambda(this, [this](const std::string&) {
            ++failed;
        }));
        ad.OnAdClosed.Add(engine::Delegate<>::Lambda(this, [this] { ++closed; }));
    }
};

std::vector<std::string> TextsUnder(engine::GameObject* root) {
    std::vector<std::string> out;
    for (auto* t : root->GetComponentsInChildren<engine::Text>()) out.push_back(t->text);
    return out;
}

class AdSandboxTest : public AdFixture {
protected:
    // A loaded admob interstitial (admob fills at once).
    std::unique_ptr<InterstitialAd> Loaded(const std::string& network = "admob") {
        auto ad = std::make_unique<InterstitialAd>(network, "unit-" + network);
        ad->LoadAd(AdRequest{});
        Run(0.1f);
        return ad;
    }
};

struct TimingCase {
    const char* name;
    const char* settings;
    bool online;
    std::optional<double> answerAt;  // engine seconds; empty: never answered
    bool filled;
    const char* reason;  // of the fail line
};

// A load is answered on engine time as configured, never inside the call; offline it fails after fail_after_s.
TEST_F(AdSandboxTest, LoadsAreAnsweredOnEngineTimeAsConfigured) {
    const std::vector<TimingCase> cases = {
        {"fill after load_s", R"({"ads_sandbox":{"admob":{"fill":true,"load_s":1.5}}})", true, 1.5, true, ""},
        {"no fill after fail_after_s", R"({"ads_sandbox":{"admob":{"fill":false,"fail_after_s":3}}})", true, 3.0,
         false, "no fill"},
        {"not configured: no fill after 2 s", R"({"ads_sandbox":{"kidoz":{"fill":true}}})", true, 2.0, false,
         "no fill"},
        {"fill by default after 1 s", R"({"ads_sandbox":{"admob":{"fill":true}}})", true, 1.0, true, ""},
        {"never answers", R"({"ads_sandbox":{"admob":{"fill":true,"never_answers":true}}})", true, std::nullopt,
         false, ""},
        {"offline: fails after fail_after_s though it fills",
         R"({"ads_sandbox":{"admob":{"fill":true,"load_s":0.5,"fail_after_s":4}}})", false, 4.0, false, "offline"},
        {"load_s 0: the next frame, not inside the call", R"({"ads_sandbox":{"admob":{"fill":true,"load_s":0}}})",
         true, 1 / 60.0, true, ""},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        adtest::ResetAdvertSdks();
        Configure(c.settings);
        engine::Device::SetNetworkReachable(c.online);
        capture.lines.clear();
        const double start = e.Time();
        InterstitialAd ad("admob", "ca-app-pub-0000000000000000/0000000000");
        Notices n;
        n.Watch(ad);
        ad.LoadAd(AdRequest{});
        EXPECT_EQ(n.loaded + n.failed, 0) << "answered inside the load call";
        ASSERT_EQ(Ads("request").size(), 1u);
        Run(10);
        auto answers = c.filled ? Ads("ready") : Ads("fail");
        if (!c.answerAt) {
            EXPECT_EQ(Ads("ready").size() + Ads("fail").size(), 0u);
            EXPECT_EQ(n.loaded + n.failed, 0);
            continue;
        }
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_NEAR(answers[0]["t"].get<double>() - start, *c.answerAt, 1.5 / 60);
        EXPECT_EQ(n.loaded, c.filled ? 1 : 0);
        EXPECT_EQ(n.failed, c.filled ? 0 : 1);
        EXPECT_EQ(ad.IsLoaded(), c.filled);
        if (!c.filled) EXPECT_EQ(answers[0]["reason"], c.reason);
        EXPECT_TRUE(capture.errors.empty());
    }
}

// Wrong types, out-of-range seconds, unknown fields and networks: one error each, and the defaults.
TEST_F(AdSandboxTest, BadEntriesAreReportedOnceAndDefault) {
    Configure(R"({"ads_sandbox":{"admob":{"fill":"yes","load_s":-1,"fail_after_s":"2","colour":1},"admb":{},
                 "kidoz":[1]}})");
    SandboxBehaviour admob = AdSandbox::BehaviourOf("admob");
    EXPECT_FALSE(admob.fill);
    EXPECT_EQ(admob.loadSeconds, AdSandbox::DEFAULT_LOAD_SECONDS);
    EXPECT_EQ(admob.failAfterSeconds, AdSandbox::DEFAULT_FAIL_AFTER_SECONDS);
    SandboxBehaviour kidoz = AdSandbox::BehaviourOf("kidoz");
    EXPECT_FALSE(kidoz.fill);
    AdSandbox::BehaviourOf("admob");
    EXPECT_EQ(capture.errors.size(), 6u) << nlohmann::json(capture.errors).dump();

    capture.errors.clear();
    Configure(R"({"ads_sandbox":"everything"})");
    EXPECT_FALSE(AdSandbox::BehaviourOf("adex").fill);
    EXPECT_EQ(capture.errors.size(), 1u);
}

// The card: above everything, kept across loads, its text, closed by its button with one close line and one
// closed notice; the advert is used up.
TEST_F(AdSandboxTest, CardShowsItsTextAndClosesByTheCloseButton) {
    Configure(R"({"ads_sandbox":{"admob":{"fill":true,"load_s":0}}})");
    e.Scenes().RegisterScene("Other", [] { engine::Engine::Current().CreateObject("Thing"); });
    auto ad = Loaded();
    Notices n;
    n.Watch(*ad);
    ASSERT_TRUE(ad->Show());
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(AdSandbox::IsCardUp());
    engine::GameObject* card = e.Find(AdSandbox::CARD_OBJECT);
    ASSERT_NE(card, nullptr);
    auto texts = TextsUnder(card);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Sample advert — admob"), texts.end());
    auto* canvas = card->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, AdSandbox::CARD_SORTING_ORDER);
    EXPECT_EQ(engine::CollectRootCanvases(e).back(), canvas);

    e.Scenes().LoadScene("Other");
    Run(0.1f);
    EXPECT_NE(e.Find(AdSandbox::CLOSE_BUTTON), nullptr) << "a scene load took the advert away";

    ASSERT_TRUE(Tap(AdSandbox::CLOSE_BUTTON));
    EXPECT_EQ(n.closed, 1);
    EXPECT_FALSE(AdSandbox::IsCardUp());
    Run(0.1f);
    EXPECT_EQ(e.Find(AdSandbox::CARD_OBJECT), nullptr);
    EXPECT_EQ(Ads("close").size(), 1u);
    EXPECT_FALSE(ad->Show()) << "shown twice";
    EXPECT_EQ(n.closed, 1);
}

// The backdrop is the topmost thing under the pointer wherever the card is up: the app's buttons get no click.
TEST_F(AdSandboxTest, CardBackdropCatchesThePointer) {
    Configure(R"({"ads_sandbox":{"admob":{"fill":true,"load_s":0}}})");
    engine::GameObject* scene = e.CreateObject("SceneCanvas");
    scene->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    engine::GameObject* play = e.CreateObject("Play", scene);
    play->AddRect().Stretch();  // the whole screen
    play->AddComponent<engine::Image>();
    int clicks = 0;
    play->AddComponent<engine::Button>()->onClick.Add(engine::Delegate<>::Lambda(&clicks, [&clicks] { ++clicks; }));
    ASSERT_TRUE(Tap("Play"));
    EXPECT_EQ(clicks, 1);
    auto ad = Loaded();
    ASSERT_TRUE(ad->Show());
    for (engine::Vector2 at : {engine::Vector2{2, 2}, {640, 400}, {1278, 798}}) {
        e.input().ReportPointerDown(at);
        e.Step(adtest::DT);
        e.input().ReportPointerUp(at);
        e.Step(adtest::DT);
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(AdSandbox::IsCardUp());
}

// The back key closes the card and the app's own back handlers do not see it.
class BackWatcher final : public engine::Component {
public:
    int seen = 0;

protected:
    void OnFrame(float) override { seen += engine::Engine::Current().input().GetBackKeyDown() ? 1 : 0; }
};

TEST_F(AdSandboxTest, BackKeyClosesTheCardAndIsTakenFromTheApp) {
    Configure(R"({"ads_sandbox":{"admob":{"fill":true,"load_s":0}}})");
    auto* watcher = e.CreateObject("App")->AddComponent<BackWatcher>();
    auto ad = Loaded();
    Notices n;
    n.Watch(*ad);
    ASSERT_TRUE(ad->Show());
    e.input().ReportBackKey();
    e.Step(adtest::DT);
    EXPECT_EQ(n.closed, 1);
    EXPECT_EQ(watcher->seen, 0);
    e.input().ReportBackKey();  // no card now: the app's again
    e.Step(adtest::DT);
    EXPECT_EQ(watcher->seen, 1);
    EXPECT_EQ(n.closed, 1);
}

// Not loaded: nothing shown, a fail line. Another card up: refused with a fail line, the first stays.
TEST_F(AdSandboxTest, ShowsThatCannotBeMadeShowNothing) {
    Configure(R"({"ads_sandbox":{"admob":{"fill":true,"load_s":0},"adex":{"fill":true,"load_s":0}}})");
    InterstitialAd empty("readadex", "/1/x");
    EXPECT_FALSE(empty.Show());
    EXPECT_FALSE(AdSandbox::IsCardUp());
    ASSERT_EQ(Ads("fail").size(), 1u);
    EXPECT_EQ(Ads("fail")[0]["reason"], "not loaded");

    auto first = Loaded("admob");
    auto second = Loaded("adex");
    ASSERT_TRUE(first->Show());
    EXPECT_FALSE(second->Show());
    EXPECT_TRUE(second->IsLoaded()) << "a refused show used the advert up";
    ASSERT_EQ(Ads("fail").size(), 2u);
    EXPECT_EQ(Ads("fail")[1]["network"], "adex");
    EXPECT_EQ(Ads("show").size(), 1u);
    auto texts = TextsUnder(e.Find(AdSandbox::CARD_OBJECT));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Sample advert — admob"), texts.end());
}

// Request lines carry the tag and the rating only when the request has them; ids are named.
TEST_F(AdSandboxTest, RequestLinesTellTheRequest) {
    struct Case {
        AdRequest request;
        nlohmann::json childDirected, rating;  // null: absent
    };
    std::vector<Case> cases = {
        {AdRequest{}, nullptr, nullptr},
        {AdRequest{}.TagForChildDirectedTreatment(true).AddExtra("max_ad_content_rating", "G"), true, "G"},
        {AdRequest{}.TagForChildDirectedTreatment(false), false, nullptr},
    };
    for (Case& c : cases) {
        capture.lines.clear();
        BannerView view("readadex", "/6499000/b", AdSize::SMART_BANNER, AdPosition::Bottom);
        view.LoadAd(c.request);
        auto lines = Ads("request");
        ASSERT_EQ(lines.size(), 1u);
        const auto& l = lines[0];
        EXPECT_EQ(l["kind"], "banner");
        EXPECT_EQ(l["unit"], "/6499000/b");
        EXPECT_EQ(l.contains("child_directed") ? l["child_directed"] : nlohmann::json(), c.childDirected);
        EXPECT_EQ(l.contains("max_ad_content_rating") ? l["max_ad_content_rating"] : nlohmann::json(), c.rating);
    }
}

// A loaded bottom banner is a strip with its text; while it is up the inset is its height, and a scene's
// canvas and camera lay out above it; destroying the view takes it down and gives the screen back.
TEST_F(AdSandboxTest, BannerStripSetsTheInsetAndScenesLayOutAboveIt) {
    Configure(R"({"ads_sandbox":{"admob":{"fill":true,"load_s":0.5}}})");
    engine::GameObject* scene = e.CreateObject("SceneCanvas");
    scene->AddComponent<engine::Canvas>();
    engine::GameObject* camObject = e.CreateObject("Main Camera");
    camObject->tag = engine::Camera::MAIN_CAMERA_TAG;
    auto* camera = camObject->AddComponent<engine::Camera>();

    for (auto [w, h] : {std::pair{1280, 800}, {2560, 1600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Device::SetScreenSize(w, h);
        const float strip = AdSandbox::BANNER_HEIGHT * w / 1280.0f;  // both screens are 1280x800 in shape
        BannerView view("admob", "ca-app-pub-1/2", AdSize::SMART_BANNER, AdPosition::Bottom);
        view.LoadAd(AdRequest{});
        Run(0.4f);
        EXPECT_FALSE(view.IsOnScreen());
        EXPECT_EQ(engine::Canvas::BottomInset(), 0);
        while (!view.IsOnScreen() && e.Time() < 5) e.Step(adtest::DT);
        ASSERT_TRUE(view.IsOnScreen());
        EXPECT_NEAR(engine::Canvas::BottomInset(), strip, 0.01f) << "not set as the strip went up";
        Run(0.1f);
        engine::GameObject* banner = e.Find(AdSandbox::BANNER_OBJECT);
        ASSERT_NE(banner, nullptr);
        auto texts = TextsUnder(banner);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Sample banner — admob"), texts.end());
        EXPECT_NEAR(engine::Canvas::BottomInset(), strip, 0.01f);
        engine::Vector3 c[4];
        e.Find("Strip")->rect()->GetWorldCorners(c);
        EXPECT_NEAR(c[0].y, 0, 0.01f);
        EXPECT_NEAR(c[1].y, strip, 0.01f);
        scene->rect()->GetWorldCorners(c);
        EXPECT_NEAR(c[0].y, strip, 0.01f) << "the scene's canvas is not above the strip";
        const engine::Rect view3 = camera->WorldViewRect();
        EXPECT_NEAR(camera->WorldToScreenPoint({view3.x, view3.y, 0}).y, strip, 0.01f);

        view.Destroy();
        EXPECT_EQ(engine::Canvas::BottomInset(), 0);
        Run(0.1f);
        scene->rect()->GetWorldCorners(c);
        EXPECT_NEAR(c[0].y, 0, 0.01f);
        EXPECT_EQ(e.Find(AdSandbox::BANNER_OBJECT), nullptr);
    }
    EXPECT_EQ(Actions(), (std::vector<std::string>{"admob request", "admob ready", "admob show", "admob hide",
                                                   "admob request", "admob ready", "admob show", "admob hide"}));
}

// A hidden Google banner is not put up when it loads; Show brings it; a top banner leaves the inset alone.
TEST_F(AdSandboxTest, HiddenAndTopBanners) {
    Configure(R"({"ads_sandbox":{"adex":{"fill":true,"load_s":0}}})");
    BannerView hidden("adex", "u", AdSize::SMART_BANNER, AdPosition::Bottom);
    hidden.Hide();
    hidden.LoadAd(AdRequest{});
    Run(0.1f);
    EXPECT_TRUE(hidden.IsLoaded());
    EXPECT_FALSE(hidden.IsOnScreen());
    hidden.Show();
    EXPECT_TRUE(hidden.IsOnScreen());
    hidden.Destroy();
    BannerView top("adex", "u", AdSize::SMART_BANNER, AdPosition::Top);
    top.LoadAd(AdRequest{});
    Run(0.1f);
    EXPECT_TRUE(top.IsOnScreen());
    EXPECT_EQ(engine::Canvas::BottomInset(), 0);
}

// Kidoz: the token never reaches the trace; a bad one is reported without it and loads then fail, later.
TEST_F(AdSandboxTest, KidozKeepsItsTokenOutOfTheTrace) {
    Configure(R"({"ads_sandbox":{"kidoz":{"fill":true,"load_s":0.5}}})");
    const std::string bad = "not a token!";
    EXPECT_FALSE(Kidoz::Init("12345", bad));
    int fails = 0, ready = 0;
    Kidoz::interstitialOnLoadFail.Add(engine::Delegate<>::Lambda(&fails, [&fails] { ++fails; }));
    Kidoz::interstitialOnReady.Add(engine::Delegate<>::Lambda(&ready, [&ready] { ++ready; }));
    Kidoz::LoadInterstitialAd(false);
    EXPECT_EQ(fails, 0);
    Run(2.1f);
    EXPECT_EQ(fails, 1);
    const std::string good = "Abc123Abc123Abc123Abc123Abc123Ab";
    EXPECT_TRUE(Kidoz::Init("12345", good));
    Kidoz::LoadInterstitialAd(false);
    Run(0.6f);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(Kidoz::IsInterstitialLoaded());
    EXPECT_TRUE(Kidoz::ShowInterstitial());
    EXPECT_FALSE(Kidoz::IsInterstitialLoaded());
    for (const auto& line : capture.lines) {
        EXPECT_EQ(line.dump().find(good), std::string::npos) << line.dump();
        EXPECT_EQ(line.dump().find(bad), std::string::npos) << line.dump();
    }
    EXPECT_EQ(capture.errors.size(), 1u);
}

// SuperAwesome: the video with no close button closes itself at its end; the back key, switched off, is
// still taken from the app and closes nothing. The banner plays only once loaded.
TEST_F(AdSandboxTest, SuperAwesomeVideoAndBanner) {
    Configure(R"({"ads_sandbox":{"superawesome":{"fill":true,"load_s":0.2}}})");
    std::vector<SAEvent> events;
    SAVideoAd::SetCallback(engine::Delegate<int, SAEvent>::Lambda(&events, [&events](int placement, SAEvent ev) {
        EXPECT_EQ(placement, 30479);
        events.push_back(ev);
    }));
    SAVideoAd::DisableCloseButton();
    SAVideoAd::EnableCloseAtEnd();
    SAVideoAd::DisableBackButton();
    auto* watcher = e.CreateObject("App")->AddComponent<BackWatcher>();
    SAVideoAd::Load(30479);
    EXPECT_TRUE(events.empty());
    Run(0.3f);
    ASSERT_TRUE(SAVideoAd::HasAdAvailable(30479));
    ASSERT_TRUE(SAVideoAd::Play(30479));
    EXPECT_EQ(e.Find(AdSandbox::CLOSE_BUTTON), nullptr);
    e.input().ReportBackKey();
    Run(1);
    EXPECT_TRUE(AdSandbox::IsCardUp());
    EXPECT_EQ(watcher->seen, 0);
    Run(SAVideoAd::SAMPLE_VIDEO_SECONDS);
    EXPECT_FALSE(AdSandbox::IsCardUp());
    EXPECT_EQ(events, (std::vector<SAEvent>{SAEvent::adLoaded, SAEvent::adShown, SAEvent::adClosed}));
    EXPECT_EQ(Ads("show")[0]["kind"], "rewarded");

    SABannerAd banner;
    banner.Play();
    EXPECT_FALSE(banner.IsOnScreen());
    banner.Load(30471);
    Run(0.3f);
    banner.Play();
    EXPECT_TRUE(banner.IsOnScreen());
    banner.Close();
    EXPECT_FALSE(banner.IsOnScreen());
    EXPECT_EQ(Ads("hide").size(), 1u);
}

// An answer due when the sandbox is reset (a new test, a new engine) is dropped.
TEST_F(AdSandboxTest, ResetDropsPendingAnswers) {
    Configure(R"({"ads_sandbox":{"admob":{"fill":true,"load_s":1}}})");
    InterstitialAd ad("admob", "u");
    Notices n;
    n.Watch(ad);
    ad.LoadAd(AdRequest{});
    AdSandbox::Reset();
    Run(2);
    EXPECT_EQ(n.loaded + n.failed, 0);
    EXPECT_TRUE(Ads("ready").empty());
}

}  // namespace
