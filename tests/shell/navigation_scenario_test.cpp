// The scene changer's navigation edge cases, acted out on the headless runner and read back from its trace.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "navigation_run.h"
#include "platform/engine/device.h"
#include "platform/engine/preference_store.h"
#include "shell/local_storage.h"

namespace shelltest {
namespace {

// One frame of the runner in seconds. The time tolerances below are given in frames, as events
// fall on frame boundaries.
constexpr double FRAME = 1.0 / 60.0;

using NavigationScenarioTest = NavigationRun;

// Back is pressed while the fade towards Game is still running. The press loads TracingMain
// without waiting, but it does not cancel the pending change, so Game still follows.
TEST_F(NavigationScenarioTest, ABackPressDuringAFadeToBlackLoadsTracingMainAtOnceThenThePendingScene) {
    ASSERT_EQ(Run("TracingMain", "wait 0.5\ntap ToGame\nwait 0.15\nkey back\nwait 1\n"), 0);
    const auto scenes = Trace("scene");
    ASSERT_EQ(ScenesLoaded(), (std::vector<std::string>{"TracingMain", "TracingMain", "Game"}));
    const double tapped = scenes[0]["t"].get<double>() + 0.5;
    // Trace times count from the start of the run, so the press is worked out from the first
    // scene's time: the 0.5 wait, the 0.15 wait and two frames for the tap.
    const double pressed = tapped + 2 * FRAME + 0.15;
    EXPECT_NEAR(scenes[1]["t"].get<double>(), pressed, 2 * FRAME) << "at once";
    // The pending load keeps its own timing of 0.4 seconds after the tap. The back press, at about
    // 0.18, does not restart it.
    EXPECT_NEAR(scenes[2]["t"].get<double>(), tapped + 0.4, 4 * FRAME) << "when the pending fade ends";
}

TEST_F(NavigationScenarioTest, WithOneLoadingPictureTheSameOneShowsEveryTime) {
    // Run hands this list to the scene registration, so it has to be changed before the run
    // starts.
    loadingPictures = {"pictures/loading/balloon"};
    std::string script;
    const char* route[] = {"ToCategories", "ToTracingMain", "ToGame"};
    // Each dump is taken 0.3 seconds after the tap, while the loading picture is up. The 0.8
    // seconds after it let the fade finish before the next tap.
    for (int i = 0; i < 3; ++i)
        script += std::string("tap ") + route[i] + "\nwait 0.3\ndump " + File("fade" + std::to_string(i) + ".json") +
                  "\nwait 0.8\n";
    ASSERT_EQ(Run("MainScene", script, {"--seed", "12345"}), 0);
    ASSERT_EQ(ScenesLoaded(), (std::vector<std::string>{"MainScene", "Categories", "TracingMain", "Game"}));
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json tree = Dump("fade" + std::to_string(i) + ".json");
        // The picture is looked up by object name at any depth of the dumped tree, and must be
        // active together with its parents.
        const nlohmann::json picture = FindInDump(tree["objects"], "Loading balloon");
        ASSERT_FALSE(picture.is_null());
        EXPECT_TRUE(picture["activeInHierarchy"].get<bool>()) << "fade " << i;
    }
}


// Start times as the menu stores them: local time, `secondsBefore` the run's pinned start.
class TimeSpentScenarioTest : public NavigationRun {
protected:
    // The clock is pinned to the run's own start to work out the time, then released again. With
    // now at 09:00:00 and 60 seconds before, the stored text stands for 08:59:00.
    void StoreStartTime(const std::string& key, double secondsBefore) {
        engine::Device::PinNow(now);
        const auto start = engine::Device::Now() - std::chrono::milliseconds(static_cast<long long>(secondsBefore * 1000));
        engine::Device::Reset();
        StoreText(key, LocalStorage::FormatTime(start));
    }
    // Writes into the data folder that Run passes to the runner, so it must be called before the
    // run that should see it. A failed ASSERT leaves only this helper, not the calling test.
    void StoreText(const std::string& key, const std::string& text) {
        engine::PreferenceStore store;
        ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
        store.SetString(key, text);
        ASSERT_TRUE(store.Save());
    }
    // Opens the file afresh, so it shows what the finished run left on disk.
    bool Stored(const std::string& key) {
        engine::PreferenceStore store;
        EXPECT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
        return store.HasKey(key);
    }
    // The seconds a time-spent line reports, checked to be a decimal text with its fraction.
    static double Seconds(const nlohmann::json& line) {
        // The seconds travel in the param field, and value stays empty.
        const std::string text = line["param"];
        EXPECT_EQ(line["value"], "");
        const size_t point = text.find('.');
        EXPECT_NE(point, std::string::npos) << text;
        // Counts the digits after the point: in "60.517" the point is at 2 and the length is 6, so
        // 6 - 2 - 1 = 3.
        EXPECT_EQ(text.size() - point - 1, 3u) << "milliseconds: " << text;
        return std::stod(text);
    }
    int Clicks() const {
        int n = 0;
        // The comparison adds 1 for each line in which the click clip starts to play.
        for (const auto& line : Trace("audio")) n += line["clip"] == "click" && line["action"] == "play";
        return n;
    }
};

TEST_F(TimeSpentScenarioTest, BackTwiceFromGameReachedThroughTracingMainReportsFromTheSameStartTime) {
    StoreStartTime("UPPERCASE", 60);
    ASSERT_EQ(Run("TracingMain", "wait 0.5\ntap ToGame\nwait 1\ntap NavButton\nwait 1\ntap NavButton\nwait 1\n"), 0);
    EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"TracingMain", "Game", "TracingMain", "Categories"}));
    const auto reports = Trace("analytics");
    ASSERT_EQ(reports.size(), 2u);
    for (const auto& line : reports) {
        EXPECT_EQ(line["name"], "UPPERCASE");
        // The run's clock starts at the pinned time, so a report at trace time t must show 60 + t
        // seconds. The tolerance covers rounding to milliseconds.
        EXPECT_NEAR(Seconds(line), 60 + line["t"].get<double>(), 0.0015) << "from the one stored start";
    }
    // The taps are more than a second apart. Had the first report restarted the timing, the second
    // figure would be far smaller than the first.
    EXPECT_GT(Seconds(reports[1]), Seconds(reports[0]) + 1);
    EXPECT_GE(Clicks(), 2);
    EXPECT_TRUE(Stored("UPPERCASE")) << "kept for the next report";
}

TEST_F(TimeSpentScenarioTest, BackWithAnEmptyLastSceneGoesToTracingMainAndReportsTheMainActivity) {
    // UPPERCASE is the sub-category that the fixture selects, so this is the key under which the
    // way back from Game looks for its start time.
    StoreStartTime("UPPERCASE", 5);
    ASSERT_EQ(Run("Game", "wait 0.5\ntap NavButton\nwait 1\n"), 0);
    EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"Game", "TracingMain"}));
    const auto reports = Trace("analytics");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["name"], "main_activity_spent_time");
    EXPECT_NEAR(Seconds(reports[0]), 5 + reports[0]["t"].get<double>(), 0.0015);
}

TEST_F(TimeSpentScenarioTest, LeavingAWorksheetReportsOnceAndDeletesItsStartTime) {
    StoreStartTime("2", 90);
    // The runner works in this process, so the selection set here is what the scenes see, as if
    // the menu had made it.
    AppConstants::selectedWorkSheetType = 2;
    AppConstants::Panels = MenuStateTokens::CATEGORIES_NUMBER;
    ASSERT_EQ(Run("Worksheets", "wait 0.5\ntap NavButton\nwait 1\n"), 0);
    EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"Worksheets", "Categories"}));
    // Going back moves the token up one level, from the number worksheets to the number panel of
    // the menu.
    EXPECT_EQ(AppConstants::Panels, std::optional<std::string>(MenuStateTokens::MAIN_SCENE_NUMBER));
    auto reports = Trace("analytics");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["name"], "worksheet MainScene_Number type 2");
    EXPECT_NEAR(Seconds(reports[0]), 90 + reports[0]["t"].get<double>(), 0.0015);
    // Unlike the sub-category's start time, which stays for the next report, a worksheet's is
    // removed once it has been reported.
    EXPECT_FALSE(Stored("2"));

    // The same set again, without a new start time: the way back, and nothing to report.
    AppConstants::Panels = MenuStateTokens::CATEGORIES_NUMBER;
    // The data folder is kept between runs of one test, so the deletion still holds here. The
    // trace read afterwards is that of this second run.
    ASSERT_EQ(Run("Worksheets", "wait 0.5\ntap NavButton\nwait 1\n"), 0);
    EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"Worksheets", "Categories"}));
    EXPECT_TRUE(Trace("analytics").empty());
}

TEST_F(TimeSpentScenarioTest, HomeOnAFreshInstallSendsNothingAndStillReachesMainScene) {
    // Nothing was stored beforehand, so there is no start time to report. That must neither raise
    // an error nor hold up the scene change.
    ASSERT_EQ(Run("GameMemory", "wait 0.5\ntap NavButton\nwait 1\ndump " + File("main.json") + "\n"), 0);
    EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"GameMemory", "MainScene"}));
    EXPECT_TRUE(Trace("analytics").empty());
    EXPECT_TRUE(Trace("error").empty());
    EXPECT_FALSE(FindInDump(Dump("main.json")["objects"], "NavButton")["active"].get<bool>()) << "hidden on the menu";
}

TEST_F(TimeSpentScenarioTest, HomeReportsTheCategoryAsSubActivityTime) {
    StoreStartTime("NUMBERS", 30);
    // The category decides which start time is looked up, so it has to match the key stored above.
    AppConstants::selectedCategoryType = CategoryType::NUMBERS;
    ASSERT_EQ(Run("GameMemory", "wait 0.5\ntap NavButton\nwait 1\n"), 0);
    const auto reports = Trace("analytics");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["name"], "sub_activity_spent_time");
    EXPECT_NEAR(Seconds(reports[0]), 30 + reports[0]["t"].get<double>(), 0.0015);
}

TEST_F(TimeSpentScenarioTest, AStartTimeThatDoesNotParseSendsNothingAndTheChangeStillHappens) {
    // A day-first date with slashes, which the time parser does not accept. It must be treated
    // like a missing start time and not stop the way back.
    StoreText("UPPERCASE", "23/12/2026 14:05");
    ASSERT_EQ(Run("Game", "wait 0.5\ntap NavButton\nwait 1\n"), 0);
    EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"Game", "TracingMain"}));
    EXPECT_TRUE(Trace("analytics").empty());
}

TEST_F(TimeSpentScenarioTest, MainBackLoadsTheMenuAtOnceAndReportsTheCategory) {
    StoreStartTime("NUMBERS", 12);
    AppConstants::selectedCategoryType = CategoryType::NUMBERS;
    // The token says that the number panel is open, so the button must lead back to the menu from
    // there.
    AppConstants::Panels = MenuStateTokens::MAIN_SCENE_NUMBER;
    ASSERT_EQ(Run("Categories", "wait 0.5\ntap NavButton\nwait 1\n"), 0);
    const auto scenes = Trace("scene");
    ASSERT_EQ(ScenesLoaded(), (std::vector<std::string>{"Categories", "MainScene"}));
    const auto reports = Trace("analytics");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["name"], "NUMBERS");
    // The report goes out on the tap, and the scene follows within a frame or so. A fade would put
    // about 0.4 seconds between the two.
    EXPECT_NEAR(scenes[1]["t"].get<double>(), reports[0]["t"].get<double>(), 1.5 * FRAME) << "without the fade";
    EXPECT_GE(Clicks(), 2) << "the number panel's way back clicks, and so does the button";
}

}  // namespace
}  // namespace shelltest
