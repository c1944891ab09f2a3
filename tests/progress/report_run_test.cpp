// The way to "Progress Report" in the real app from the main menu: only through the gear's hold gate and the
// settings popup's grown-up button; the back key leads home again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/menu_run.h"

namespace {

// The hold button sits 70 reference pixels below the screen's centre.
constexpr const char* HOLD = "down 640 330\nwait 2.3\nup\nwait 0.8\n";
// Taps where the tray's settings button and then the report button stand once they are open (the grown-up's
// run below shows they are there).
constexpr const char* TAPS_THERE = "down 1180 280\nup\nwait 1.2\ndown 315 132\nup\nwait 2\n";

class ReportSceneRun : public menutest::MenuRun {
protected:
    bool Reached() const {
        for (const std::string& name : ScenesLoaded())
            if (name == "Progress Report") return true;
        return false;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : Trace("error")) out.push_back(line.dump());
        return out;
    }
};

TEST_F(ReportSceneRun, AChildCannotGetThereWithoutHoldingTheGate) {
    SeenBefore();
    struct Case {
        const char* name;
        std::string script;
    };
    const std::vector<Case> cases = {
        {"the tray's buttons untouched by the gear", std::string("wait 0.8\n") + TAPS_THERE},
        {"the gate opened and not held", std::string("wait 0.8\ntap OptionsButton\nwait 0.8\n") + TAPS_THERE},
        {"the gate let go too soon",
         std::string("wait 0.8\ntap OptionsButton\nwait 0.8\ndown 640 330\nwait 1.2\nup\nwait 0.8\n") + TAPS_THERE},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Run("MainScene", c.script), 0) << c.name;
        EXPECT_FALSE(Reached()) << c.name;
    }
}

TEST_F(ReportSceneRun, AGrownUpHoldsTheGateOpensSettingsAndTheBackKeyLeadsHome) {
    SeenBefore();
    ASSERT_EQ(Run("MainScene", std::string("wait 0.8\ntap OptionsButton\nwait 0.8\n") + HOLD + TAPS_THERE +
                                   "key back\nwait 2\n"),
              0);
    const std::vector<std::string> scenes = ScenesLoaded();
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes[scenes.size() - 2], "Progress Report");
    EXPECT_EQ(scenes.back(), "MainScene");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
