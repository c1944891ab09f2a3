// The network adapters against the advert sandbox: what each requests, which switch it checks, how it retries,
// the placements by screen size, and completions once per shown advert.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_fixture.h"
#include "services/ads/adex/adex_manager.h"
#include "services/ads/adex/banner_ad.h"
#include "services/ads/adex/interestial_ad.h"
#include "services/ads/admob/admob_manager.h"
#include "services/ads/admob/banner_ad.h"
#include "services/ads/admob/interestial_ad.h"
#include "services/ads/kidoz/interestial_ad.h"
#include "services/ads/readadex/banner_ad.h"
#include "services/ads/readadex/interestial_ad.h"
#include "services/ads/readadex/readadex_manager.h"
#include "services/ads/superawesome/banner_ad.h"
#include "services/ads/superawesome/interstitial_ad.h"
#include "services/ads/superawesome/reward_ad.h"
#include "services/ads/superawesome/sa_manager.h"
#include "services/remote/ad_ids.h"
#include "services/remote/remote_service.h"

namespace {

using namespace qmk::ads;
using platform::ads::AdSandbox;
using platform::ads::GoogleMobileAds;

void ResetHolders() {
    AdIds::ResetForTests();
    admob::Manager::ResetForTests();
    adex::Manager::ResetForTests();
    readadex::Manager::ResetForTests();
    SuperawesomeAds::Manager::ResetForTests();
}

class AdaptersTest : public adtest::AdFixture {
protected:
    AdaptersTest() { ResetHolders(); }
    ~AdaptersTest() override { ResetHolders(); }

    int completions = 0;
    AdCallback Complete() {
        return [this] { ++completions; };
    }
};

// Something an adapter is asked that makes it request: a banner is shown, a full-screen adapter is made.
struct Made {
    std::shared_ptr<void> adapter;
};
using Maker = std::function<Made(AdCallback)>;

template <class Banner>
Made ShownBanner(AdCallback) {
    auto b = std::make_shared<Banner>([](IBannerAd*) {});
    b->ShowAd(BannerPos::BOTTOM);
    return {b};
}
template <class FullScreen>
Made FullScreenAd(AdCallback done) {
    return {std::make_shared<FullScreen>(std::move(done))};
}
Made RewardAd(AdCallback done) { return {std::make_shared<SuperawesomeAds::RewardAd>(std::move(done), nullptr)}; }

// Which switch feeds the child-directed tag: the remote CHILD_AD_ALLOWED for AdMob, AdIds.childAdsAllowed for
// adex and readadex; the readadex banner sends neither the tag nor the rating, every other Google request both.
TEST_F(AdaptersTest, GoogleRequestsCarryTheTagAndTheRatingButTheReadadexBanner) {
    struct Case {
        const char* name;
        Maker make;
        const char* kind;
        std::string unit;
        bool remoteChildAllowed, childAdsAllowed;
        nlohmann::json childDirected;  // null: no tag
    };
    const std::vector<Case> cases = {
        {"admob banner", ShownBanner<admob::BannerAd>, "banner", qmk::remote::RemoteService::DEFAULT_ADMOB_BANNER_ID,
         false, true, false},
        {"admob interstitial", FullScreenAd<admob::InterestialAd>, "interstitial",
         qmk::remote::RemoteService::DEFAULT_ADMOB_INTERSTITIAL_ID, true, false, true},
        {"adex banner", ShownBanner<adex::BannerAd>, "banner", AdIds::DEFAULT_ADEX_BANNER_ID, true, false, false},
        {"adex interstitial", FullScreenAd<adex::InterestialAd>, "interstitial", AdIds::DEFAULT_ADEX_INTERSTITIAL_ID,
         false, true, true},
        {"readadex interstitial", FullScreenAd<readadex::InterestialAd>, "interstitial",
         AdIds::DEFAULT_READ_ADEX_INTERSTITIAL_ID, true, false, false},
        {"readadex banner", ShownBanner<readadex::BannerAd>, "banner", AdIds::DEFAULT_READ_ADEX_BANNER_ID, true,
         true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(nlohmann::json{{"CHILD_AD_ALLOWED", c.remoteChildAllowed}}.dump());
        AdIds::childAdsAllowed = c.childAdsAllowed;
        capture.lines.clear();
        Made made = c.make(Complete());
        auto requests = Ads("request");
        ASSERT_EQ(requests.size(), 1u);
        const auto& r = requests[0];
        EXPECT_EQ(r["kind"], c.kind);
        EXPECT_EQ(r["unit"], c.unit);
        EXPECT_EQ(r.contains("child_directed") ? r["child_directed"] : nlohmann::json(), c.childDirected);
        EXPECT_EQ(r.contains("max_ad_content_rating") ? r["max_ad_content_rating"] : nlohmann::json(),
                  c.childDirected.is_null() ? nlohmann::json() : nlohmann::json("G"));
    }
}

// A network switched off: its banner's ShowAd and its interstitial's requests do nothing; the others go on.
TEST_F(AdaptersTest, SwitchesStopRequests) {
    struct Case {
        const char* name;
        bool* flag;
        Maker make;
    };
    const std::vector<Case> cases = {
        {"adex banner", &AdIds::adexEnabled, ShownBanner<adex::BannerAd>},
        {"adex interstitial", &AdIds::adexEnabled, FullScreenAd<adex::InterestialAd>},
        {"readadex banner", &AdIds::readAdexEnabled, ShownBanner<readadex::BannerAd>},
        {"readadex interstitial", &AdIds::readAdexEnabled, FullScreenAd<readadex::InterestialAd>},
        {"superawesome banner", &AdIds::superAwesomeEnabled, ShownBanner<SuperawesomeAds::BannerAd>},
        {"superawesome interstitial", &AdIds::superAwesomeEnabled, FullScreenAd<SuperawesomeAds::InterstitialAd>},
        {"superawesome video", &AdIds::superAwesomeEnabled, RewardAd},
    };
    for (const Case& c : cases) {
        for (bool on : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (on ? " on" : " off"));
            ResetHolders();
            *c.flag = on;
            capture.lines.clear();
            Made made = c.make(Complete());
            Run(0.1f);
            EXPECT_EQ(Ads("request").size(), on ? 1u : 0u);
        }
    }
    ResetHolders();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "kidoz on" : "kidoz off");
        Configure(nlohmann::json{{"kidoz_enabled_key", on}}.dump());
        capture.lines.clear();
        KidozAds::InterestialAd kidoz(Complete());
        EXPECT_EQ(Ads("request").size(), on ? 1u : 0u);
    }
}

// A switched-off adex banner leaves a view it already has on screen.
TEST_F(AdaptersTest, SwitchedOffBannerKeepsItsView) {
    Configure(R"({"ads_sandbox":{"adex":{"fill":true,"load_s":0}}})");
    int ready = 0;
    adex::BannerAd banner([&ready](IBannerAd*) { ++ready; });
    banner.ShowAd(BannerPos::BOTTOM);
    Run(0.1f);
    EXPECT_EQ(ready, 1);
    AdIds::adexEnabled = false;
    banner.ShowAd(BannerPos::BOTTOM);
    Run(0.1f);
    EXPECT_TRUE(banner.HasView());
    EXPECT_EQ(Ads("request").size(), 1u);
    EXPECT_TRUE(Ads("hide").empty());
    banner.HideAd();
    EXPECT_EQ(Ads("hide").size(), 1u);
}

// With no fill, a Google interstitial stops after its failure; SuperAwesome and Kidoz ask again at once (after
// each failure, which the sandbox gives 1 s after a request).
TEST_F(AdaptersTest, RetriesAfterFailure) {
    struct Case {
        const char* name;
        Maker make;
        size_t requests;  // in 3.5 s
    };
    const std::vector<Case> cases = {
        {"admob interstitial", FullScreenAd<admob::InterestialAd>, 1},
        {"adex interstitial", FullScreenAd<adex::InterestialAd>, 1},
        {"readadex interstitial", FullScreenAd<readadex::InterestialAd>, 1},
        {"superawesome interstitial", FullScreenAd<SuperawesomeAds::InterstitialAd>, 4},
        {"superawesome video", RewardAd, 4},
        {"superawesome banner", [](AdCallback) { return Made{std::make_shared<SuperawesomeAds::BannerAd>(nullptr)}; },
         4},
        {"kidoz", FullScreenAd<KidozAds::InterestialAd>, 4},
    };
    const char* settings = R"({"ads_sandbox":{"admob":{"fail_after_s":1},"adex":{"fail_after_s":1},
        "readadex":{"fail_after_s":1},"superawesome":{"fail_after_s":1},"kidoz":{"fail_after_s":1}}})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adtest::ResetAdvertSdks();
        Configure(settings);
        capture.lines.clear();
        Made made = c.make(Complete());
        Run(3.5f);
        EXPECT_EQ(Ads("request").size(), c.requests);
        made.adapter.reset();
    }
}

// Offline, SuperAwesome asks for nothing; the Google and Kidoz adapters ask anyway and are told no.
TEST_F(AdaptersTest, OfflineOnlySuperAwesomeHoldsBack) {
    struct Case {
        const char* name;
        Maker make;
        bool requests;
    };
    const std::vector<Case> cases = {
        {"superawesome banner", [](AdCallback) { return Made{std::make_shared<SuperawesomeAds::BannerAd>(nullptr)}; },
         false},
        {"superawesome interstitial", FullScreenAd<SuperawesomeAds::InterstitialAd>, false},
        {"superawesome video", RewardAd, false},
        {"admob interstitial", FullScreenAd<admob::InterestialAd>, true},
        {"admob banner", ShownBanner<admob::BannerAd>, true},
        {"kidoz", FullScreenAd<KidozAds::InterestialAd>, true},
    };
    Configure(R"({"ads_sandbox":{"admob":{"fill":true},"superawesome":{"fill":true},"kidoz":{"fill":true}}})");
    engine::Device::SetNetworkReachable(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adtest::ResetAdvertSdks();
        capture.lines.clear();
        Made made = c.make(Complete());
        Run(2.1f);
        EXPECT_EQ(!Ads("request").empty(), c.requests);
        EXPECT_EQ(!Ads("fail").empty(), c.requests);
        EXPECT_TRUE(Ads("ready").empty());
    }
}

// A 7-inch diagonal is a tablet (its placements), 6.5 inches a phone.
TEST_F(AdaptersTest, PlacementsFollowTheScreenDiagonal) {
    struct Case {
        const char* name;
        int width, height;
        float dpi;
        bool tablet;
    };
    const std::vector<Case> cases = {
        {"7 in (5.6 x 4.2)", 560, 420, 100, true},
        {"6.5 in exactly (6 x 2.5)", 960, 400, 160, false},
        {"6.44 in phone", 2340, 1080, 400, false},
        {"10.1 in tablet", 1920, 1200, 224, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHolders();
        adtest::ResetAdvertSdks();
        engine::Device::SetScreenSize(c.width, c.height);
        engine::Device::SetDpi(c.dpi);
        EXPECT_EQ(SuperawesomeAds::IsTabletOrNot(), c.tablet);
        capture.lines.clear();
        SuperawesomeAds::BannerAd banner(nullptr);
        SuperawesomeAds::InterstitialAd interstitial(nullptr);
        auto requests = Ads("request");
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0]["placement"].dump(), c.tablet ? AdIds::saTabBannerId : AdIds::saMobBannerId);
        EXPECT_EQ(requests[1]["placement"].dump(), c.tablet ? AdIds::saTabInterstitialId : AdIds::saMobInterstitialId);
    }
}

// One completion per shown advert: closed by the button or the back key, a second close, a closed notice that
// reaches an adapter that showed nothing (Kidoz tells every listener), and shows that the SDK refuses.
TEST_F(AdaptersTest, CompletesOncePerShownAdvert) {
    Configure(R"({"ads_sandbox":{"admob":{"fill":true,"load_s":0},"kidoz":{"fill":true,"load_s":0}}})");
    admob::InterestialAd google(Complete());
    int otherCompletions = 0;
    KidozAds::InterestialAd kidozA(Complete());
    KidozAds::InterestialAd kidozB([&otherCompletions] { ++otherCompletions; });
    Run(0.1f);
    ASSERT_TRUE(google.IsAdReady());
    ASSERT_TRUE(kidozA.IsAdReady());

    google.ShowAd();
    EXPECT_TRUE(google.IsAdShowing());
    kidozA.ShowAd();  // refused: the Google card is up
    EXPECT_FALSE(kidozA.IsAdShowing());
    ASSERT_TRUE(Tap(AdSandbox::CLOSE_BUTTON));
    EXPECT_FALSE(AdSandbox::CloseCard());  // nothing left to close
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(google.IsAdShowing());

    kidozA.ShowAd();
    EXPECT_TRUE(kidozA.IsAdShowing());
    EXPECT_FALSE(kidozB.IsAdShowing());
    e.input().ReportBackKey();
    e.Step(adtest::DT);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(otherCompletions, 0) << "the adapter that showed nothing completed";
    EXPECT_FALSE(kidozA.IsAdShowing());

    Run(0.1f);  // both load again after the close
    EXPECT_TRUE(google.IsAdReady());
    EXPECT_TRUE(kidozB.IsAdReady());
    admob::InterestialAd notReady(Complete());
    notReady.ShowAd();  // still loading: the SDK refuses
    EXPECT_FALSE(notReady.IsAdShowing());
    EXPECT_EQ(completions, 2);
}

// The first AdMob adapter starts the Google SDK with the remote app id; adex and readadex never start it.
TEST_F(AdaptersTest, AdMobManagerStartsTheGoogleSdk) {
    Configure(R"({"ADMOB_ID_KEY":"ca-app-pub-1111111111111111~2222222222"})");
    adex::InterestialAd adexAd(nullptr);
    readadex::BannerAd readadexBanner(nullptr);
    readadexBanner.ShowAd(BannerPos::BOTTOM);
    EXPECT_FALSE(GoogleMobileAds::IsInitialized());
    admob::BannerAd admobBanner(nullptr);
    EXPECT_TRUE(GoogleMobileAds::IsInitialized());
    EXPECT_EQ(GoogleMobileAds::AppId(), "ca-app-pub-1111111111111111~2222222222");
}

// Banners: a Google banner reports ready when it loads and a new ShowAd renews it; the SuperAwesome banner
// loads at creation, reports ready, plays once, and a hide asks for a fresh one.
TEST_F(AdaptersTest, BannersReportReadyAndRenew) {
    Configure(R"({"ads_sandbox":{"admob":{"fill":true,"load_s":0.5},"superawesome":{"fill":true,"load_s":0.5}}})");
    std::vector<IBannerAd*> ready;
    auto onReady = [&ready](IBannerAd* ad) { ready.push_back(ad); };
    admob::BannerAd google(onReady);
    SuperawesomeAds::BannerAd sa(onReady);
    google.ShowAd(BannerPos::BOTTOM);
    Run(0.6f);
    EXPECT_EQ(ready, (std::vector<IBannerAd*>{&sa, &google}));  // SuperAwesome asked first, at creation
    google.ShowAd(BannerPos::BOTTOM);  // throws the loaded one away
    EXPECT_EQ(Ads("hide").size(), 1u);
    sa.ShowAd(BannerPos::BOTTOM);
    sa.ShowAd(BannerPos::BOTTOM);
    EXPECT_TRUE(sa.IsBannerShowing());
    EXPECT_EQ(Ads("show").size(), 2u);  // the first Google banner and the SuperAwesome one
    sa.HideAd();
    EXPECT_FALSE(sa.IsBannerShowing());
    sa.ShowAd(BannerPos::BOTTOM);  // the fresh banner has not loaded yet
    EXPECT_FALSE(sa.IsBannerShowing());
    Run(0.6f);
    sa.ShowAd(BannerPos::BOTTOM);
    EXPECT_TRUE(sa.IsBannerShowing());
    EXPECT_EQ(Ads("request").size(), 4u);
}

}  // namespace
