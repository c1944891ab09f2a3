// The real binary on a data folder that is full, and in a home it must leave alone: the app keeps running, tells
// the grown-up once, and what it had saved before is still there and readable afterwards; nothing is written
// outside the data folder.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/preference_store.h"
#include "reliability/hostile_run.h"
#include "shell/local_storage.h"
#include "telemetry/analytics_database.h"
#include "reliability/saved_data.h"
#include "reliability/sqlite_integrity.h"

namespace {

namespace fs = std::filesystem;

// Into the letters and out again: the start counter, the settings and the analytics rows are all written. The
// first run of a data folder closes the tutorial first.
const char* const SCRIPT = "wait 0.3\ntap ALPHABET\nwait 0.6\nkey back\nwait 0.6\n";
const char* const FIRST_SCRIPT = "wait 0.3\ntap TutorialCloseButton\nwait 0.3\ntap ALPHABET\nwait 0.6\n";

using reliability::Integrity;

using reliability::FilesUnder;
using reliability::NamesIn;
using reliability::ReadSaved;
using reliability::Saved;

class HostileDataRun : public ::testing::Test {
protected:
    hostile::Folder work{::testing::UnitTest::GetInstance()->current_test_info()->name()};

    fs::path Data() const { return work.path / "data"; }
    hostile::Outcome Run(rlim_t fileSizeLimit = RLIM_INFINITY) {
        work.Write("s", fs::exists(Data() / "prefs.db") ? SCRIPT : FIRST_SCRIPT);
        return hostile::Run({.args = {"--headless", "--scene", "MainScene", "--data-dir", Data().string(), "--script",
                                      (work.path / "s").string(), "--trace", "-", "--now", "2026-03-02T09:00:00"},
                             .env = {},
                             .cwd = {},
                             .fileSizeLimit = fileSizeLimit});
    }
};

// A disk with no room for a byte, a page, or the shared-memory index SQLite keeps beside its files.
TEST_F(HostileDataRun, AFullDiskIsToldOnceAndLosesNothingSavedBefore) {
    for (const rlim_t cap : {rlim_t{1}, rlim_t{4096}, rlim_t{16 * 1024}}) {
        SCOPED_TRACE("files capped at " + std::to_string(cap) + " bytes");
        fs::remove_all(Data());
        for (int i = 0; i < 2; ++i) ASSERT_EQ(Run().status, 0);
        const Saved before = ReadSaved(Data());
        ASSERT_EQ(before.starts, 2);
        ASSERT_GT(before.analyticsRows, 0u);

        const auto full = Run(cap);
        EXPECT_EQ(full.status, 0) << full.err;
        // The saved first-run flag still applies: no tutorial in the way, the letters open, the back key leaves.
        std::vector<std::string> scenes;
        for (const auto& line : full.Lines("scene")) scenes.push_back(line["name"]);
        EXPECT_EQ(scenes, (std::vector<std::string>{"MainScene", "Categories", "MainScene"}));
        const auto errors = full.Errors();
        EXPECT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);

        for (const char* file : {"prefs.db", "analytics.sqlite"})
            EXPECT_EQ(Integrity(Data() / file), "ok") << file;
        const Saved after = ReadSaved(Data());
        EXPECT_GE(after.starts, before.starts);
        EXPECT_GE(after.analyticsRows, before.analyticsRows);

        // Room again: the next start reads what was kept and goes on counting.
        const auto roomy = Run();
        EXPECT_EQ(roomy.status, 0) << roomy.err;
        EXPECT_EQ(roomy.Errors(), std::vector<std::string>{});
        const Saved later = ReadSaved(Data());
        EXPECT_EQ(later.starts, after.starts + 1);
        EXPECT_GT(later.analyticsRows, after.analyticsRows);
    }
}

TEST_F(HostileDataRun, NothingIsWrittenOutsideTheDataFolder) {
    const fs::path home = work.path / "home", cwd = work.path / "cwd";
    fs::create_directories(home);
    fs::create_directories(cwd);
    // The menus, the tracing game with a shape traced whole (the tracing record), a screenshot where asked.
    work.Write("s", std::string(FIRST_SCRIPT) + "screenshot " + (work.path / "shot.png").string() + "\n");
    work.Write("g", "wait 1\ntrace 0.3\nwait 2\n");
    const std::map<std::string, std::string> env = {
        {"HOME", home.string()},
        {"XDG_DATA_HOME", (home / ".local/share").string()},
        {"XDG_CONFIG_HOME", (home / ".config").string()},
        {"XDG_CACHE_HOME", (home / ".cache").string()},
        {"XDG_STATE_HOME", (home / ".local/state").string()},
        {"XDG_RUNTIME_DIR", (home / "run").string()},
    };
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--scene", "MainScene", "--script", (work.path / "s").string()},
             {"--scene", "Game", "--shape", "UShapesManager:1", "--script", (work.path / "g").string()},
         }) {
        std::vector<std::string> all = {"--headless", "--data-dir", Data().string(), "--trace", "-",
                                        "--now",      "2026-03-02T09:00:00"};
        all.insert(all.end(), args.begin(), args.end());
        const auto run = hostile::Run({.args = all, .env = env, .cwd = cwd, .fileSizeLimit = RLIM_INFINITY});
        EXPECT_EQ(run.status, 0) << args[1] << ": " << run.err;
        EXPECT_EQ(run.Errors(), std::vector<std::string>{}) << args[1];
    }
    EXPECT_TRUE(fs::exists(work.path / "shot.png"));
    EXPECT_TRUE(fs::exists(Data() / "prefs.db")) << "the data went to the data folder";
    EXPECT_EQ(FilesUnder(home), std::set<std::string>{});
    EXPECT_EQ(FilesUnder(cwd), std::set<std::string>{});
    EXPECT_EQ(NamesIn(work.path), (std::set<std::string>{"cwd", "data", "g", "home", "s", "shot.png"}));
}

}  // namespace
