// The more-apps catalogue and its pictures from a server that sends far too much or far too slowly, through the
// real binary: the app hangs up near its cap or at its time-out, says so once, keeps running and keeps the cache
// it had.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "reliability/hostile_run.h"
#include "reliability/hostile_server.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr size_t HUGE_BODY = 400u << 20;  // far over any cap the app could sensibly have
constexpr size_t SANE_LIMIT = 64u << 20;  // what the app may take before it hangs up

const std::string OLD_CATALOGUE =
    R"({"AppsData":[{"Name":"Kept","StoreLink":{"Google":"https://play.google.com/store/apps/details?id=a.b"}}]})";

class HostileNetworkRun : public ::testing::Test {
protected:
    hostile::Folder work{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    hostile::HostileServer server;

    fs::path Data() const { return work.path / "data"; }
    fs::path CacheFile() const { return Data() / "MoreAppsData" / "MoreAppData.json"; }

    // One run on the main menu with the catalogue at `catalogue` (announced as newer than the cache, so it is
    // fetched) and the settings `extra` beside it.
    hostile::Outcome Run(const std::string& catalogue, const json& extra = json::object()) {
        json settings = {{"JSON_FILE_LINK", catalogue}, {"promo_server_version_key", 2}};
        settings.update(extra);
        work.Write("settings.json", settings.dump());
        work.Write("s", "wait 0.3\nwait 0.3\n");
        return hostile::Run({.args = {"--headless", "--scene", "MainScene", "--data-dir", Data().string(),
                                      "--settings", (work.path / "settings.json").string(), "--script",
                                      (work.path / "s").string(), "--trace", "-"},
                             .env = {},
                             .cwd = {},
                             .fileSizeLimit = RLIM_INFINITY});
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(HostileNetworkRun, AHugeOrEndlessCatalogueIsCutOffNearTheCapReportedOnceAndTheCacheKept) {
    const struct {
        std::string path;
        json extra;
        const char* said;  // in the one error line
    } cases[] = {
        {"/announced/" + std::to_string(HUGE_BODY), json::object(), "over the cap"},
        {"/streamed/" + std::to_string(HUGE_BODY), json::object(), "over the cap"},
        // A byte a second: the whole-transfer time-out of the settings ends it.
        {"/drip", {{"more_apps_timeout_s", 2}}, "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        fs::remove_all(Data());
        work.Write("data/MoreAppsData/MoreAppData.json", OLD_CATALOGUE);
        const size_t before = server.BytesSent();
        const auto run = Run(server.Url(c.path), c.extra);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_LT(server.BytesSent() - before, SANE_LIMIT);
        const auto errors = run.Errors();
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0] + " / " + errors[1]);
        EXPECT_NE(errors[0].find(c.said), std::string::npos) << errors[0];
        EXPECT_EQ(Read(CacheFile()), OLD_CATALOGUE);
        EXPECT_EQ(run.Lines("scene").size(), 1u) << "the main menu ran on";
        EXPECT_TRUE(run.Lines("more_apps").empty() ||
                    run.Lines("more_apps")[0].value("action", "") != "version");
    }
}

// With the built-in time-outs, a server that trickles a byte a second is still dropped, and only once.
TEST_F(HostileNetworkRun, ATrickleIsDroppedByTheBuiltInLimitsWithoutAnySetting) {
    work.Write("data/MoreAppsData/MoreAppData.json", OLD_CATALOGUE);
    const auto run = Run(server.Url("/drip"));
    EXPECT_EQ(run.status, 0) << run.err;
    const auto errors = run.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/drip"), std::string::npos) << errors[0];
    EXPECT_LT(server.BytesSent(), 64u) << "held on for over a minute";
    EXPECT_EQ(Read(CacheFile()), OLD_CATALOGUE);
}

// A tile picture of hundreds of megabytes, from a catalogue already cached: cut off, told once, nothing kept.
TEST_F(HostileNetworkRun, AHugePictureIsLeftOutOnceAndNotCached) {
    for (const std::string path : {"/announced/", "/streamed/"}) {
        SCOPED_TRACE(path);
        fs::remove_all(Data());
        const json catalogue = {{"AppsData",
                                 {{{"Name", "Big"},
                                   {"ImageLink", server.Url(path + std::to_string(HUGE_BODY))},
                                   {"StoreLink", {{"Google", "https://play.google.com/store/apps/details?id=a.b"}}}}}}};
        work.Write("data/MoreAppsData/MoreAppData.json", catalogue.dump());
        const size_t before = server.BytesSent();
        // Announced as the cached version: only the picture is fetched.
        const auto run = Run(server.Url("/none.json"), {{"promo_server_version_key", 1}});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_LT(server.BytesSent() - before, SANE_LIMIT);
        const auto errors = run.Errors();
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0]);
        EXPECT_NE(errors[0].find("over the cap"), std::string::npos) << errors[0];
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(Data() / "MoreAppsData"))
            kept.push_back(entry.path().filename().string());
        EXPECT_EQ(kept, std::vector<std::string>{"MoreAppData.json"});
    }
}

}  // namespace
