#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_runner.h"
#include "platform/backends/script.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/trace.h"

using namespace backends;
namespace fs = std::filesystem;

namespace {

// Writes what the app sees of input and app state into the trace.
class Probe : public engine::Component {
protected:
    // Each check stands alone, so a frame with two events gives two lines. Plain movement gives
    // none; a moved pointer shows only in the position of the next down or up.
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

// An empty folder named after the running test.
fs::path FreshTestFolder(const std::string& prefix) {
    // The process id keeps test processes running at the same time apart, and the test name keeps
    // tests within one process apart. The name holds no suite, so fixtures must differ in prefix.
    // current_test_info() is null outside a running test, so call this from SetUp or later.
    const fs::path dir = fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same id may have died before its TearDown, so leftovers go
    // first; an old preference store or trace would otherwise leak into this test.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs the engine in the test's own process, which lets the hooks plant a Probe that a child
// process could not be given. The tests judge a run by its return value and by the trace file.
class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestFolder("abc-runner-");
        // The returned name is the scene a run starts in unless --scene names another. "Other"
        // holds no Probe, so a run there writes no probe lines.
        hooks.registerScenes = [](engine::SceneManager& s) {
            s.RegisterScene("Probe", [] { engine::GameObject::Create("probe")->AddComponent<Probe>(); });
            s.RegisterScene("Other", [] { engine::GameObject::Create("other"); });
            return std::string("Probe");
        };
        // The flag belongs to Trace as a whole and not to this fixture, so TearDown has to clear
        // it for the tests that follow.
        engine::Trace::SetQuiet(true);
    }
    void TearDown() override {
        engine::Trace::SetQuiet(false);
        fs::remove_all(dir);
    }

    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        // The unnamed stream is closed at the end of this statement, so the script is complete on
        // disk before RunHeadless opens it. A second Run in one test overwrites the script and
        // goes to the same trace path, so read the first trace before running again.
        std::ofstream(dir / "s.txt") << script;
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--script",
                                         (dir / "s.txt").string(), "--trace", (dir / "trace.jsonl").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        LaunchOptions o;
        std::string error;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
        // After a parse failure the run still goes ahead with whatever the options hold.
        EXPECT_TRUE(ParseCommandLine(args, o, error)) << error;
        return RunHeadless(o, hooks);
    }
    // Gives the lines whose "ev" is `kind`, in file order, or every line when `kind` is empty. A
    // line that is not valid JSON throws, which fails the calling test.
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
    // Each pointer or key command takes one frame at 60 per second: down is frame 1, move 2, up 3.
    // The wait takes 0.5 * 60 = 30 frames, up to 33, so the back key lands on frame 34. The y axis
    // is flipped by the screen height: 600 - 50 = 550.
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
    // The order matters: the trace's own quit line is written before components get OnQuit, so
    // anything they emit while quitting comes after it.
    EXPECT_EQ(seen, (std::vector<std::string>{"paused", "resumed", "quit-line", "quit"}));
    auto all = TraceLines();
    EXPECT_LT(all.back()["t"].get<double>(), 1.0);  // paused time does not run; wait 10 never ran
}

TEST_F(HeadlessRunnerTest, SecondsCapsTheRunAndSceneOptionPicksTheScene) {
    ASSERT_EQ(Run("wait 100\n", {"--seconds", "0.5", "--scene", "Other"}), 0);
    // Checked before the second run, which uses the same trace path. An unknown scene name is a
    // refused start, hence 2 below and not 1.
    EXPECT_EQ(TraceLines("scene")[0]["name"], "Other");
    ASSERT_EQ(Run("", {"--scene", "Nowhere"}), 2);
}

// After a run the calendar stands where the run left it: pinned at 09:00:00, 2 s of engine time later it reads
// 09:00:02, and asking it (or pinning again) touches nothing of the engine that is gone.
TEST_F(HeadlessRunnerTest, AfterARunTheCalendarStandsWhereTheRunLeftIt) {
    ASSERT_EQ(Run("wait 2\n", {"--now", "2026-03-02T09:00:00"}), 0);
    ASSERT_TRUE(engine::Device::IsNowPinned());
    const auto seconds = [] {
        return std::chrono::duration<double>(engine::Device::Now().time_since_epoch()).count();
    };
    // Must be read before PinNow below, which sets the calendar back to 09:00:00. The second
    // reading is then the base, and the difference is the 2 s the run added; the 0.05 s of
    // tolerance is three frames of 1/60 s.
    const double after = seconds();
    ASSERT_TRUE(engine::Device::PinNow("2026-03-02T09:00:00"));
    EXPECT_NEAR(after - seconds(), 2.0, 0.05);
    EXPECT_EQ(seconds(), seconds()) << "no engine moves it any more";
    // The pin is static state of Device, so later tests in this process would otherwise still see
    // the pinned date.
    engine::Device::UnpinNow();
}

TEST_F(HeadlessRunnerTest, CommandThatCannotBeDoneIsReportedAndTheRestRuns) {
    // A failed command makes the final status 1 but does not stop the script, so the key and the
    // dump after it must still take effect.
    ASSERT_EQ(Run("tap NoSuchButton\nkey back\ndump " + (dir / "tree.json").string() + "\n"), 1);
    auto errors = TraceLines("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["message"].get<std::string>().find("NoSuchButton"), std::string::npos);
    EXPECT_EQ(TraceLines("probe").size(), 1u);  // the back key still arrived
    std::ifstream tree(dir / "tree.json");
    auto dump = nlohmann::json::parse(tree);
    EXPECT_EQ(dump["scene"], "Probe");
    EXPECT_EQ(dump["objects"][0]["name"], "probe");
    // Searches for the name inside the type string, so a namespace or other decoration around
    // "Probe" does not matter.
    EXPECT_NE(dump["objects"][0]["components"][0]["type"].get<std::string>().find("Probe"), std::string::npos);
}

TEST_F(HeadlessRunnerTest, BrokenPreferenceStoreIsMovedAsideAndTheAppStartsWithDefaults) {
    fs::create_directories(dir / "data");
    // Planted before the run, so the runner finds a file at the store's path that it cannot open
    // as a database.
    std::ofstream(dir / "data" / "prefs.db") << "this is not a database, just a child's drawing";
    // The status stays 0 although an error line is written: replacing a broken store is reported
    // but, unlike a failed script command, does not count as a failed run.
    ASSERT_EQ(Run("wait 0.1\n"), 0);
    auto errors = TraceLines("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["message"].get<std::string>().find("prefs.db"), std::string::npos);
    bool keptAside = false;
    for (auto& entry : fs::directory_iterator(dir / "data"))
        if (entry.path().filename().string().rfind("prefs.db.broken", 0) == 0) {
            // The rfind with position 0 above is a starts-with test, so whatever suffix follows
            // "broken" is accepted. The content is compared too, since an empty file under the
            // right name would mean the user's data was lost.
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
        {"key home", "line 1: key takes \"back\", \"left\", \"right\", \"up\", \"down\", \"space\", \"backspace\", "
                     "\"enter\", \"tab\" or \"shift-tab\", or \"hold\" or \"release\" and a key"},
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
    // An argument of tap keeps its inner spaces but loses the trailing comment and the blanks
    // before it. A bare trace gets the default of 1 second per stroke, while "trace 0" in the
    // table above is an error.
    ASSERT_TRUE(ParseScript("tap one shot audio  # comment\ntrace\ndrag 1 2 3 4 0.5\n", cmds, error)) << error;
    EXPECT_EQ(cmds[0].text, "one shot audio");
    EXPECT_EQ(cmds[1].numbers, (std::vector<double>{1.0}));
    EXPECT_EQ(cmds[2].line, 3);
}

TEST(ScriptParseTest, NumbersArePlainDecimals) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    // Includes the limits themselves, which are allowed: 3600 s for a time and 100000 pixels
    // either way for a coordinate. A drag may also take 0 s, though a trace stroke may not.
    ASSERT_TRUE(ParseScript("wait .5\nwait 2.\nwait 3600\ndown -5 7.25\ndrag -100000 0 100000 0 0\ntrace 0.01\n", cmds,
                            error))
        << error;
    EXPECT_EQ(cmds[0].numbers, (std::vector<double>{0.5}));
    EXPECT_EQ(cmds[1].numbers, (std::vector<double>{2}));
    EXPECT_EQ(cmds[3].numbers, (std::vector<double>{-5, 7.25}));
    EXPECT_EQ(cmds[4].numbers, (std::vector<double>{-100000, 0, 100000, 0, 0}));
}

TEST(CommandLineTest, BadValuesAreRefused) {
    // An empty second entry means the option is passed alone. Cell numbers start above 0, so
    // "UShapesManager:0" is refused just like a shape with no cell.
    const char* bad[][2] = {{"--fps", "0"}, {"--size", "12"}, {"--seconds", "-1"}, {"--seed", "abc"},
                            {"--shape", "UShapesManager"}, {"--shape", "UShapesManager:0"}, {"--bogus", ""}};
    for (auto& b : bad) {
        // Fresh options and a fresh error for every case, so neither a half-parsed value nor an
        // old message can carry over into the next check.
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
    // The command goes through a shell, so -1 means that the shell itself did not exit normally.
    // Both output streams are discarded; only the status is judged here.
    auto status = [&](const std::string& args) {
        int rc = std::system((bin + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    };
    EXPECT_EQ(status("--headless --script /nonexistent/script.txt"), 2);
    EXPECT_EQ(status("--headless --fps many"), 2);
    EXPECT_EQ(status("--help"), 0);
    fs::path bad = fs::temp_directory_path() / ("abc-bad-script-" + std::to_string(::getpid()));
    // The first line is valid, so a status of 2 shows that the whole script is parsed before any
    // of it runs; a failure met while running would give 1.
    std::ofstream(bad) << "wait 1\nfly away\n";
    EXPECT_EQ(status("--headless --script " + bad.string()), 2);
    fs::remove(bad);
}

namespace {

// status also stays -1 when the fork or the wait fails. 127 means the child could not open its
// output files or could not start the binary.
struct Outcome {
    int status = -1;  // exit status, -1 when killed
    std::string err;  // standard error
};

// Reads in binary mode, so the length equals the size on disk, which the trace test at the end
// relies on. A file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the app binary with `args`; standard output goes to `out` and standard error is captured. With
// `fileSizeLimit` every file it writes is capped at that many bytes (a disk that fills up part way); past the
// cap writes fail with EFBIG instead of killing the process.
Outcome RunBinary(const std::vector<std::string>& args, const fs::path& dir, const std::string& out = "/dev/null",
                  rlim_t fileSizeLimit = RLIM_INFINITY) {
    // `all` owns the text and argv only points into it, so `all` must not change once argv is
    // filled. Both, and the stderr path, are built before the fork because allocating memory in
    // the child is not async-signal-safe.
    std::vector<std::string> all = {ABC_TRACING_BIN};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string errFile = (dir / "stderr.txt").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o < 0 || e < 0) ::_exit(127);
        ::dup2(o, 1);
        ::dup2(e, 2);
        if (fileSizeLimit != RLIM_INFINITY) {
            // Resource limits and ignored signals both survive exec, so setting them here in the
            // child binds the app and leaves the test process alone. The cap covers the captured
            // stderr as well.
            const struct rlimit cap = {fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &cap);
            ::signal(SIGXFSZ, SIG_IGN);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Outcome result;
    int status = 0;
    // Waits for the child to end before its stderr is read, so the text is complete.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.err = ReadText(errFile);
    return result;
}

// Runs the real binary in its own process, so that full disks, size caps and exit statuses can be
// tested without touching the test process.
class AppBinaryFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestFolder("abc-binary-");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The headless runner on `script` with the data folder in the test's folder, then `extra`.
    std::vector<std::string> Headless(const std::string& script, std::vector<std::string> extra = {}) {
        // Binary mode puts the script on disk byte for byte.
        std::ofstream(dir / "s.txt", std::ios::binary) << script;
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--script",
                                         (dir / "s.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // Gives the messages of the error lines in file order. A line cut short would make parse
    // throw, so use it on traces that were written to their end.
    std::vector<std::string> ErrorLines(const fs::path& trace) {
        std::vector<std::string> out;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            if (auto j = nlohmann::json::parse(line); j["ev"] == "error") out.push_back(j["message"]);
        return out;
    }

    fs::path dir;
};

}  // namespace

TEST_F(AppBinaryFaultTest, NumbersTheRunnerCannotHonourAreRefusedAtStartWithTheirLine) {
    struct Case {
        std::string script;               // run as --script, unless empty
        std::vector<std::string> option;  // else these options
        std::string said;                 // on stderr
    };
    // Form is checked before range: "1e17" and "0x10" are not numbers at all, while 3600.5 is a
    // number that is too long. In the NUL case the explicit length of 22 keeps the bytes after the
    // NUL: 9 for the first line, 8 for "wait 0.1", 1 for the NUL and 4 for "junk", leaving the
    // last line without a newline. The seed 18446744073709551616 is 2^64, one more than 64
    // unsigned bits can hold.
    const Case cases[] = {
        {"wait 0x10\n", {}, "line 1: wait: \"0x10\" is not a number"},
        {std::string("wait 0.5\nwait 0.1\0junk\n", 22), {}, "line 2: wait: \"0.1\\x00junk\" is not a number"},
        {"wait 1e308\n", {}, "line 1: wait: \"1e308\" is not a number"},
        {"# long\n\nwait 1e17\n", {}, "line 3: wait: \"1e17\" is not a number"},
        {"wait 3600.5\n", {}, "line 1: wait: 3600.5 s is longer than 3600 s"},
        {"wait " + std::string(400, '9') + "\n", {}, "line 1: wait: \"999"},
        {"wait inf\n", {}, "line 1: wait: \"inf\" is not a number"},
        {"wait nan\n", {}, "line 1: wait: \"nan\" is not a number"},
        {"wait +1\n", {}, "line 1: wait: \"+1\" is not a number"},
        {"down 1 2\ndrag 0 0 10 10 1e12\n", {}, "line 2: drag: \"1e12\" is not a number"},
        {"drag 0 0 10 10 4000\n", {}, "line 1: drag: 4000 s is longer than 3600 s"},
        {"move 100001 0\n", {}, "line 1: move: 100001 is beyond 100000 pixels either way"},
        {"down 0 -100000.5\n", {}, "line 1: down: -100000.5 is beyond 100000 pixels either way"},
        {"trace 1e9\n", {}, "line 1: trace: \"1e9\" is not a number"},
        {"trace 3601\n", {}, "line 1: trace: 3601 s is longer than 3600 s"},
        {"", {"--seconds", "inf"}, "--seconds wants a number of seconds from 0 to 86400"},
        {"", {"--seconds", "1e300"}, "--seconds wants"},
        {"", {"--seconds", "86400.5"}, "--seconds wants"},
        {"", {"--fps", "1001"}, "--fps wants a whole number from 1 to 1000"},
        {"", {"--fps", "60.0"}, "--fps wants"},
        {"", {"--size", "1e3x600"}, "--size wants"},
        {"", {"--seed", "18446744073709551616"}, "--seed wants"},
        {"", {"--now", "9999-01-01T00:00:00"},
         "--now wants a UTC time like 2026-01-01T09:00:00 in the years 1970 to 2200"},
        {"", {"--now", "1677-09-21T00:12:43"}, "--now wants"},
        {"", {"--now", "2201-01-01T00:00:00"}, "--now wants"},
        {"", {"--shape", "UShapesManager:0x1"}, "--shape wants"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.empty() ? c.option[0] + " " + c.option[1] : c.script);
        // Built by hand and not with Headless, because the option cases must run without any
        // --script.
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string()};
        if (!c.script.empty()) {
            std::ofstream(dir / "s.txt", std::ios::binary) << c.script;
            args.insert(args.end(), {"--script", (dir / "s.txt").string()});
        }
        args.insert(args.end(), c.option.begin(), c.option.end());
        const Outcome run = RunBinary(args, dir);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}

TEST_F(AppBinaryFaultTest, OutputsThatCannotBeWrittenAreFailuresNotSuccess) {
    fs::create_directories(dir / "folder");
    const std::string trace = (dir / "trace.jsonl").string();
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> options;
        std::string out;  // standard output
        int status;
        std::string said;  // on stderr (for a runtime failure, also in the trace's one error line)
    };
    // Writes to /dev/full fail with "No space left on device". Without --trace the trace goes to
    // standard output, which the second case sends there. A trace that cannot be written from the
    // outset, an unreadable script or an unknown shape gives 2; a screenshot or dump that fails
    // gives 1, even for --screenshot, which is an option and not a script command.
    const Case cases[] = {
        {"trace file on a full disk", "wait 0.1\n", {"--trace", "/dev/full"}, "/dev/null", 2,
         "cannot write the trace to \"/dev/full\": No space left on device"},
        {"trace on standard output to a full disk", "wait 0.1\n", {}, "/dev/full", 2,
         "cannot write the trace to standard output: No space left on device"},
        {"screenshot on a full disk", "wait 0.1\nscreenshot /dev/full\n", {"--trace", trace}, "/dev/null", 1,
         "script line 2: screenshot /dev/full: cannot write \"/dev/full\": No space left on device"},
        {"dump on a full disk", "dump /dev/full\nwait 0.1\n", {"--trace", trace}, "/dev/null", 1,
         "script line 1: dump: cannot write \"/dev/full\": No space left on device"},
        {"dump into a folder", "dump " + (dir / "folder").string() + "\n", {"--trace", trace}, "/dev/null", 1,
         "Is a directory"},
        {"--screenshot on a full disk", "wait 0.1\n", {"--trace", trace, "--screenshot", "/dev/full"}, "/dev/null", 1,
         "screenshot /dev/full: cannot write"},
        {"--script naming a folder", "", {"--script", (dir / "folder").string()}, "/dev/null", 2, "Is a directory"},
        {"--shape naming a cell the catalogue lacks", "wait 0.1\n", {"--shape", "UShapesManager:99"}, "/dev/null", 2,
         "--shape UShapesManager:99: UShapesManager has no cell 99 (it has 26)"},
        {"--shape naming a catalogue there is not", "wait 0.1\n", {"--shape", "NoManager:1"}, "/dev/null", 2,
         "--shape NoManager:1: there is no catalogue \"NoManager\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A trace left by the previous case could otherwise satisfy the error check below when
        // this run wrote none.
        fs::remove(trace);
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // An empty script means the case brings its own --script, so Headless, which always adds
        // one, is bypassed.
        const Outcome run = RunBinary(c.script.empty() ? args : Headless(c.script, c.options), dir, c.out);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        if (c.status == 1) {
            const std::vector<std::string> errors = ErrorLines(trace);
            // ASSERT, since the next line indexes the first entry and would read past the end of
            // an empty list.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.said), std::string::npos) << errors[0];
        }
    }
}

TEST_F(AppBinaryFaultTest, AScreenshotOnADiskThatFillsUpLeavesTheOldFileWhole) {
    const fs::path shot = dir / "shot.png";
    std::ofstream(shot) << "the screenshot from yesterday";
    const std::string trace = (dir / "trace.jsonl").string();
    // A full-size PNG of the Playground is some 80 kB; the preference store's files stay below the cap.
    const Outcome run = RunBinary(Headless("wait 0.1\nscreenshot " + shot.string() + "\n", {"--trace", trace}), dir,
                                  "/dev/null", 48 * 1024);
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string expected =
        "script line 2: screenshot " + shot.string() + ": cannot write \"" + shot.string() + "\": File too large";
    // Compares the full list, so a second error line would fail as well. The trace is under the
    // same 48 kB cap but stays far smaller, so the message still reaches it.
    EXPECT_EQ(ErrorLines(trace), std::vector<std::string>{expected});
    // The failed write must not have touched the target. The loop below looks for "shot.png." with
    // a final dot, which matches a temporary file beside the target but not shot.png itself.
    EXPECT_EQ(ReadText(shot), "the screenshot from yesterday");
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("shot.png."), std::string::npos)
            << "left behind: " << entry.path();
}

TEST_F(AppBinaryFaultTest, ATraceThatFillsTheDiskPartWayEndsTheRunWithOneAndSaysWhy) {
    std::string script;
    for (int i = 0; i < 400; ++i) script += "key right\n";  // each shape change writes trace lines
    const Outcome run = RunBinary(
        Headless(script, {"--scene", "Playground", "--trace", (dir / "trace.jsonl").string()}), dir, "/dev/null",
        16 * 1024);
    // 1 and not 2, because the trace could be written at first and failed only during the run; a
    // trace on /dev/full is refused at the start with 2.
    EXPECT_EQ(run.status, 1);
    // Looked for on stderr, since the trace is the very file that can take no more lines.
    EXPECT_NE(run.err.find("cannot write the trace to \"" + (dir / "trace.jsonl").string() + "\": File too large"),
              std::string::npos)
        << run.err;
    // Half of the 16 kB cap is enough, which leaves room for lines not yet written out when the
    // limit was hit.
    EXPECT_GT(ReadText(dir / "trace.jsonl").size(), 8u * 1024) << "the lines before the disk filled are kept";
}
