// The way to "Progress Report" in the real app from the main menu: only through the gear's hold gate and the
// settings popup's grown-up button; the back key leads home again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "progress/progress_report.h"
#include "progress/progress_store.h"
#include "scenes/menu_run.h"
#include "support/app_run.h"

namespace {

// The hold button sits 70 reference pixels below the screen's centre.
constexpr const char* HOLD = "down 640 330\nwait 2.3\nup\nwait 0.8\n";
// Taps where the tray's settings button and then the report button stand once they are open (the grown-up's
// run below shows they are there).
constexpr const char* TAPS_THERE = "down 1180 280\nup\nwait 1.2\ndown 910 118\nup\nwait 2\n";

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

TEST_F(ReportSceneRun, WhatTheChildTracesInTheGameIsWhatTheReportSays) {
    // The real binary: its runner traces as a child would. A with its first line begun at its foot and a try let
    // go halfway, then B and C traced cleanly.
    std::ofstream(File("game.txt")) << "wait 1\ntap TutorialCloseButton\nwait 1\ntap ALPHABET\nwait 1.5\n"
                                       "tap UPPERCASE\nwait 1.5\ntap U-1\nwait 2\n"
                                       "drag 510 586 640 215 0.8\nup\nwait 0.5\ndrag 640 215 575 400 0.5\nup\n"
                                       "wait 0.5\ntrace 0.9\nwait 9\ntrace 0.6\nwait 9\ntrace 0.7\nwait 3\n";
    ASSERT_EQ(apprun::RunApp({ABC_TRACING_BIN, "--headless", "--scene", "MainScene", "--script", File("game.txt"),
                              "--data-dir", File("data"), "--now", "2026-03-02T09:00:00", "--seed", "1"},
                             true),
              0);
    progress::ProgressStore store(File("data/progress.sqlite"));
    const progress::ProgressReport report = progress::ProgressReport::Build(store.ReadAttempts());
    ASSERT_EQ(report.shapes.size(), 3u);
    EXPECT_EQ(report.shapes[0].shape, "C");
    EXPECT_EQ(report.shapes[2].shape, "A");
    struct Expect {
        const char* shape;
        int attempts, stars;
    };
    for (const Expect& e : {Expect{"A", 5, 2}, Expect{"B", 7, 3}, Expect{"C", 1, 3}}) {
        const progress::ShapeProgress* row = report.Find("UShapesManager", e.shape);
        ASSERT_NE(row, nullptr) << e.shape;
        EXPECT_EQ(row->timesTraced, 1) << e.shape;
        EXPECT_EQ(row->attempts, e.attempts) << e.shape;
        EXPECT_EQ(row->stars, e.stars) << e.shape;
        EXPECT_EQ(row->lastTraced.substr(0, 11), "2026-03-02T") << e.shape;
    }
    const std::vector<std::string> trouble = {"starts the A at the bottom", "lets go before the end of the A"};
    EXPECT_EQ(report.Find("UShapesManager", "A")->trouble, trouble);
    EXPECT_TRUE(report.Find("UShapesManager", "B")->trouble.empty());
}

}  // namespace
