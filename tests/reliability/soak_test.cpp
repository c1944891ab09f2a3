// The soak run: the real binary on engine time under seeded random play (menus, tracing clean and wobbly, the
// grown-ups' gates, popups, the back key, leaving and returning, the network going and coming, push messages,
// adverts that fill). It must never crash, every `error` line must be one the random script explains, and its
// resident memory must stay flat.
//
// ABC_SOAK_SECONDS sets the engine time (default 1800, the short form `make test` runs; `make soak` runs 7200
// under AddressSanitizer), ABC_SOAK_SEED the seed (printed first, so a failure repeats; fixed by default, "random" draws one), ABC_SOAK_BIN another
// build of the app, ABC_SOAK_RSS_MB the allowed growth of resident memory (default 4, 8 in the sanitizer build).
//
// When the app quits part way (the back key twice on the main menu is the way out) the next start carries on
// on the same data folder with the engine time left, as a child starting the app again would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backends/script.h"
#include "reliability/soak_run.h"
#include "reliability/soak_script.h"

namespace {

namespace fs = std::filesystem;

double EnvNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtod(v, nullptr) : fallback;
}

// A fixed seed unless one is given, so `make test` plays the same game on every machine; "random" draws one.
constexpr std::uint64_t DEFAULT_SEED = 20270104;

std::uint64_t Seed() {
    const char* v = std::getenv("ABC_SOAK_SEED");
    if (!v || !*v) return DEFAULT_SEED;
    if (std::string(v) == "random") return std::random_device{}();
    return std::strtoull(v, nullptr, 10);
}

// Every network fills, at its own pace, so adverts show at the breaks of the later starts.
const char* const SETTINGS = R"({"ads_sandbox": {
    "superawesome": {"fill": true, "load_s": 1},
    "admob": {"fill": true, "load_s": 1.5},
    "adex": {"fill": false, "fail_after_s": 2},
    "readadex": {"never_answers": true},
    "kidoz": {"fill": true, "load_s": 0.5}}})";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;  // and so is the app of the same build
#else
constexpr bool SANITIZED = false;
#endif
constexpr int ASAN_QUARANTINE_MB = 4;

// Starts at least this long have their memory judged: the sanitizer's allocator takes a few minutes of engine
// time to reach its working size.
constexpr double JUDGED_S = SANITIZED ? 300 : 60;
// Runs at least this long are judged by their median memory too.
constexpr double LONG_RUN_S = 3600;

TEST(SoakScript, TheSameSeedGivesTheSameScriptAndAnotherSeedAnother) {
    EXPECT_EQ(soak::SoakScript(7).Generate(120), soak::SoakScript(7).Generate(120));
    EXPECT_NE(soak::SoakScript(7).Generate(120), soak::SoakScript(8).Generate(120));
}

TEST(SoakScript, EveryScriptParsesAndCoversItsTimeWithEveryKindOfCommand) {
    for (std::uint64_t seed : {1ull, 2ull, 99ull, 123456789ull}) {
        const std::string text = soak::SoakScript(seed).Generate(600);
        std::vector<backends::ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(backends::ParseScript(text, commands, error)) << "seed " << seed << ": " << error;
        double waited = 0;
        std::map<std::string, int> firstWords;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string first;
            double s = 0;
            words >> first;
            ++firstWords[first];
            if (first == "wait" && words >> s) waited += s;
        }
        // Waits alone (tracing and drags take more) cover most of the time asked for.
        EXPECT_GT(waited, 600 * 0.3) << "seed " << seed;
        for (const char* kind :
             {"tap", "wait", "trace", "down", "move", "up", "drag", "key", "pause", "resume", "net", "push", "type"})
            EXPECT_GT(firstWords[kind], 0) << "seed " << seed << " has no " << kind;
        EXPECT_EQ(firstWords["pause"], firstWords["resume"]) << "seed " << seed;
        EXPECT_EQ(firstWords["down"], firstWords["up"]) << "seed " << seed;
        EXPECT_EQ(firstWords["quit"], 0);
    }
}

TEST(SoakScript, OnlyTheScriptsOwnMissesAreExplained) {
    struct Case {
        const char* message;
        bool explained;
        bool atSceneChange = false;
        bool underPopup = false;
    };
    const Case cases[] = {
        {"script line 12: tap: no active object named \"U-3\"", true},
        {"script line 4: trace: nothing is in play: there is no tracing controller", true},
        {"script line 4: trace: nothing is in play: no shape is being traced", true},
        {"script line 4: trace: the stroke went away while it was traced", false},
        {"script line 4: trace: the stroke went away while it was traced", true, true},
        {"script line 4: tap: no active object named \"U-3\"", true, true},
        {"script line 9: screenshot a.png: cannot write", false, true},
        {"script line 7: trace: 1-number Path1 did not complete when traced to its end", false},
        {"script line 7: trace: 1-number Path1 did not complete when traced to its end", false, true},
        {"script line 7: trace: 1-number Path1 did not complete when traced to its end", true, false, true},
        {"script line 7: trace: the stroke went away while it was traced", false, false, true},
        {"script line 7: trace: 1-number Path1 went away while it was traced", true, true},
        {"script line 7: trace: the shape in play went away while tracing", true, true},
        {"script line 7: trace: the shape in play went away while tracing", false},
        {"script line 9: screenshot a.png: cannot write", false},
        {"tap: no active object named \"U-3\"", false},
        {"script line 12: tap: no active object named \"U-3\" and more", false},
        {"back key: no hold-to-confirm gate in this scene", true},
        {"quit: no hold-to-confirm gate in this scene", false},
        {"push promo: \"javascript:alert(1)\" is not an https:, http: or market: link; not opened", true},
        {"push promo: \"file:///etc/passwd\" is not an https:, http: or market: link; not opened", false},
        {"push update: this scene has no dialog creator; the update question is not shown", true},
        {"settings: INTERESTIAL_NETWORKS_KEY is not a string", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(soak::ExplainedError(c.message, c.atSceneChange, c.underPopup), c.explained)
            << c.message << " " << c.atSceneChange << c.underPopup;
}

TEST(SoakScript, TheTraceTellsWhichErrorsCameAtASceneChangeOrUnderAPopup) {
    const fs::path file = fs::temp_directory_path() / ("abc-soak-trace-" + std::to_string(::getpid()) + ".jsonl");
    std::ofstream(file) << R"({"ev":"scene","name":"Game","t":1.0}
{"ev":"error","message":"a","t":1.0}
{"ev":"popup","action":"open","name":"DialogBox","t":2.0}
{"ev":"error","message":"b","t":2.5}
{"ev":"popup","action":"open","name":"DialogBox","t":2.6}
{"ev":"popup","action":"close","name":"DialogBox","t":2.7}
{"ev":"error","message":"b2","t":2.8}
{"ev":"popup","action":"close","name":"DialogBox","t":3.0}
{"ev":"error","message":"c","t":3.5}
{"ev":"popup","action":"open","name":"WinPopup","t":4.0}
{"ev":"scene","name":"Game","t":5.0}
{"ev":"error","message":"d","t":5.5}
{"ev":"quit","t":6.0}
)";
    const soak::TraceSummary s = soak::ReadTrace(file.string());
    fs::remove(file);
    ASSERT_EQ(s.errors.size(), 5u);
    EXPECT_TRUE(s.errors[0].atSceneChange);
    EXPECT_FALSE(s.errors[0].underPopup);
    EXPECT_TRUE(s.errors[1].underPopup);
    EXPECT_FALSE(s.errors[1].atSceneChange);
    EXPECT_TRUE(s.errors[2].underPopup);  // a second question came and went; the first still stands
    EXPECT_FALSE(s.errors[3].underPopup);
    EXPECT_FALSE(s.errors[4].underPopup);  // the scene change closed the popup with it
    EXPECT_FALSE(s.errors[4].atSceneChange);
    EXPECT_TRUE(s.quit);
    EXPECT_DOUBLE_EQ(s.lastT, 6.0);
    EXPECT_FALSE(s.malformed);
}

TEST(SoakScript, SanitizerReportsAreSeenInStandardError) {
    EXPECT_TRUE(soak::HasSanitizerReport("==1==ERROR: AddressSanitizer: heap-use-after-free on address"));
    EXPECT_TRUE(soak::HasSanitizerReport("src/x.cpp:3:5: runtime error: signed integer overflow"));
    EXPECT_TRUE(soak::HasSanitizerReport("==1==ERROR: LeakSanitizer: detected memory leaks"));
    EXPECT_FALSE(soak::HasSanitizerReport("abc-tracing: script line 3: tap: no active object named \"A\"\n"));
}

TEST(SoakScript, TheMedianOfAQuarter) {
    const std::vector<long> v = {9, 1, 5, 3, 7, 100, 100, 2};
    EXPECT_EQ(soak::Median(v, 0, 5), 5);
    EXPECT_EQ(soak::Median(v, 5, 8), 100);
    EXPECT_EQ(soak::Median(v, 8, 9), -1);
    EXPECT_EQ(soak::Quantile(v, 0, 8, 0.0), 1);
    EXPECT_EQ(soak::Quantile(v, 0, 8, 1.0), 100);
}

TEST(Soak, RandomPlayForEngineTimeStaysWellAndFlat) {
    const std::uint64_t seed = Seed();
    const double seconds = EnvNumber("ABC_SOAK_SECONDS", 1800);
    // Under AddressSanitizer freed memory waits in a quarantine before reuse, and resident memory grows until
    // it is full: keep it small and allow for it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS",
             ((asan && *asan ? std::string(asan) + ":" : std::string()) +
              "quarantine_size_mb=" + std::to_string(ASAN_QUARANTINE_MB))
                 .c_str(),
             1);
    const long allowedKb =
        static_cast<long>(EnvNumber("ABC_SOAK_RSS_MB", 4 + (SANITIZED ? ASAN_QUARANTINE_MB : 0)) * 1024);
    const char* binEnv = std::getenv("ABC_SOAK_BIN");
    const std::string bin = binEnv && *binEnv ? binEnv : ABC_TRACING_BIN;
    std::printf("soak seed %llu (ABC_SOAK_SEED repeats it), %.0f s of engine time, %s\n",
                static_cast<unsigned long long>(seed), seconds, bin.c_str());
    std::fflush(stdout);
    RecordProperty("seed", std::to_string(seed));

    const fs::path dir = fs::temp_directory_path() / ("abc-soak-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "settings.json") << SETTINGS;

    double left = seconds;
    int starts = 0, flatChecks = 0;
    long explainedMisses = 0;
    while (left > 0.5 && starts < 500) {
        const std::string name = "start" + std::to_string(starts);
        std::ofstream(dir / (name + ".txt"))
            << soak::SoakScript(seed * 1000003u + static_cast<unsigned>(starts)).Generate(left + 5);
        char budget[32];
        std::snprintf(budget, sizeof budget, "%.2f", left);
        const fs::path trace = dir / (name + ".jsonl");
        const soak::ChildResult child = soak::RunChild(
            {bin, "--headless", "--data-dir", (dir / "data").string(), "--script", (dir / (name + ".txt")).string(),
             "--trace", trace.string(), "--settings", (dir / "settings.json").string(), "--seconds", budget, "--now",
             "2026-03-02T09:00:00", "--seed", std::to_string(seed + starts)},
            (dir / (name + ".err")).string(), 2);
        const std::string where = "seed " + std::to_string(seed) + ", start " + std::to_string(starts);
        ASSERT_TRUE(child.exited) << where << ": the app did not exit (signal " << child.status << ")\n"
                                  << child.stderrText.substr(0, 4000);
        ASSERT_FALSE(soak::HasSanitizerReport(child.stderrText)) << where << "\n" << child.stderrText.substr(0, 8000);
        const soak::TraceSummary summary = soak::ReadTrace(trace.string());
        ASSERT_FALSE(summary.malformed) << where << ": a trace line is not JSON";
        for (const soak::TraceSummary::Error& e : summary.errors) {
            ASSERT_TRUE(soak::ExplainedError(e.message, e.atSceneChange, e.underPopup))
                << where << ": unexplained error: " << e.message;
            ++explainedMisses;
        }
        // 1 only for the misses the script explains; 2 would be a run that could not start.
        ASSERT_EQ(child.status, summary.errors.empty() ? 0 : 1) << where << "\n" << child.stderrText.substr(0, 4000);
        // Without a quit the run used its whole budget of frames (engine time stands still while paused, so
        // the trace's last time may be earlier).
        ASSERT_LE(summary.lastT, left + 0.1) << where;
        const double ran = summary.quit ? summary.lastT : left;
        const auto& rss = child.rssKb;
        if (ran >= JUDGED_S && rss.size() >= 16) {
            // A screen's own pictures come and go with it, so over a short run a quarter's median shows which
            // screens it saw. The floor (the 10th percentile, the state between screens) must hold always; the
            // median once a run is long enough to have seen every screen in both quarters.
            const std::size_t n = rss.size();
            const long floor2 = soak::Quantile(rss, n / 4, n / 2, 0.1), floor4 = soak::Quantile(rss, n * 3 / 4, n, 0.1);
            const long median2 = soak::Median(rss, n / 4, n / 2), median4 = soak::Median(rss, n * 3 / 4, n);
            std::printf(
                "start %d: %.0f s of engine time, resident memory (kB) floor %ld -> %ld, median %ld -> %ld "
                "from the second quarter to the last (%zu samples)\n",
                starts, ran, floor2, floor4, median2, median4, n);
            EXPECT_LE(floor4 - floor2, allowedKb) << where << ": resident memory grew";
            if (ran >= LONG_RUN_S) {
                EXPECT_LE(median4 - median2, allowedKb) << where << ": resident memory grew";
            }
            ++flatChecks;
        } else {
            std::printf("start %d: %.0f s of engine time%s\n", starts, ran, summary.quit ? ", quit" : "");
        }
        std::fflush(stdout);
        left -= ran;
        ++starts;
    }
    std::printf("soak: %d start(s), %ld explained misses\n", starts, explainedMisses);
    EXPECT_LE(left, 0.5) << "the app kept quitting at once";
    // A short run may quit too often to leave one start long enough; a long one may not.
    if (flatChecks == 0) std::printf("memory not judged: no start ran %.0f s\n", JUDGED_S);
    if (seconds >= 2 * LONG_RUN_S) {
        EXPECT_GT(flatChecks, 0) << "no start ran long enough to judge its memory";
    }
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
