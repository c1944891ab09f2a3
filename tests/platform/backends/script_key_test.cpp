// The script's key command: `key NAME` a press and release in one frame, `key hold NAME` and `key release NAME`
// a frame each, as the app sees them; bad forms refused before anything runs, by line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_runner.h"
#include "platform/backends/script.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/trace.h"

using namespace backends;
namespace fs = std::filesystem;

namespace {

using Action = ScriptCommand::KeyAction;

TEST(ScriptKeyParse, EveryKeyFormIsReadWithItsKeyAndAction) {
    const struct {
        const char* line;
        const char* key;
        Action action;
    } cases[] = {
        {"key space", "space", Action::Press},     {"key up", "up", Action::Press},
        {"key down", "down", Action::Press},       {"key left", "left", Action::Press},
        {"key back", "back", Action::Press},       {"key enter", "enter", Action::Press},
        {"key hold space", "space", Action::Hold}, {"key release space", "space", Action::Release},
        {"key hold up", "up", Action::Hold},       {"key hold down", "down", Action::Hold},
        {"key hold left", "left", Action::Hold},   {"key release right", "right", Action::Release},
        {"  key   hold\tdown   # the switch", "down", Action::Hold},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ScriptCommand> cmds;
        std::string error;
        ASSERT_TRUE(ParseScript(std::string("wait 1\n") + c.line + "\n", cmds, error)) << error;
        // Asserted, not just expected, because the checks below read cmds[1].
        ASSERT_EQ(cmds.size(), 2u);
        EXPECT_EQ(cmds[1].kind, ScriptCommand::Kind::Key);
        EXPECT_EQ(cmds[1].text, c.key);
        EXPECT_EQ(cmds[1].keyAction, c.action);
        EXPECT_EQ(cmds[1].line, 2);
    }
}

TEST(ScriptKeyParse, BadKeyFormsAreRefusedWithTheirLine) {
    // The whole error is compared, so these texts must change together with the parser's messages.
    // Five keys can be held; back, enter, tab and backspace are valid only as a plain press, and
    // names are case-sensitive, so "Space" is refused.
    const std::string heldKeys = "one of \"left\", \"right\", \"up\", \"down\" or \"space\"";
    const std::string keyForms = "key takes \"back\", \"left\", \"right\", \"up\", \"down\", \"space\", \"backspace\", "
                                 "\"enter\", \"tab\" or \"shift-tab\", or \"hold\" or \"release\" and a key";
    const struct {
        const char* line;
        std::string reason;
    } cases[] = {
        {"key hold", "key hold takes " + heldKeys},
        {"key release", "key release takes " + heldKeys},
        {"key hold back", "key hold takes " + heldKeys},
        {"key release enter", "key release takes " + heldKeys},
        {"key hold backspace", "key hold takes " + heldKeys},
        {"key hold tab", "key hold takes " + heldKeys},
        {"key hold Space", "key hold takes " + heldKeys},
        {"key hold space down", "key hold takes " + heldKeys},
        {"key press space", keyForms},
        {"key space space", keyForms},
        {"key", keyForms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(ParseScript(std::string("# a comment\nwait 1\n") + c.line + "\nwait 1\n", cmds, error));
        EXPECT_EQ(error, "line 3: " + c.reason);
    }
}

// Writes every frame's view of Space and Up into the trace.
class KeyProbe : public engine::Component {
protected:
    void OnFrame(float) override {
        const engine::Input& in = engine::Engine::Current().input();
        for (auto [key, name] : {std::pair{engine::Key::Space, "space"}, std::pair{engine::Key::Up, "up"}}) {
            // Idle frames write nothing, so a frame absent from the trace means that down, up and
            // held were all false for that key.
            if (!in.GetKeyDown(key) && !in.GetKeyUp(key) && !in.GetKey(key)) continue;
            engine::Trace::Emit("keyprobe", {{"key", name},
                                             {"down", in.GetKeyDown(key)},
                                             {"up", in.GetKeyUp(key)},
                                             {"held", in.GetKey(key)}});
        }
    }
};

class ScriptKeyRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // files.
        dir = fs::temp_directory_path() / ("abc-script-key-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        hooks.registerScenes = [](engine::SceneManager& s) {
            s.RegisterScene("Keys", [] { engine::GameObject::Create("probe")->AddComponent<KeyProbe>(); });
            return std::string("Keys");
        };
        engine::Trace::SetQuiet(true);
    }
    void TearDown() override {
        engine::Trace::SetQuiet(false);
        fs::remove_all(dir);
    }

    int Run(const std::string& script) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before RunHeadless needs it.
        std::ofstream(dir / "s.txt") << script;
        LaunchOptions o;
        std::string error;
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and does not
        // compile in a function that returns int.
        EXPECT_TRUE(ParseCommandLine({"--headless", "--data-dir", (dir / "data").string(), "--script",
                                      (dir / "s.txt").string(), "--trace", (dir / "trace.jsonl").string()},
                                     o, error))
            << error;
        return RunHeadless(o, hooks);
    }
    // "space D-H @frame" lines: each probe line as KEY, D (down) / U (up) / H (held), and its frame number.
    std::vector<std::string> Seen() {
        std::vector<std::string> out;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            if (j["ev"] != "keyprobe") continue;
            // t is in seconds at 60 frames a second. Rounding keeps a time that falls just short
            // in its own frame: 0.0666 * 60 = 3.996 must give 4, where cutting would give 3.
            const long frame = std::lround(j["t"].get<double>() * 60);
            out.push_back(j["key"].get<std::string>() + " " + (j["down"].get<bool>() ? "D" : "-") +
                          (j["up"].get<bool>() ? "U" : "-") + (j["held"].get<bool>() ? "H" : "-") + " @" +
                          std::to_string(frame));
        }
        return out;
    }

    fs::path dir;
    RunnerHooks hooks;
};

TEST_F(ScriptKeyRun, HoldAndReleaseAreAFrameEachAndTheKeyStaysHeldBetween) {
    // A hold shows down and held in its own frame, a release shows up with held already false, and
    // a plain press shows both edges at once and is never held. Frames 9 to 11 are absent because
    // no key is active in them.
    ASSERT_EQ(Run("wait 0.05\nkey hold space\nwait 0.05\nkey release space\nwait 0.05\nkey up\n"), 0);
    // Frames by engine time, the first at 1/60 s: wait 0.05 is frames 1-3, the hold frame 4, the wait 5-7, the
    // release 8, the wait 9-11, the press-and-release 12.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"space D-H @4", "space --H @5", "space --H @6", "space --H @7",
                                                "space -U- @8", "up DU- @12"}));
}

TEST_F(ScriptKeyRun, AKeyHeldWhenTheAppLeavesEndsInTheFirstFrameBackAndItsLaterReleaseIsNothing) {
    ASSERT_EQ(Run("key hold up\npause\nwait 0.05\nresume\nwait 0.05\nkey release up\nwait 0.05\n"), 0);
    const std::vector<std::string> seen = Seen();
    // The two lines are the down edge of the hold and one up edge after the resume. A probe frame
    // with the key still held, during the pause or after it, would add a line, and so would an up
    // edge from the later release.
    ASSERT_EQ(seen.size(), 2u);
    // Six characters hold the key and its three flags; the frame number is left out of the
    // comparison.
    EXPECT_EQ(seen[0].substr(0, 6), "up D-H");
    EXPECT_EQ(seen[1].substr(0, 6), "up -U-");
}

// The real binary: a bad key form stops the run before it starts, naming the line.
TEST_F(ScriptKeyRun, TheAppRefusesABadKeyFormWithStatusTwoAndTheLine) {
    std::ofstream(dir / "bad.txt") << "wait 1\nkey hold space\nwait 1\nkey hold escape\nkey release space\n";
    // popen reads standard output only; 2>&1 sends the error output down the same pipe, so the
    // message is found on either stream.
    const std::string command = std::string(ABC_TRACING_BIN) + " --headless --data-dir '" + (dir / "data").string() +
                                "' --script '" + (dir / "bad.txt").string() + "' --trace '" +
                                (dir / "trace.jsonl").string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    // The output has been read to its end by now, so the child is not cut off while writing.
    // pclose waits for it and returns a wait status, which has to be unpacked before it is
    // compared.
    const int status = ::pclose(pipe);
    // A process ended by a signal has no exit status, so this must hold before WEXITSTATUS means
    // anything.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(output.find("line 4: key hold takes one of"), std::string::npos) << output;
    // Nothing ran: no scene was ever loaded.
    std::ifstream trace(dir / "trace.jsonl");
    // If no trace file was written the stream fails at once and the loop checks nothing, which
    // fits a run that never began.
    for (std::string line; std::getline(trace, line);) EXPECT_EQ(line.find("\"scene\""), std::string::npos) << line;
}

}  // namespace
