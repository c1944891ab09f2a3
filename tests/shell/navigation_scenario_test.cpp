// The scene changer's navigation edge cases, acted out on the headless runner and read back from its trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation_run.h"

namespace shelltest {
namespace {

constexpr double FRAME = 1.0 / 60.0;

using NavigationScenarioTest = NavigationRun;

TEST_F(NavigationScenarioTest, ABackPressDuringAFadeToBlackLoadsTracingMainAtOnceThenThePendingScene) {
    ASSERT_EQ(Run("Categories", "wait 0.5\ntap ToGame\nwait 0.15\nkey back\nwait 1\n"), 0);
    const auto scenes = Trace("scene");
    ASSERT_EQ(ScenesLoaded(), (std::vector<std::string>{"Categories", "TracingMain", "Game"}));
    const double tapped = scenes[0]["t"].get<double>() + 0.5;
    const double pressed = tapped + 2 * FRAME + 0.15;
    EXPECT_NEAR(scenes[1]["t"].get<double>(), pressed, 2 * FRAME) << "at once";
    EXPECT_NEAR(scenes[2]["t"].get<double>(), tapped + 0.4, 4 * FRAME) << "when the pending fade ends";
}

TEST_F(NavigationScenarioTest, WithOneLoadingPictureTheSameOneShowsEveryTime) {
    loadingPictures = {"pictures/loading/balloon"};
    std::string script;
    const char* route[] = {"ToCategories", "ToTracingMain", "ToGame"};
    for (int i = 0; i < 3; ++i)
        script += std::string("tap ") + route[i] + "\nwait 0.3\ndump " + File("fade" + std::to_string(i) + ".json") +
                  "\nwait 0.8\n";
    ASSERT_EQ(Run("MainScene", script, {"--seed", "12345"}), 0);
    ASSERT_EQ(ScenesLoaded(), (std::vector<std::string>{"MainScene", "Categories", "TracingMain", "Game"}));
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json tree = Dump("fade" + std::to_string(i) + ".json");
        const nlohmann::json picture = FindInDump(tree["objects"], "Loading balloon");
        ASSERT_FALSE(picture.is_null());
        EXPECT_TRUE(picture["activeInHierarchy"].get<bool>()) << "fade " << i;
    }
}

}  // namespace
}  // namespace shelltest
