// The interstitial service over the real adapters and the advert sandbox: which advert shows, when the caller is
// called back, and that every caller is called back exactly once whatever goes wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_sandbox.h"
#include "services/ads/ad_network_factory_service.h"
#include "services/ads/banner_service.h"
#include "services/ads/interestial_service.h"
#include "services/ads/house_ad_fixture.h"
#include "services/services_reset.h"

namespace {

using platform::ads::AdSandbox;
using qmk::ads::AdNetworkFactoryService;
using qmk::ads::BannerService;
using qmk::ads::InterestialService;

class AdvertServices : public housead::HouseAdScene {
protected:
    // The services keep their state outside the fixture, so it is reset before each test. The
    // second scene is there to be left for, and start 2 is the earliest at which the house advert
    // shows.
    AdvertServices() {
        qmk::ResetServices();
        e->Scenes().RegisterScene("One", [] {});
        e->Scenes().RegisterScene("Two", [] {});
        e->Scenes().LoadNow("One");
        StartAt(2);
    }
    // A derived destructor runs before its base's, so the services let go while the engine and its
    // objects still exist.
    ~AdvertServices() override { qmk::ResetServices(); }

    // The settings go in before Init, so the service starts with the networks and sandbox
    // behaviour of this test.
    void Configure(const std::string& json) {
        ASSERT_TRUE(platform::Settings::LoadText(json));
        InterestialService::Init();
    }
    // Asks for an advert; the returned counter says how often this caller was called back.
    std::shared_ptr<int> Ask() {
        // The callback holds its own share of the counter, so a call that comes late still has
        // somewhere to count after the test's variable is gone.
        auto calls = std::make_shared<int>(0);
        InterestialService::ShowAdIfApplicable([calls] { ++*calls; });
        return calls;
    }
    // Takes the advert lines of one action whatever their kind, so banner lines would be among
    // them if a test also ran banners.
    std::vector<nlohmann::json> Ads(const std::string& action) const {
        std::vector<nlohmann::json> out;
        for (const auto& l : trace.Of("ad"))
            if (l["action"] == action) out.push_back(l);
        return out;
    }
    // The trace's t values are on this same clock, which lets tests compare them with times noted
    // here.
    double T() const { return e->Time(); }
    // A network's advert is a sandbox card and the house advert is the popup; each has its own
    // close button, so the one on screen decides which is tapped.
    void Close() {
        if (AdSandbox::IsCardUp())
            Tap(AdSandbox::CLOSE_BUTTON);
        else
            Tap(scenes::InternalAdTemplate::CLOSE_BUTTON);
    }
};

TEST(AdNetworkFactory, NamesAreMatchedExactlyInListOrderAndUnknownOrEmptyOnesAreSkipped) {
    // Splitting keeps unknown and empty pieces, so an empty list gives one empty name and not an
    // empty result. Leaving them out is the business of the calls that make the adapters.
    EXPECT_EQ(AdNetworkFactoryService::SplitNetworks("admob|foo||local"),
              (std::vector<std::string>{"admob", "foo", "", "local"}));
    EXPECT_EQ(AdNetworkFactoryService::SplitNetworks(""), std::vector<std::string>{""});
    const auto& mapping = AdNetworkFactoryService::networkMapping();
    EXPECT_EQ(mapping.size(), 7u);
    EXPECT_FALSE(mapping.count("yodo")) << "no name for YODO";
    EXPECT_FALSE(mapping.count("AdMob")) << "case matters";
    EXPECT_FALSE(mapping.count(" admob")) << "no trimming";
}

TEST_F(AdvertServices, AListWithUnknownAndEmptyNamesYieldsOnlyTheKnownAdapters) {
    struct Case {
        std::string list;
        size_t banners, interstitials, rewards;
    } cases[] = {
        {"admob|foo||local", 1, 2, 0},
        {"appodeal", 0, 0, 0},
        {"superawesome", 1, 1, 1},
        {"admob|admob", 2, 2, 0},
        {"", 0, 0, 0},
        {"kidoz|local|readadex", 1, 3, 0},
    };
    // In the first row admob gives a banner and an interstitial, local an interstitial, and foo
    // and the empty name nothing, hence 1, 2, 0. A name given twice is not folded: admob|admob
    // makes two of each.
    for (const Case& c : cases) {
        EXPECT_EQ(AdNetworkFactoryService::GetBannerAds(c.list, nullptr).size(), c.banners) << c.list;
        EXPECT_EQ(AdNetworkFactoryService::GetInterestialAds(c.list, nullptr).size(), c.interstitials) << c.list;
        EXPECT_EQ(AdNetworkFactoryService::GetRewardAds(c.list, nullptr, nullptr).size(), c.rewards) << c.list;
    }
}

TEST_F(AdvertServices, TheFirstReadyNetworkInTheOrderShowsAndItsCallerComesHalfASecondAfterTheClose) {
    Configure(R"({"ads_sandbox":{"superawesome":{"fill":true,"load_s":1},"admob":{"fill":true,"load_s":0.5}}})");
    // Both adverts are loaded by now, admob's earlier at 0.5 s against 1 s, so superawesome being
    // chosen shows that the order of the list counts and not who was ready first.
    Run(1.5f);
    std::shared_ptr<int> calls = Ask();
    ASSERT_EQ(Ads("show").size(), 1u);
    EXPECT_EQ(Ads("show")[0]["network"], "superawesome");
    EXPECT_EQ(*calls, 0);
    Run(3);
    Close();
    const double closed = T();
    // 0.45 s and then 0.1 s put the two checks on either side of the half second: still 0 calls at
    // 0.45, one at 0.55.
    Run(0.45f);
    EXPECT_EQ(*calls, 0) << "not before half a second";
    Run(0.1f);
    EXPECT_EQ(*calls, 1);
    const auto status = Ads("status"), completes = Ads("complete");
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[0]["status"], "SHOW");
    EXPECT_EQ(status[1]["status"], "HIDE");
    ASSERT_EQ(completes.size(), 1u);
    // The tolerance is a little under two frames of 1/60 s, room for the delay ending on a frame
    // boundary.
    EXPECT_NEAR(completes[0]["t"].get<double>(), closed + 0.5, 0.03);
    EXPECT_GE(status[1]["t"].get<double>(), completes[0]["t"].get<double>()) << "HIDE after the caller";
    // A longer wait would bring out a second call that was still pending.
    Run(3);
    EXPECT_EQ(*calls, 1);
    EXPECT_FALSE(InterestialService::IsAdvertUp());
}

TEST_F(AdvertServices, NothingReadyCallsTheCallerAtOnceAndNoCallerIsFine) {
    // The list leaves out local, which is otherwise ready without loading, and no sandbox
    // behaviour is set, so neither network has an advert to show.
    Configure(R"({"INTERESTIAL_NETWORKS_KEY":"admob|kidoz"})");
    Run(0.5f);
    // The call without a callback comes first, so it must also leave the service fit to answer the
    // next caller.
    InterestialService::ShowAdIfApplicable(nullptr);
    std::shared_ptr<int> calls = Ask();
    // No frame has run since the question, so the answer came inside the call.
    EXPECT_EQ(*calls, 1);
    EXPECT_TRUE(Ads("status").empty()) << "nothing shown, nothing raised";
}

TEST_F(AdvertServices, WithOnlyTheHouseAdvertReadyItShowsAndClosingCallsBackOnce) {
    // Without a network list in the settings the built-in order applies, and with no sandbox
    // behaviour set the house advert is the one that can show.
    Configure("{}");
    Run(0.5f);
    std::shared_ptr<int> calls = Ask();
    ASSERT_EQ(Ads("show").size(), 1u);
    EXPECT_EQ(Ads("show")[0]["network"], "local");
    Run(1);
    Close();
    Run(0.6f);
    EXPECT_EQ(*calls, 1);
}

TEST_F(AdvertServices, OfflineTheHouseAdvertShowsWithoutAShowStatusThoughANetworkAdvertWasLoaded) {
    Configure(R"({"ads_sandbox":{"admob":{"fill":true,"load_s":0.2}}})");
    Run(1);
    // The admob advert has been ready since 0.2 s; cutting the network now shows that a loaded
    // advert is passed over when the device is offline.
    engine::Device::SetNetworkReachable(false);
    std::shared_ptr<int> calls = Ask();
    ASSERT_EQ(Ads("show").size(), 1u);
    EXPECT_EQ(Ads("show")[0]["network"], "local");
    EXPECT_TRUE(Ads("status").empty());
    Run(1);
    Close();
    // Just past the half second that the caller has to wait after a close, which holds for the
    // house advert too.
    Run(0.6f);
    EXPECT_EQ(*calls, 1);
}

TEST_F(AdvertServices, AHouseAdvertThatShowsNothingInTheFirstSessionCallsBackAtOnce) {
    StartAt(1);
    Configure("{}");
    // The house adapter says it is ready even in the first session, so the service has to notice
    // that nothing came up and answer the caller itself, in the same call.
    std::shared_ptr<int> calls = Ask();
    EXPECT_TRUE(Ads("show").empty());
    EXPECT_EQ(*calls, 1);
}

// Every adapter against every way an advert break can go wrong: the caller is called back exactly once and no
// advert is left up.
TEST_F(AdvertServices, EveryFaultEndsWithTheCallersCompletionCalledExactlyOnce) {
    enum Fault { LoadFails, NeverAnswers, CloseWithNoShow, ShowWhileUp, PausedWhileUp, SceneLeftWhileUp };
    const char* faultNames[] = {"load fails",      "never answers", "close with no show", "show while up",
                                "paused while up", "scene left"};
    // Six networks by six faults make 36 runs; the trace line above each check names the pair that
    // failed.
    for (const std::string network : {"admob", "adex", "readadex", "superawesome", "kidoz", "local"}) {
        for (Fault fault : {LoadFails, NeverAnswers, CloseWithNoShow, ShowWhileUp, PausedWhileUp, SceneLeftWhileUp}) {
            SCOPED_TRACE(network + ": " + faultNames[fault]);
            // Each run starts afresh in scene One, since the run before may have ended in Two and
            // left the service with its adapters.
            qmk::ResetServices();
            e->Scenes().LoadNow("One");
            const bool house = network == "local";
            std::string behaviour = R"({"fill":true,"load_s":0.5})";
            if (fault == LoadFails) behaviour = R"({"fill":false,"fail_after_s":0.5})";
            if (fault == NeverAnswers) behaviour = R"({"never_answers":true})";
            // The house advert has no load: in the first session it shows nothing instead.
            StartAt(house && (fault == LoadFails || fault == NeverAnswers) ? 1 : 2);
            // For kidoz this gives a network list of just kidoz and a sandbox entry of the same
            // name. The house advert has no sandbox entry, so its behaviour text is filed under
            // admob, which is not in the list and so plays no part.
            Configure(R"({"INTERESTIAL_NETWORKS_KEY":")" + network + R"(","ads_sandbox":{")" +
                      (house ? "admob" : network) + R"(":)" + behaviour + "}}");
            Run(1);
            if (fault == CloseWithNoShow) {
                // The adapter's advert shown behind the service's back: its close is not a caller's.
                InterestialService::InterestialAds().front()->ShowAd();
                Run(0.5f);
                Close();
                // Time for the half-second load to run again, so that the caller below finds an
                // advert ready.
                Run(1);
            }
            std::shared_ptr<int> calls = Ask();
            std::shared_ptr<int> second;
            if (fault == ShowWhileUp) {
                // The first caller's advert is still up, so this one is let go on at once and must
                // not be called again when that advert closes.
                second = Ask();
                EXPECT_EQ(*second, 1) << "the second caller goes on at once";
            }
            if (fault == PausedWhileUp) {
                // The wait while paused must neither answer the caller nor lose the answer that is
                // still owed.
                e->SetPaused(true);
                Run(2);
                e->SetPaused(false);
            }
            if (fault == SceneLeftWhileUp) {
                e->Scenes().LoadNow("Two");
                Run(0.5f);
            }
            // When a load failed or never answered nothing is up and the caller has been answered
            // already. After a scene change the test does not assume which way it went: an advert
            // still up is closed here, otherwise the count is checked below.
            if (InterestialService::IsAdvertUp()) {
                EXPECT_EQ(*calls, 0);
                Run(0.5f);
                Close();
            }
            // Longer than the half second between a close and its caller.
            Run(1);
            EXPECT_EQ(*calls, 1);
            if (second) EXPECT_EQ(*second, 1);
            EXPECT_FALSE(InterestialService::IsAdvertUp());
            EXPECT_FALSE(AdSandbox::IsCardUp());
            // Catches a second answer from a timer or listener left over from the same break.
            Run(3);
            EXPECT_EQ(*calls, 1) << "and never again";
        }
    }
}


// Banners: the lines of one network and action, after time `from`.
class BannerServices : public AdvertServices {
protected:
    // Gives the network names in the order they were traced. The comparison is strict, so tests
    // that want lines written at the very moment they noted pass that time less 0.001; the default
    // of -1 lets everything through.
    std::vector<std::string> Banner(const std::string& action, double from = -1) const {
        std::vector<std::string> out;
        for (const auto& l : trace.Of("ad"))
            if (l["kind"] == "banner" && l["action"] == action && l["t"].get<double>() > from) out.push_back(l["network"]);
        return out;
    }
    void ConfigureBanners(const std::string& json) {
        Configure(json);
        // The banner service starts after the interstitial one and reads the same settings, so one
        // text can configure both.
        BannerService::Init();
    }
};

TEST_F(BannerServices, TheFirstGoogleBannerToLoadStaysAndTheOthersAreTakenDown) {
    ConfigureBanners(R"({"BANNER_NETWORKS_KEY":"admob|adex|readadex",
        "ads_sandbox":{"admob":{"fill":true,"load_s":1},"adex":{"fill":true,"load_s":0.5},"readadex":{"fill":true}}})");
    BannerService::SetBannerActive(true);
    EXPECT_EQ(Banner("request"), (std::vector<std::string>{"admob", "adex", "readadex"})) << "all asked at once";
    // Just past adex's 0.5 s, while admob still needs until 1 s.
    Run(0.6f);
    EXPECT_EQ(Banner("ready"), std::vector<std::string>{"adex"});
    // This reaches 1.6 s, when admob would have been ready had its banner not been taken down.
    Run(1);
    EXPECT_EQ(Banner("ready"), std::vector<std::string>{"adex"}) << "the others were removed before they loaded";
    EXPECT_EQ(Banner("show"), std::vector<std::string>{"adex"});
}

TEST_F(BannerServices, WithoutNetworkNothingShowsAndTheReturnOfTheNetworkAsksWithoutAFurtherCall) {
    ConfigureBanners(R"({"BANNER_NETWORKS_KEY":"admob","ads_sandbox":{"admob":{"fill":true,"load_s":0.2}}})");
    engine::Device::SetNetworkReachable(false);
    // The service learns of a lost or regained network by polling, so each change needs this wait
    // before it has an effect.
    Run(2.1f);  // the poll has seen it
    // The wish for a banner is kept although nothing can be asked for now; it is what brings the
    // request below without another call.
    BannerService::SetBannerActive(true);
    EXPECT_TRUE(Banner("request").empty());
    // Noted so that the checks below count the lines after the return of the network and none from
    // before.
    const double back = T();
    engine::Device::SetNetworkReachable(true);
    Run(2.1f);
    EXPECT_EQ(Banner("request", back), std::vector<std::string>{"admob"});
    Run(0.5f);
    EXPECT_EQ(Banner("show", back), std::vector<std::string>{"admob"});
    const double lost = T();
    engine::Device::SetNetworkReachable(false);
    Run(2.1f);
    EXPECT_EQ(Banner("hide", lost), std::vector<std::string>{"admob"});
}

TEST_F(BannerServices, TheFirstSessionShowsNoBannerButCountsTheSessionAndSetsTheUserProperties) {
    StartAt(1);
    ConfigureBanners(R"({"BANNER_NETWORKS_KEY":"admob","ads_sandbox":{"admob":{"fill":true,"load_s":0.2}}})");
    BannerService::SetBannerActive(true);
    // The second call shows the counter moving: the first reports the stored 1, this one 2.
    // Neither leads to a banner request.
    BannerService::SetBannerActive(true);
    Run(1);
    EXPECT_TRUE(Banner("request").empty());
    std::vector<std::string> counts, days;
    for (const auto& p : trace.Of("user_property")) {
        if (p["name"] == "user_session_count") counts.push_back(p["value"]);
        if (p["name"] == "user_day_count") days.push_back(p["value"]);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"1", "2"})) << "the stored counter rises at every showing";
    EXPECT_EQ(days.size(), 2u);
}

TEST_F(BannerServices, AnInterstitialTakesTheBannersDownAndTheyComeBackAfterItsCaller) {
    ConfigureBanners(R"({"BANNER_NETWORKS_KEY":"admob","INTERESTIAL_NETWORKS_KEY":"kidoz",
        "ads_sandbox":{"admob":{"fill":true,"load_s":0.2},"kidoz":{"fill":true,"load_s":0.2}}})");
    BannerService::SetBannerActive(true);
    Run(0.5f);
    ASSERT_EQ(Banner("show"), std::vector<std::string>{"admob"});
    const double asked = T();
    std::shared_ptr<int> calls = Ask();
    // The banner goes down within the call that shows the interstitial, so its line bears the time
    // just noted; the small step back lets the strict comparison include it.
    EXPECT_EQ(Banner("hide", asked - 0.001), std::vector<std::string>{"admob"});
    Run(1);
    Close();
    const double closed = T();
    // 0.4 s is still before the caller's half second and 0.6 s is after it, so the two checks show
    // that the banner waits for the caller and not for the close.
    Run(0.4f);
    EXPECT_TRUE(Banner("request", closed).empty());
    Run(0.2f);
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(Banner("request", closed), std::vector<std::string>{"admob"});
}

TEST_F(BannerServices, ComingBackFromTheBackgroundShowsWantedBannersAnewAndHidesUnwantedOnes) {
    ConfigureBanners(R"({"BANNER_NETWORKS_KEY":"admob","ads_sandbox":{"admob":{"fill":true,"load_s":0.2}}})");
    BannerService::SetBannerActive(true);
    Run(0.5f);
    double paused = T();
    // No frame runs between pausing and the check, so the new request has to be made by the resume
    // itself.
    e->SetPaused(true);
    e->SetPaused(false);
    EXPECT_EQ(Banner("request", paused - 0.001), std::vector<std::string>{"admob"}) << "renewed";
    BannerService::SetBannerActive(false);
    Run(0.5f);
    paused = T();
    // The same pause and return once the banner is no longer wanted: even half a second later no
    // request may follow.
    e->SetPaused(true);
    e->SetPaused(false);
    Run(0.5f);
    EXPECT_TRUE(Banner("request", paused - 0.001).empty());
}

}  // namespace
