// The advert services end to end, through the real binary on "Game" with the advert sandbox of the deployment
// configuration: the interstitial order, which network shows, the house advert offline, the caller's completion
// 0.5 s after the close, and the banners' rules. A "later run" is a second run on the same data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/app_run.h"

namespace {

using nlohmann::json;

struct AdvertRun : apprun::SceneRun {
    explicit AdvertRun(const std::string& name) : apprun::SceneRun("Game", name) {}

    // A run with `settings` as the deployment configuration.
    int Play(const std::string& settings, const std::string& script, std::vector<std::string> extra = {}) {
        std::ofstream(dir / "settings.json") << settings;
        extra.insert(extra.begin(), {"--settings", (dir / "settings.json").string()});
        return Run("UShapesManager:1", script, extra);
    }
    // A first run that only starts, so the next one is a later run (session 2, not the first).
    void FirstStart(const std::string& settings = "{}") { ASSERT_EQ(Play(settings, "wait 0.1\n"), 0); }

    std::vector<json> Ads(const std::string& kind, const std::string& action) const {
        std::vector<json> out;
        for (const json& l : Trace("ad"))
            if (l["kind"] == kind && l["action"] == action) out.push_back(l);
        return out;
    }
    static std::vector<std::string> Networks(const std::vector<json>& lines) {
        std::vector<std::string> out;
        for (const json& l : lines) out.push_back(l.value("network", ""));
        return out;
    }
};

// Three letters traced one after the other; the third completion is the third break.
const std::string THREE_LETTERS = "trace 0.3\nwait 9\ntrace 0.3\nwait 9\ntrace 0.3\nwait 7\n";

TEST(AdvertScenario, TheDefaultInterstitialOrderAndTheOnlyRewardedNetwork) {
    AdvertRun run("order");
    ASSERT_EQ(run.Play("{}", "wait 0.5\n"), 0);
    EXPECT_EQ(AdvertRun::Networks(run.Ads("interstitial", "setup")),
              (std::vector<std::string>{"superawesome", "admob", "adex", "readadex", "kidoz", "local"}));
    EXPECT_EQ(AdvertRun::Networks(run.Ads("rewarded", "setup")), std::vector<std::string>{"superawesome"});
    EXPECT_EQ(AdvertRun::Networks(run.Ads("banner", "setup")),
              (std::vector<std::string>{"admob", "adex", "readadex", "superawesome"}));
}

TEST(AdvertScenario, WithSuperAwesomeAndAdmobBothFilledSuperAwesomeIsShownAndTheNextCellWaitsForItsClose) {
    AdvertRun run("both");
    const std::string sandbox =
        R"({"ads_sandbox":{"superawesome":{"fill":true,"load_s":1},"admob":{"fill":true,"load_s":0.5}}})";
    run.FirstStart(sandbox);
    ASSERT_EQ(run.Play(sandbox, THREE_LETTERS + "wait 6\ntap AdCloseButton\nwait 4\n"), 0);
    EXPECT_TRUE(run.Trace("error").empty()) << run.Trace("error")[0].dump();
    const auto shows = run.Ads("interstitial", "show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["network"], "superawesome");
    const auto closes = run.Ads("interstitial", "close");
    ASSERT_EQ(closes.size(), 1u);
    const double closed = closes[0]["t"].get<double>();
    // The scene stayed while the advert was up, though the popup had long asked to move on.
    const auto scenes = run.Trace("scene");
    ASSERT_GE(scenes.size(), 4u);
    EXPECT_LT(scenes[2]["t"].get<double>(), shows[0]["t"].get<double>());
    EXPECT_GT(scenes[3]["t"].get<double>(), closed + 0.5);
    // The caller 0.5 s after the close, then HIDE.
    const auto completes = run.Ads("interstitial", "complete");
    ASSERT_FALSE(completes.empty());
    EXPECT_NEAR(completes.back()["t"].get<double>(), closed + 0.5, 0.05);
    const auto status = run.Ads("interstitial", "status");
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[0]["status"], "SHOW");
    EXPECT_EQ(status[1]["status"], "HIDE");
    EXPECT_GE(status[1]["t"].get<double>(), completes.back()["t"].get<double>());
}

TEST(AdvertScenario, OfflineTheHouseAdvertShowsWithoutAShowStatus) {
    AdvertRun run("offline");
    const std::string sandbox = R"({"ads_sandbox":{"admob":{"fill":true,"load_s":0.5}}})";
    run.FirstStart(sandbox);
    ASSERT_EQ(run.Play(sandbox, "net off\n" + THREE_LETTERS), 0);
    const auto shows = run.Ads("interstitial", "show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["network"], "local");
    EXPECT_TRUE(run.Ads("interstitial", "status").empty()) << "no SHOW for the house advert offline";
}

TEST(AdvertScenario, TheFirstSessionShowsNoBannerYetCountsTheSession) {
    AdvertRun run("first");
    ASSERT_EQ(run.Play(R"({"ads_sandbox":{"admob":{"fill":true,"load_s":0.5}}})", "wait 2\n"), 0);
    EXPECT_TRUE(run.Ads("banner", "show").empty());
    for (const json& r : run.Ads("banner", "request"))
        EXPECT_EQ(r["network"], "superawesome") << "only the SuperAwesome banner loads at set-up";
    bool counted = false;
    for (const json& p : run.Trace("user_property"))
        if (p["name"] == "user_session_count") counted = true;
    EXPECT_TRUE(counted);
}

TEST(AdvertScenario, TheFirstBannerToLoadHidesTheOthersAndTheNetworkAndResumeBringThemBack) {
    AdvertRun run("banners");
    const std::string sandbox =
        R"({"ads_sandbox":{"admob":{"fill":true,"load_s":0.5},"adex":{"fill":true,"load_s":1.5}}})";
    run.FirstStart(sandbox);
    ASSERT_EQ(run.Play(sandbox, "wait 3\nnet off\nwait 3\nnet on\nwait 3\npause\nresume\nwait 2\n"), 0);
    // All Google banners asked at once; admob's loaded first and adex was removed before it loaded.
    std::vector<json> google;
    for (const json& r : run.Ads("banner", "request"))
        if (r["network"] != "superawesome") google.push_back(r);
    ASSERT_GE(google.size(), 3u);
    EXPECT_EQ(AdvertRun::Networks({google[0], google[1], google[2]}),
              (std::vector<std::string>{"admob", "adex", "readadex"}));
    const auto ready = run.Ads("banner", "ready");
    ASSERT_FALSE(ready.empty());
    EXPECT_EQ(ready[0]["network"], "admob");
    for (const json& r : ready) EXPECT_NE(r["network"], "adex");
    // Offline within one poll: hidden; back online: asked again with no call from the scene.
    auto after = [&](double t, const std::string& action) {
        for (const json& l : run.Ads("banner", action))
            if (l["t"].get<double>() > t) return l["t"].get<double>();
        return -1.0;
    };
    EXPECT_GT(after(3.0, "hide"), 3.0);
    EXPECT_LT(after(3.0, "hide"), 5.1);
    EXPECT_GT(after(6.0, "request"), 6.0);
    EXPECT_LT(after(6.0, "request"), 8.1);
    EXPECT_GT(after(9.0, "request"), 9.0) << "resumed: banners asked anew";
}


TEST(AdvertScenario, WithoutSettingsOnTheCommandLineTheDataFoldersSettingsAreReadAndABadOneIsReported) {
    AdvertRun run("datafolder");
    std::filesystem::create_directories(run.dir / "data");
    std::ofstream(run.dir / "data" / "settings.json") << R"({"INTERESTIAL_NETWORKS_KEY":"kidoz|local","eu_user":7})";
    ASSERT_EQ(run.Run("UShapesManager:1", "wait 0.2\n"), 0);
    EXPECT_EQ(AdvertRun::Networks(run.Ads("interstitial", "setup")), (std::vector<std::string>{"kidoz", "local"}));
    ASSERT_EQ(run.Trace("error").size(), 1u) << "a value of the wrong type";
    EXPECT_NE(run.Trace("error")[0]["message"].get<std::string>().find("eu_user"), std::string::npos);
    std::ofstream(run.dir / "data" / "settings.json") << "{not json";
    ASSERT_EQ(run.Run("UShapesManager:1", "wait 0.2\n"), 0);
    ASSERT_EQ(run.Trace("error").size(), 1u);
    EXPECT_EQ(run.Ads("interstitial", "setup").size(), 6u) << "the defaults";
}

}  // namespace
