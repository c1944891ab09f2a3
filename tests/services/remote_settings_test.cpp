// Remote settings: typed reads with defaults from the deployment configuration, the advert identifiers read
// once at start-up, and the catalogue version kept in the preference store.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include <unistd.h>

#include "platform/engine/preference_store.h"
#include "platform/remote_settings.h"
#include "platform/settings.h"
#include "services/remote/ad_ids.h"
#include "services/remote/remote_service.h"
#include "services/remote/songs_activity_constants.h"
#include "support/trace_capture.h"
#include "telemetry/analytics_script.h"

namespace {

using platform::RemoteSettings;
using qmk::remote::RemoteService;
using SongsActivity::Constants;

// Gives a test an empty preference store on disk and a capture of reported errors. The settings,
// identifiers and constants under test are static, so the destructor has to put them back or one
// test's values would reach the next.
class RemoteSettingsTest : public ::testing::Test {
protected:
    RemoteSettingsTest() {
        // The process id keeps test processes running side by side off each other's file: process
        // 4242 uses abc-remote-4242.db. Tests of one process share the name, so the file is
        // removed before opening as well as after closing; a stored version left behind would
        // spoil the checks of the starting version.
        path = std::filesystem::temp_directory_path() / ("abc-remote-" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(path);
        store.Open(path.string());
        // The current store is set by address, so it must be unset again before this member is
        // destroyed.
        engine::PreferenceStore::SetCurrent(&store);
    }
    ~RemoteSettingsTest() override {
        platform::Settings::Reset();
        AdIds::ResetForTests();
        Constants::ResetForTests();
        // Unset before Close, so that nothing reaches a closed store through the current pointer.
        engine::PreferenceStore::SetCurrent(nullptr);
        store.Close();
        std::filesystem::remove(path);
    }
    // Declared first and therefore destroyed last, after the store has gone.
    testsupport::TraceCapture trace;
    std::filesystem::path path;
    engine::PreferenceStore store;
};

TEST_F(RemoteSettingsTest, MissingKeysGiveTheDefaultsAndAWrongTypeIsReportedAndGivesTheDefault) {
    ASSERT_TRUE(platform::Settings::LoadText(
        R"({"text":"x","flag":true,"count":3,"ratio":0.5,"wrongFlag":"yes","wrongCount":1.5,"wrongText":7})"));
    // The reads run while this array is being filled, and a braced list is evaluated from left to
    // right. Errors are therefore recorded in row order, which is why the first one must concern
    // wrongText.
    struct Case {
        std::string key;
        std::string expected;
        bool reported;
    } cases[] = {
        {"text", RemoteSettings::GetString("text", "d"), false},
        {"missing", RemoteSettings::GetString("missing", "d"), false},
        {"wrongText", RemoteSettings::GetString("wrongText", "d"), true},
        {"flag", std::to_string(RemoteSettings::GetBool("flag", false)), false},
        {"wrongFlag", std::to_string(RemoteSettings::GetBool("wrongFlag", false)), true},
        {"count", std::to_string(RemoteSettings::GetInt("count", 9)), false},
        {"wrongCount", std::to_string(RemoteSettings::GetInt("wrongCount", 9)), true},
        {"ratio", std::to_string(RemoteSettings::GetFloat("ratio", 2)), false},
    };
    // Results are compared as text so that one table serves four types. A bool becomes "1" or "0"
    // through std::to_string, and the float row goes through the same conversion on both sides
    // because it prints with six decimals, 0.500000.
    const std::string want[] = {"x", "d", "d", "1", "0", "3", "9", std::to_string(0.5f)};
    size_t errors = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].expected, want[i]) << cases[i].key;
        // Counts the rows marked as reported, here three: wrongText, wrongFlag and wrongCount. The
        // missing key adds nothing.
        if (cases[i].reported) ++errors;
    }
    // A fatal check, since the next line indexes the first error and must not run on an empty
    // list.
    ASSERT_EQ(trace.errors.size(), errors);
    EXPECT_NE(trace.errors[0].find("wrongText"), std::string::npos) << trace.errors[0];
}

TEST_F(RemoteSettingsTest, WithNothingDeliveredTheDefaultsHold) {
    EXPECT_EQ(RemoteService::BANNER_NETWORKS_KEY(), "admob|adex|readadex|superawesome");
    EXPECT_EQ(RemoteService::INTERESTIAL_NETWORKS_KEY(), "superawesome|admob|adex|readadex|kidoz|local");
    EXPECT_EQ(RemoteService::REWARD_NETWORKS_KEY(), "superawesome");
    EXPECT_TRUE(RemoteService::CHILD_AD_ALLOWED());
    // No settings were loaded, so this start-up read finds no keys and has to leave the built-in
    // values standing.
    AdIds::Initialize();
    EXPECT_TRUE(AdIds::adexEnabled && AdIds::readAdexEnabled && AdIds::superAwesomeEnabled && AdIds::kidozEnabled());
    EXPECT_TRUE(AdIds::childAdsAllowed);
    Constants::Initialize();
    EXPECT_FALSE(Constants::EU_USER);
    EXPECT_FALSE(AnalyticsScript::IsEuUser());
    EXPECT_TRUE(trace.errors.empty());
}

// Checks the form of the identifiers and not their values, so an identifier may be exchanged
// without touching the test. AdIds::Initialize is not called here: the AdIds members are checked
// as they stand before any start-up read.
TEST_F(RemoteSettingsTest, TheIdentifiersHaveTheNetworksForms) {
    // The two forms differ in the separator: a slash for an advert unit, a tilde for the app
    // itself. regex_match must cover the whole text, so stray characters at either end fail too.
    const std::regex unit("ca-app-pub-[0-9]{16}/[0-9]{10}"), app("ca-app-pub-[0-9]{16}~[0-9]{10}");
    EXPECT_TRUE(std::regex_match(RemoteService::ADMOB_BANNER_ADS_KEY(), unit));
    EXPECT_TRUE(std::regex_match(RemoteService::ADMOB_INTERSTITIAL_ADS_KEY(), unit));
    EXPECT_TRUE(std::regex_match(RemoteService::ADMOB_ID_KEY(), app));
    const std::regex adex("ca-mb-app-pub-[0-9]{16}/\\w+"), manager("/[0-9]{7}/\\w+"), placement("[0-9]{5}");
    EXPECT_TRUE(std::regex_match(AdIds::adexBannerId, adex));
    EXPECT_TRUE(std::regex_match(AdIds::adexInterstitialId, adex));
    EXPECT_TRUE(std::regex_match(AdIds::readAdexBannerId, manager));
    EXPECT_TRUE(std::regex_match(AdIds::readAdexInterstitialId, manager));
    for (const std::string& id : {AdIds::saTabBannerId, AdIds::saMobBannerId, AdIds::saTabInterstitialId,
                                  AdIds::saMobInterstitialId, AdIds::saVideoId})
        EXPECT_TRUE(std::regex_match(id, placement)) << id;
}

TEST_F(RemoteSettingsTest, RemoteValuesReplaceTheIdentifiersAndKidozIsReadAtEveryAccess) {
    // Key spelling is irregular and has to be matched exactly, including the capitals in
    // AdEx_enable and should_Set_Child_Ads.
    ASSERT_TRUE(platform::Settings::LoadText(
        R"({"adex_int_id":"ca-mb-app-pub-1111111111111111/x","AdEx_enable":false,"should_Set_Child_Ads":false,
            "sa_enabled_key":false,"kidoz_enabled_key":false})"));
    AdIds::Initialize();
    EXPECT_EQ(AdIds::adexInterstitialId, "ca-mb-app-pub-1111111111111111/x");
    EXPECT_FALSE(AdIds::adexEnabled);
    EXPECT_FALSE(AdIds::childAdsAllowed);
    EXPECT_FALSE(AdIds::superAwesomeEnabled);
    // Its key is not in the loaded text, so the built-in value stays while its neighbours change.
    EXPECT_TRUE(AdIds::readAdexEnabled);
    EXPECT_FALSE(AdIds::kidozEnabled());
    // Loading replaces the earlier settings instead of merging with them, so the kidoz key is gone
    // and its default of true applies without another Initialize.
    ASSERT_TRUE(platform::Settings::LoadText(R"({})"));
    EXPECT_TRUE(AdIds::kidozEnabled()) << "read anew";
    // adexEnabled was set to false by the first Initialize. With the key now missing, that false
    // is handed back as the default, so the member does not return to its built-in true.
    AdIds::Initialize();
    EXPECT_FALSE(AdIds::adexEnabled) << "the current value is the default of the next read";
}

TEST_F(RemoteSettingsTest, TheEuSwitchAndTheAnnouncedVersionAreReadOnceAndTheVersionIsKept) {
    ASSERT_TRUE(platform::Settings::LoadText(R"({"eu_user":true,"promo_server_version_key":2})"));
    // Loading settings alone moves neither version; both stay at 1 until Initialize reads the
    // announcement.
    EXPECT_EQ(Constants::PROMO_SERVER_VERSION(), 1.0f);
    EXPECT_EQ(Constants::PROMO_VERSION(), 1.0f);
    Constants::Initialize();
    EXPECT_TRUE(Constants::EU_USER);
    EXPECT_TRUE(AnalyticsScript::IsEuUser());
    EXPECT_EQ(Constants::PROMO_SERVER_VERSION(), 2.0f);
    // Both values differ from the first load, so a second read could not go unnoticed: the switch
    // would turn false and the version would become 3.
    ASSERT_TRUE(platform::Settings::LoadText(R"({"eu_user":false,"promo_server_version_key":3})"));
    Constants::Initialize();
    EXPECT_TRUE(Constants::EU_USER) << "a second call changes nothing";
    EXPECT_EQ(Constants::PROMO_SERVER_VERSION(), 2.0f);
    // A later start with no announcement keeps the stored version.
    Constants::ResetForTests();
    ASSERT_TRUE(platform::Settings::LoadText(R"({})"));
    Constants::Initialize();
    // The statics were reset and the settings are empty, so the 2 can only have come from the
    // preference store, which stays open across the simulated restart. The EU switch is not stored
    // and falls back to false.
    EXPECT_EQ(Constants::PROMO_SERVER_VERSION(), 2.0f);
    EXPECT_FALSE(Constants::EU_USER);
}

}  // namespace
