// The back key on the trace, through the headless runner on stand-in scenes: on the main scene the quit gate
// (two presses quit; a cancelled gate leaves the next press quitting; a completed hold quits), the quit
// button as a back press, and in the child's scenes the gate's first step withdrawn before going back, so no
// grown-ups' gate stays up and no press quits the app.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "back_key_scenes.h"
#include "platform/backends/headless/headless_runner.h"
#include "platform/engine/trace.h"
#include "shell/app_constants.h"

namespace backkeytest {
namespace {

class BackKeyRun : public ::testing::Test {
protected:
    BackKeyRun() {
        dir = std::filesystem::temp_directory_path() /
              ("abc-backkey-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        AppConstants::selectedCategoryType = CategoryType::ALPHABET;
        AppConstants::selectedSubCategoryType = SubCategoryType::UPPERCASE;
        engine::Trace::SetQuiet(true);
    }
    ~BackKeyRun() override {
        engine::Trace::SetQuiet(false);
        std::filesystem::remove_all(dir);
    }

    int Run(const std::string& scene, const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--script",
                                         (dir / "script.txt").string(), "--trace", (dir / "trace.jsonl").string(),
                                         "--scene", scene, "--now", "2026-03-02T09:00:00"};
        backends::LaunchOptions options;
        std::string error;
        EXPECT_TRUE(backends::ParseCommandLine(args, options, error)) << error;
        backends::RunnerHooks hooks;
        hooks.registerScenes = [](engine::SceneManager& manager) {
            RegisterBackKeyScenes(manager);
            return std::string(SceneNames::MAIN_SCENE);
        };
        return backends::RunHeadless(options, hooks);
    }

    // The lines that tell the story: scenes, the gate's popup, the gate's answers, quit and background.
    std::vector<std::string> Story() const {
        std::vector<std::string> out;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json j = nlohmann::json::parse(line);
            const std::string ev = j["ev"];
            if (ev == "scene") out.push_back("scene " + j["name"].get<std::string>());
            if (ev == "popup" && j["name"] == "HoldGate") out.push_back("gate " + j["action"].get<std::string>());
            if (ev == "gate" && (j["action"] == "complete" || j["action"] == "close"))
                out.push_back("answer " + j["action"].get<std::string>());
            if (ev == "quit" || ev == "background") out.push_back(ev);
            if (ev == "error") out.push_back("error " + j["message"].get<std::string>());
        }
        return out;
    }

    std::filesystem::path dir;
};

using Lines = std::vector<std::string>;

TEST_F(BackKeyRun, TwoBackPressesOnTheMainSceneQuit) {
    EXPECT_EQ(Run("MainScene", "wait 0.5\nkey back\nwait 1\nkey back\nwait 1\n"), 0);
    EXPECT_EQ(Story(), (Lines{"scene MainScene", "gate open", "quit"}));
}

TEST_F(BackKeyRun, CancellingTheGateLeavesTheNextPressQuittingAtOnce) {
    EXPECT_EQ(Run("MainScene", "wait 0.5\nkey back\nwait 1\ntap CloseButton\nwait 1\nkey back\nwait 1\n"), 0);
    EXPECT_EQ(Story(), (Lines{"scene MainScene", "gate open", "answer close", "gate close", "quit"}));
}

TEST_F(BackKeyRun, ACompletedHoldQuitsAndALeftGateDoesNot) {
    // The hold button sits 70 reference pixels below the centre of the 1280x800 screen.
    EXPECT_EQ(Run("MainScene", "wait 0.5\nkey back\nwait 1\ndown 640 330\nwait 2.2\nup\nwait 1\n"), 0);
    EXPECT_EQ(Story(), (Lines{"scene MainScene", "gate open", "answer complete", "quit", "gate close"}));

    EXPECT_EQ(Run("MainScene", "wait 0.5\nkey back\nwait 1\ndown 640 330\nwait 1\nup\nwait 3\n"), 0);
    EXPECT_EQ(Story(), (Lines{"scene MainScene", "gate open"})) << "an early release answers nothing";
}

TEST_F(BackKeyRun, TheQuitButtonIsABackPressAndTheOpenGateKeepsItOutOfReach) {
    // The second tap lands on the gate's backdrop, not on the button under it.
    EXPECT_EQ(Run("MainScene", "wait 0.5\ntap BackButton\nwait 1\ndown 120 700\nup\nwait 0.5\n"
                               "tap CloseButton\nwait 1\ntap BackButton\nwait 1\n"),
              0);
    EXPECT_EQ(Story(), (Lines{"scene MainScene", "gate open", "answer close", "gate close", "quit"}));
}

TEST_F(BackKeyRun, BackInTheChildsScenesRunsTheGatesFirstStepThenGoesBackWithoutLeavingAGate) {
    struct Case {
        const char* scene;
        const char* reached;
    };
    for (const Case& c : {Case{"Game", "TracingMain"}, Case{"TracingMain", "MainScene"},
                          Case{"Categories", "TracingMain"}, Case{"GameMemory", "MainScene"}}) {
        SCOPED_TRACE(c.scene);
        // A second press during the fade must neither quit nor leave a gate up.
        EXPECT_EQ(Run(c.scene, "wait 0.5\nkey back\nwait 0.1\nkey back\nwait 2\n"), 0);
        const Lines story = Story();
        ASSERT_GE(story.size(), 4u);
        EXPECT_EQ(Lines(story.begin(), story.begin() + 4),
                  (Lines{std::string("scene ") + c.scene, "gate open", "answer close", "gate close"}));
        EXPECT_EQ(story.back(), std::string("scene ") + c.reached);
        for (const std::string& line : story) {
            EXPECT_NE(line, "quit");
            EXPECT_NE(line.rfind("error", 0), 0u) << line;
        }
    }
}

TEST_F(BackKeyRun, BackFromGameReturnsToWhereTheChildCameFrom) {
    EXPECT_EQ(Run("TracingMain", "wait 0.5\ntap ToGame\nwait 1.5\nkey back\nwait 2\n"), 0);
    EXPECT_EQ(Story(), (Lines{"scene TracingMain", "scene Game", "gate open", "answer close", "gate close",
                              "scene TracingMain"}));
}

TEST_F(BackKeyRun, AnEscapeListenerRunsTheNavigationButton) {
    EXPECT_EQ(Run("GameBlocks", "wait 0.5\nkey back\nwait 2\n"), 0);
    EXPECT_EQ(Story(), (Lines{"scene GameBlocks", "scene MainScene"}));
}

TEST_F(BackKeyRun, OnTheMainSceneAfterComingBackTheGateStartsAfresh) {
    EXPECT_EQ(Run("MainScene", "wait 0.5\nkey back\nwait 1\ntap CloseButton\nwait 1\ntap ToGameMemory\nwait 1.5\n"
                               "key back\nwait 2\nkey back\nwait 1\n"),
              0);
    EXPECT_EQ(Story(), (Lines{"scene MainScene", "gate open", "answer close", "gate close", "scene GameMemory",
                              "gate open", "answer close", "gate close", "scene MainScene", "gate open"}));
}

}  // namespace
}  // namespace backkeytest
