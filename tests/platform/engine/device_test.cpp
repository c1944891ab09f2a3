/*
 * Exercises the static device layer: opening links, the quit and background hooks, the reported
 * device settings and a clock that can be pinned. That state belongs to the process and not to a
 * test, so the fixture resets it on both sides of each test. Trace lines go through a sink into
 * the fixture's own vector, where tests check which events came out and in what order. Hooks,
 * openers and time sources are lambdas over locals of the test body, so they must not be called
 * once that body has returned.
 */
#include "platform/engine/device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/trace.h"

namespace {

using nlohmann::json;
using Clock = engine::Device::Clock;

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::Reset();
        engine::Trace::SetQuiet(true);
        // The sink captures this fixture, so it has to be replaced in TearDown before the fixture
        // is destroyed.
        engine::Trace::SetSink([this](const json& line) { trace.push_back(line); });
    }
    void TearDown() override {
        engine::Device::Reset();
        engine::Trace::SetSink(nullptr);
        engine::Trace::SetQuiet(false);
    }
    // Reduces the trace to its "ev" values in order, so one comparison checks kinds, count and
    // sequence. The lines are const here, and a const json lookup needs the key to exist, so each
    // line must carry "ev".
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (auto& line : trace) kinds.push_back(line["ev"]);
        return kinds;
    }
    std::vector<json> trace;
};

// The cast drops the fraction: 1767258000.25 s after the epoch gives 1767258000.
long long Seconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

TEST_F(DeviceTest, OpenUrlTracesThenCallsTheOpener) {
    std::vector<std::string> opened;
    engine::Device::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        EXPECT_EQ(trace.size(), 1u);  // the trace line comes first
    });
    const std::string url = "market://details?id=com.example.abc&x='1'";
    EXPECT_TRUE(engine::Device::OpenURL(url));
    EXPECT_EQ(opened, std::vector<std::string>{url});
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0]["ev"], "url");
    EXPECT_EQ(trace[0]["url"], url);
}

TEST_F(DeviceTest, BadLinksAreRefusedWithAnError) {
    int calls = 0;
    engine::Device::SetUrlOpener([&](const std::string&) { ++calls; });
    // In turn: empty, a newline with a second command, two control bytes, an option-like word, a
    // link without a scheme, and a scheme with nothing after it.
    for (std::string url : {std::string(), std::string("https://example.org/\nrm -rf ~"),
                            std::string("https://a.org/\x01"), std::string("https://a.org/\x7f"),
                            std::string("--help"), std::string("www.example.org"), std::string("https:")}) {
        trace.clear();
        EXPECT_FALSE(engine::Device::OpenURL(url)) << url;
        EXPECT_EQ(Kinds(), std::vector<std::string>{"error"}) << url;
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(DeviceTest, DesktopOpenerPassesTheLinkAsOneArgumentWithoutAShell) {
    // A stand-in xdg-open on PATH writes the arguments it got into a pipe the test reads.
    auto dir = std::filesystem::path(::testing::TempDir()) / ("device_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner scope closes the stream, so the script is complete on disk before it is run.
        std::ofstream script(dir / "xdg-open");
        // Each argument gets its own line, so a link split into several arguments would show up as
        // extra lines.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >&\"$ABC_TEST_FD\"; done\n";
    }
    // Without the execute bit the PATH search would not run the script.
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The read end is closed on exec, while the write end stays inheritable because the script
    // writes to it by number.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const char* oldPath = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
    setenv("ABC_TEST_FD", std::to_string(fds[1]).c_str(), 1);

    // A shell would split this at the semicolon, expand the variables and run the substitutions,
    // creating a file named "pwned". Passed as one plain argument, it comes back byte for byte.
    const std::string url = "https://example.org/?q=a;touch${IFS}pwned&x=$(id)`id` b";
    bool opened = engine::Device::OpenURL(url);
    close(fds[1]);  // only the child's copy keeps the pipe open now
    setenv("PATH", savedPath.c_str(), 1);
    unsetenv("ABC_TEST_FD");

    // Reading to end of file waits until the child has dropped its write end, so the check does
    // not depend on OpenURL waiting for the child.
    std::string got;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    EXPECT_TRUE(opened);
    EXPECT_EQ(got, url + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    std::filesystem::remove_all(dir);
}

TEST_F(DeviceTest, QuitTracesAndRunsItsHookOnce) {
    int quits = 0, backgrounds = 0;
    engine::Device::SetQuitHook([&] { ++quits; });
    engine::Device::SetBackgroundHook([&] { ++backgrounds; });
    EXPECT_FALSE(engine::Device::QuitRequested());
    engine::Device::MoveToBackground();
    engine::Device::Quit();
    // A second quit neither runs the hook nor adds a trace line, while moving to the background
    // counts each time, even after the quit.
    engine::Device::Quit();
    engine::Device::MoveToBackground();
    EXPECT_TRUE(engine::Device::QuitRequested());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(backgrounds, 2);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"background", "quit", "background"}));
}

TEST_F(DeviceTest, ResetRestoresTheStartUpState) {
    engine::Device::SetNetworkReachable(false);
    engine::Device::SetScreenSize(800, 600);
    engine::Device::SetDpi(320);
    engine::Device::SetSleepTimeout(engine::Device::NEVER_SLEEP);
    engine::Device::Quit();
    engine::Device::Reset();
    EXPECT_TRUE(engine::Device::IsNetworkReachable());
    EXPECT_EQ(engine::Device::ScreenWidth(), 1280);
    EXPECT_EQ(engine::Device::ScreenHeight(), 800);
    EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::SYSTEM_SETTING);
    EXPECT_FALSE(engine::Device::QuitRequested());
    EXPECT_EQ(engine::Device::Version(), "2.41");
    EXPECT_EQ(engine::Device::ProductName(), "ABC Tracing");
}

TEST_F(DeviceTest, PinnedTimeReadsIsoTextAsUtc) {
    struct Case {
        const char* text;
        long long epochSeconds;
    };
    // The separator may be T or a space, and the seconds and the Z may be left out; all forms are
    // read as UTC. The leap day case ends one second before 1709251200, the start of March 1.
    for (Case c : {Case{"2026-01-01T09:00:00", 1767258000}, Case{"2026-01-01T09:00:00Z", 1767258000},
                   Case{"2026-01-01 09:00", 1767258000}, Case{"2024-02-29T23:59:59", 1709251199},
                   Case{"1970-01-01T00:00:00", 0}}) {
        ASSERT_TRUE(engine::Device::PinNow(c.text)) << c.text;
        EXPECT_EQ(Seconds(engine::Device::Now()), c.epochSeconds) << c.text;
    }
    ASSERT_TRUE(engine::Device::PinNow("2026-01-01T09:00:00.250"));
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(engine::Device::Now().time_since_epoch())
                  .count(),
              1767258000250LL);
    // A successful pin leaves no trace line.
    EXPECT_TRUE(trace.empty());
}

TEST_F(DeviceTest, BadTimeTextIsRefusedAndKeepsThePin) {
    ASSERT_TRUE(engine::Device::PinNow("2026-01-01T09:00:00"));
    // These cover missing parts, out-of-range fields, February 29 in a common year, a UTC offset,
    // unpadded numbers, a dot without digits and a trailing space.
    for (const char* text : {"", "tomorrow", "2026-01-01", "2026-13-01T00:00:00", "2025-02-29T00:00:00",
                             "2026-01-01T24:00:00", "2026-01-01T09:60:00", "2026-01-01T09:00:00+02:00",
                             "2026-1-1T09:00:00", "2026-01-01T09:00:00.", "2026-01-01T09:00:00Z "}) {
        trace.clear();
        EXPECT_FALSE(engine::Device::PinNow(text)) << text;
        EXPECT_EQ(Kinds(), std::vector<std::string>{"error"}) << text;
    }
    EXPECT_EQ(Seconds(engine::Device::Now()), 1767258000);
}

TEST_F(DeviceTest, PinnedTimeMovesWithEngineTime) {
    double engineTime = 5.0;
    engine::Device::SetEngineTimeSource([&] { return engineTime; });
    ASSERT_TRUE(engine::Device::PinNow("2026-01-01T09:00:00"));
    EXPECT_EQ(Seconds(engine::Device::Now()), 1767258000);
    // The pin was made at engine time 5, so 15 means ten seconds later.
    engineTime = 15.0;
    EXPECT_EQ(Seconds(engine::Device::Now()), 1767258010);
    // A new source (a restarted engine clock) must not make the calendar jump.
    double restarted = 0.0;
    engine::Device::SetEngineTimeSource([&] { return restarted; });
    EXPECT_EQ(Seconds(engine::Device::Now()), 1767258010);
    // The ten seconds already passed are kept and the new source counts from its own start at 0,
    // so 50 gives 1767258010 + 50.
    restarted = 50.0;
    EXPECT_EQ(Seconds(engine::Device::Now()), 1767258060);
}

TEST_F(DeviceTest, UnpinnedTimeIsTheRealClock) {
    // Two readings of the same clock bracket the call, so no tolerance is needed.
    auto before = Clock::now();
    auto now = engine::Device::Now();
    auto after = Clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    ASSERT_TRUE(engine::Device::PinNow("2026-01-01T09:00:00"));
    engine::Device::UnpinNow();
    EXPECT_FALSE(engine::Device::IsNowPinned());
    EXPECT_GE(engine::Device::Now(), after);
}

}  // namespace
