#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_runner.h"
#include "platform/backends/headless/script.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/trace.h"

using namespace backends;
namespace fs = std::filesystem;

namespace {

// Writes what the app sees of input and app state into the trace.
class Probe : public engine::Component {
protected:
    void OnFrame(float) override {
        auto& in = engine::Engine::Current().input();
        if (in.GetPointerDown()) Emit("down");
        if (in.GetPointerUp()) Emit("up");
        if (in.GetBackKeyDown()) engine::Trace::Emit("probe", {{"what", "back"}});
    }
    void OnPause(bool paused) override { engine::Trace::Emit("probe", {{"what", paused ? "paused" : "resumed"}}); }
    void OnQuit() override { engine::Trace::Emit("probe", {{"what", "quit"}}); }

private:
    void Emit(const char* what) {
        auto p = engine::Engine::Current().input().PointerPosition();
        engine::Trace::Emit("probe", {{"what", what}, {"x", p.x}, {"y", p.y}});
    }
};

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("abc-runner-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        hooks.registerScenes = [](engine::SceneManager& s) {
            s.RegisterScene("Probe", [] { engine::GameObject::Create("probe")->AddComponent<Probe>(); });
            s.RegisterScene("Other", [] { engine::GameObject::Create("other"); });
            return std::string("Probe");
        };
        engine::Trace::SetQuiet(true);
    }
    void TearDown() override {
        engine::Trace::SetQuiet(false);
        fs::remove_all(dir);
    }

    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        std::ofstream(dir / "s.txt") << script;
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--script",
                                         (dir / "s.txt").string(), "--trace", (dir / "trace.jsonl").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        LaunchOptions o;
        std::string error;
        EXPECT_TRUE(ParseCommandLine(args, o, error)) << error;
        return RunHeadless(o, hooks);
    }
    std::vector<nlohmann::json> TraceLines(const std::string& kind = "") {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (kind.empty() || j["ev"] == kind) out.push_back(j);
        }
        return out;
    }

    fs::path dir;
    RunnerHooks hooks;
};
}  // namespace

TEST_F(HeadlessRunnerTest, PointerCommandsArriveOneFrameEachInEngineCoordinates) {
    ASSERT_EQ(Run("down 100 50\nmove 120 60\nup\nwait 0.5\nkey back\n", {"--size", "800x600"}), 0);
    auto scene = TraceLines("scene");
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene[0]["name"], "Probe");
    auto probe = TraceLines("probe");
    ASSERT_EQ(probe.size(), 3u);
    EXPECT_EQ(probe[0]["what"], "down");
    EXPECT_DOUBLE_EQ(probe[0]["y"].get<double>(), 550.0);  // top-left script pixels, bottom-left engine pixels
    EXPECT_NEAR(probe[0]["t"].get<double>(), 1.0 / 60, 1e-3);
    EXPECT_EQ(probe[1]["what"], "up");
    EXPECT_DOUBLE_EQ(probe[1]["x"].get<double>(), 120.0);
    EXPECT_NEAR(probe[1]["t"].get<double>(), 3.0 / 60, 1e-3);
    EXPECT_EQ(probe[2]["what"], "back");
    EXPECT_NEAR(probe[2]["t"].get<double>(), 34.0 / 60, 1e-3);
}

TEST_F(HeadlessRunnerTest, QuitEndsTheRunAndPauseReachesComponents) {
    ASSERT_EQ(Run("pause\nwait 1\nresume\nquit\nwait 10\n"), 0);
    std::vector<std::string> seen;
    for (auto& j : TraceLines()) {
        if (j["ev"] == "probe") seen.push_back(j["what"]);
        if (j["ev"] == "quit") seen.push_back("quit-line");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"paused", "resumed", "quit-line", "quit"}));
    auto all = TraceLines();
    EXPECT_LT(all.back()["t"].get<double>(), 1.0);  // paused time does not run; wait 10 never ran
}

TEST_F(HeadlessRunnerTest, SecondsCapsTheRunAndSceneOptionPicksTheScene) {
    ASSERT_EQ(Run("wait 100\n", {"--seconds", "0.5", "--scene", "Other"}), 0);
    EXPECT_EQ(TraceLines("scene")[0]["name"], "Other");
    ASSERT_EQ(Run("", {"--scene", "Nowhere"}), 2);
}

TEST_F(HeadlessRunnerTest, CommandThatCannotBeDoneIsReportedAndTheRestRuns) {
    ASSERT_EQ(Run("tap NoSuchButton\nkey back\ndump " + (dir / "tree.json").string() + "\n"), 1);
    auto errors = TraceLines("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["message"].get<std::string>().find("NoSuchButton"), std::string::npos);
    EXPECT_EQ(TraceLines("probe").size(), 1u);  // the back key still arrived
    std::ifstream tree(dir / "tree.json");
    auto dump = nlohmann::json::parse(tree);
    EXPECT_EQ(dump["scene"], "Probe");
    EXPECT_EQ(dump["objects"][0]["name"], "probe");
    EXPECT_NE(dump["objects"][0]["components"][0]["type"].get<std::string>().find("Probe"), std::string::npos);
}

TEST_F(HeadlessRunnerTest, BrokenPreferenceStoreIsMovedAsideAndTheAppStartsWithDefaults) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.db") << "this is not a database, just a child's drawing";
    ASSERT_EQ(Run("wait 0.1\n"), 0);
    auto errors = TraceLines("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["message"].get<std::string>().find("prefs.db"), std::string::npos);
    bool keptAside = false;
    for (auto& entry : fs::directory_iterator(dir / "data"))
        if (entry.path().filename().string().rfind("prefs.db.broken", 0) == 0) {
            std::ifstream in(entry.path());
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            keptAside = text.find("child's drawing") != std::string::npos;
        }
    EXPECT_TRUE(keptAside);
    EXPECT_EQ(TraceLines("scene").size(), 1u);  // and the app ran
}

TEST(ScriptParseTest, RejectsBadLinesWithTheirNumber) {
    struct Case {
        const char* script;
        const char* expected;
    } cases[] = {
        {"wait", "line 1: wait takes 1 number"},
        {"wait x", "line 1: wait: \"x\" is not a number"},
        {"# ok\nwait -1", "line 2: wait: a time cannot be negative"},
        {"jump 1", "line 1: unknown command \"jump\""},
        {"key home", "line 1: key takes \"back\", \"left\" or \"right\""},
        {"net maybe", "line 1: net takes \"on\" or \"off\""},
        {"drag 1 2 3 4", "line 1: drag takes 5 numbers"},
        {"up 3", "line 1: up takes no arguments"},
        {"trace 0", "line 1: trace: seconds per stroke must be above 0"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(ParseScript(c.script, cmds, error)) << c.script;
        EXPECT_EQ(error, c.expected);
    }
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(ParseScript("tap one shot audio  # comment\ntrace\ndrag 1 2 3 4 0.5\n", cmds, error)) << error;
    EXPECT_EQ(cmds[0].text, "one shot audio");
    EXPECT_EQ(cmds[1].numbers, (std::vector<double>{1.0}));
    EXPECT_EQ(cmds[2].line, 3);
}

TEST(CommandLineTest, BadValuesAreRefused) {
    const char* bad[][2] = {{"--fps", "0"}, {"--size", "12"}, {"--seconds", "-1"}, {"--seed", "abc"},
                            {"--shape", "UShapesManager"}, {"--shape", "UShapesManager:0"}, {"--bogus", ""}};
    for (auto& b : bad) {
        LaunchOptions o;
        std::string error;
        std::vector<std::string> args = {b[0]};
        if (*b[1]) args.push_back(b[1]);
        EXPECT_FALSE(ParseCommandLine(args, o, error)) << b[0];
        EXPECT_FALSE(error.empty());
    }
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--size", "1920x1080", "--shape", "LShapesManager:7", "--seed", "42"}, o, error));
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.shape, "LShapesManager:7");
    EXPECT_EQ(*o.seed, 42u);
}

TEST(AppBinaryTest, StartErrorsExitWithStatusTwo) {
    std::string bin = ABC_TRACING_BIN;
    auto status = [&](const std::string& args) {
        int rc = std::system((bin + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    };
    EXPECT_EQ(status("--headless --script /nonexistent/script.txt"), 2);
    EXPECT_EQ(status("--headless --fps many"), 2);
    EXPECT_EQ(status("--help"), 0);
    fs::path bad = fs::temp_directory_path() / ("abc-bad-script-" + std::to_string(::getpid()));
    std::ofstream(bad) << "wait 1\nfly away\n";
    EXPECT_EQ(status("--headless --script " + bad.string()), 2);
    fs::remove(bad);
}
