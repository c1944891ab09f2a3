// The real binary killed with SIGKILL at random moments while it writes: the start counter and the first-run
// flag at start-up, the settings switches, the analytics rows of every scene change, the tracing record. After
// each kill the next start must find the preference store readable with the last saved or the previous value,
// and the analytics database whole, with no torn row.
//
// ABC_KILL_RUNS sets the number of kills (default 12, the short form `make test` runs; `make kill` runs 1000),
// ABC_KILL_SEED the seed of the moments (printed, so a failure repeats).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/preference_store.h"
#include "shell/local_storage.h"
#include "telemetry/analytics_database.h"
#include "reliability/sqlite_integrity.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// The first-run tutorial closed, then menus, a table and the way back, over and over: every start and scene
// change writes the preference store and the analytics database.
std::string Script() {
    std::string s = "wait 0.3\ntap TutorialCloseButton\n";
    for (int i = 0; i < 12; ++i)
        s += "wait 0.3\ntap ALPHABET\nwait 0.6\ntap UPPERCASE\nwait 0.8\nkey back\nwait 0.6\nkey back\nwait 0.4\n";
    return s;
}

using reliability::Integrity;

pid_t Start(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

TEST(KillRun, EveryRestartAfterAKillFindsTheStoreAndTheAnalyticsWhole) {
    const int runs = EnvInt("ABC_KILL_RUNS", 12);
    const unsigned seed = static_cast<unsigned>(EnvInt("ABC_KILL_SEED", 20270104));
    std::printf("KillRun: %d kills, ABC_KILL_SEED=%u\n", runs, seed);
    const fs::path dir = fs::temp_directory_path() / ("abc-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "s") << Script();
    const std::vector<std::string> args = {ABC_TRACING_BIN, "--headless", "--scene", "MainScene",
                                           "--data-dir",    (dir / "data").string(), "--script",
                                           (dir / "s").string(), "--now", "2026-03-02T09:00:00"};
    // One whole run first: how long a run lasts here, so the kills fall before, during and after its writes.
    const auto began = std::chrono::steady_clock::now();
    {
        const pid_t pid = Start(args);
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "the whole run did not end by itself";
    }
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, whole.count() * 5 / 4);

    engine::PreferenceStore first;
    ASSERT_TRUE(first.Open((dir / "data" / "prefs.db").string(), engine::PreferenceStore::OpenMode::ReadOnly));
    int lastCount = first.GetInt(LocalStorage::SESSION_COUNTER_KEY, 0), killed = 0, finished = 0;
    std::size_t lastRows = AnalyticsDatabase::ReadRows((dir / "data" / "analytics.sqlite").string()).size();
    for (int run = 0; run < runs; ++run) {
        const pid_t pid = Start(args);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        (WIFSIGNALED(status) ? killed : finished)++;

        const std::string where = "after run " + std::to_string(run + 1) + " (seed " + std::to_string(seed) + ")";
        const fs::path prefs = dir / "data" / "prefs.db";
        if (fs::exists(prefs)) {
            EXPECT_EQ(Integrity(prefs), "ok") << where;
            engine::PreferenceStore store;
            ASSERT_TRUE(store.Open(prefs.string(), engine::PreferenceStore::OpenMode::ReadOnly)) << where;
            const int count = store.GetInt(LocalStorage::SESSION_COUNTER_KEY, 0);
            // The start counter is the last saved one or one more: never lost, never torn.
            EXPECT_GE(count, lastCount) << where;
            EXPECT_LE(count, lastCount + 1) << where;
            lastCount = count;
        }
        const fs::path analytics = dir / "data" / "analytics.sqlite";
        if (fs::exists(analytics)) {
            EXPECT_EQ(Integrity(analytics), "ok") << where;
            const auto rows = AnalyticsDatabase::ReadRows(analytics.string());
            EXPECT_GE(rows.size(), lastRows) << where << ": committed rows went missing";
            for (const auto& row : rows) {
                EXPECT_FALSE(row.time.empty() || row.sink.empty() || row.kind.empty() || row.name.empty())
                    << where << ": a torn row";
            }
            lastRows = rows.size();
        }
        // Nothing is moved aside as broken: a kill never leaves a file the app cannot read.
        for (const auto& entry : fs::directory_iterator(dir / "data"))
            EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos)
                << where << ": " << entry.path();
    }
    std::printf("KillRun: a whole run %.0f ms; %d killed, %d had already quit; start counter %d, analytics rows %zu\n",
                whole.count() / 1000.0, killed, finished, lastCount, lastRows);
    EXPECT_GT(killed, 0) << "every run quit before its kill";
    fs::remove_all(dir);
}

}  // namespace
