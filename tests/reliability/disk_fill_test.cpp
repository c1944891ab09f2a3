// The real binary on a data folder whose disk has room when the run starts and fills part way through it: the app
// plays on to the end, tells the grown-up once, keeps whole what it had saved, and once there is room again the
// next start reads it all and goes on recording. Nothing is written outside the data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/preference_store.h"
#include "progress/progress_database.h"
#include "progress/progress_store.h"
#include "reliability/hostile_run.h"
#include "reliability/private_disk.h"
#include "reliability/saved_data.h"
#include "reliability/sqlite_integrity.h"
#include "shell/local_storage.h"
#include "support/trace_capture.h"
#include "telemetry/analytics_database.h"

namespace {

namespace fs = std::filesystem;

using reliability::Integrity;

constexpr const char* DATA_FILES[] = {"prefs.db", "analytics.sqlite", progress::ProgressStore::FILE_NAME};
// Room for the data folder, its journals and the filler; the filler leaves only the room a case names.
constexpr size_t DISK_BYTES = 8u << 20;

using reliability::FilesUnder;
using reliability::NamesIn;
using reliability::ReadSaved;
using reliability::Saved;

std::string Describe(const Saved& s) {
    return "starts " + std::to_string(s.starts) + ", analytics rows " + std::to_string(s.analyticsRows) +
           ", progress rows " + std::to_string(s.progressRows);
}

// Letter after letter: each traced stroke is a progress row with its path, each new letter's scene counts a
// session in the settings and sends its analytics.
std::string Letters(int count) {
    std::string script = "wait 0.5\n";
    for (int i = 0; i < count; ++i) script += "trace 0.3\nwait 11\n";
    return script;
}

// SQLite's check of a database as the full disk holds it. In place it cannot be read there (a WAL is read through
// an index SQLite makes beside it), so a copy of the file and its journals is checked in `scratch`.
std::string IntegrityAsLeft(const fs::path& file, const fs::path& scratch) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path copy = scratch / file.filename();
    fs::copy_file(file, copy);
    for (const char* journal : {"-wal", "-journal"})
        if (fs::exists(file.string() + journal)) fs::copy_file(file.string() + journal, copy.string() + journal);
    std::string result = Integrity(copy);
    fs::remove_all(scratch);
    return result;
}

class DiskFillRun : public ::testing::Test {
protected:
    testsupport::TraceCapture quiet;  // the test's own read-only looks at the stores say so on the trace
    hostile::Folder work{"disk-fill"};
    const fs::path disk = work.path / "disk";
    const fs::path home = work.path / "home";
    const fs::path cwd = work.path / "cwd";

    fs::path Data() const { return disk / "data"; }

    // The disk goes before the folder it is mounted in.
    void TearDown() override {
        if (mounted) ::umount(disk.c_str());
    }
    bool mounted = false;

    hostile::Outcome Run(const fs::path& data, const std::vector<std::string>& scene, const std::string& script) {
        work.Write("script", script);
        std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--script",
                                         (work.path / "script").string(), "--settings",
                                         (work.path / "settings.json").string(), "--trace", "-", "--now",
                                         "2026-03-02T09:00:00"};
        args.insert(args.end(), scene.begin(), scene.end());
        return hostile::Run({.args = args,
                             .env = {{"HOME", home.string()},
                                     {"XDG_DATA_HOME", (home / ".local/share").string()},
                                     {"XDG_CONFIG_HOME", (home / ".config").string()},
                                     {"XDG_CACHE_HOME", (home / ".cache").string()},
                                     {"XDG_STATE_HOME", (home / ".local/state").string()},
                                     {"XDG_RUNTIME_DIR", (home / "run").string()}},
                             .cwd = cwd,
                             .fileSizeLimit = RLIM_INFINITY});
    }
    hostile::Outcome Game(const fs::path& data, int letters) {
        return Run(data, {"--scene", "Game", "--shape", "UShapesManager:1"}, Letters(letters));
    }

    // Leaves `bytes` free on the disk (none when it has less already).
    void Fill(size_t bytes) {
        const size_t free = reliability::FreeBytes(disk);
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, '\0');
        for (size_t left = free > bytes ? free - bytes : 0; left > 0 && filler;) {
            const size_t n = std::min(left, block.size());
            filler.write(block.data(), static_cast<std::streamsize>(n));
            left -= n;
        }
    }
};

struct Room {
    const char* what;
    size_t freeBytes;
    bool fillsLetters;  // room for the first letters: the disk fills letters into the run
};

// The run needs about 1 MB. With none, SQLite cannot even start its journals; with a little, the first saves
// fail; with more, the disk fills after a few letters, or half-way.
constexpr Room ROOMS[] = {{"no room", 0, false},
                          {"8 KB", 8u << 10, false},
                          {"64 KB", 64u << 10, false},
                          {"256 KB", 256u << 10, true},
                          {"384 KB", 384u << 10, true}};

TEST_F(DiskFillRun, TheAppPlaysOnTellsOnceKeepsWhatItHadAndGoesOnOnceThereIsRoom) {
    if (!reliability::InPrivateMounts()) return reliability::ExpectPassesInPrivateMounts();

    for (const fs::path& dir : {disk, home, cwd}) fs::create_directories(dir);
    ASSERT_EQ(reliability::MountDisk(disk, DISK_BYTES), "");
    mounted = true;
    // No full-screen advert stands between one letter and the next.
    work.Write("settings.json", R"({"INTERESTIAL_NETWORKS_KEY": ""})");

    // A data folder from earlier runs: the tutorial closed, a letter opened from the menu, a letter traced.
    const fs::path earlier = work.path / "earlier";
    const std::string firstRun = "wait 0.3\ntap TutorialCloseButton\nwait 0.3\ntap ALPHABET\nwait 0.6\n";
    ASSERT_EQ(Run(earlier, {"--scene", "MainScene"}, firstRun).status, 0);
    ASSERT_EQ(Game(earlier, 1).status, 0);
    const Saved before = ReadSaved(earlier);
    ASSERT_EQ(before.starts, 2) << Describe(before);
    ASSERT_GT(before.analyticsRows, 0u);
    ASSERT_GT(before.progressRows, 0);

    for (const Room& room : ROOMS) {
        SCOPED_TRACE(std::string("room left: ") + room.what);
        for (const auto& entry : fs::directory_iterator(disk)) fs::remove_all(entry.path());
        fs::copy(earlier, Data(), fs::copy_options::recursive);
        Fill(room.freeBytes);
        ASSERT_LE(reliability::FreeBytes(disk), room.freeBytes + 4096);

        const auto full = Game(Data(), 12);
        EXPECT_EQ(full.status, 0) << full.err;
        EXPECT_EQ(full.Lines("shape").size(), 12u) << "every letter was played to its end";
        const auto errors = full.Errors();
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(Data().string()), std::string::npos) << "says which folder: " << errors[0];

        // What the full disk holds is whole; with room again it reads in place and holds at least what was
        // there before.
        for (const char* file : DATA_FILES)
            EXPECT_EQ(IntegrityAsLeft(Data() / file, work.path / "check"), "ok") << file << " on the full disk";
        fs::remove(disk / "filler");
        for (const char* file : DATA_FILES) EXPECT_EQ(Integrity(Data() / file), "ok") << file;
        const Saved after = ReadSaved(Data());
        EXPECT_GE(after.starts, before.starts) << Describe(after);
        EXPECT_GE(after.analyticsRows, before.analyticsRows) << Describe(after);
        EXPECT_GE(after.progressRows, before.progressRows) << Describe(after);
        if (room.fillsLetters) {
            EXPECT_EQ(after.starts, before.starts + 1) << "the start was counted before the disk filled";
            EXPECT_GT(after.progressRows, before.progressRows) << "the first letters were kept";
        }

        // The next start reads it, counts on and records again, with nothing to report.
        const auto roomy = Game(Data(), 1);
        EXPECT_EQ(roomy.status, 0) << roomy.err;
        EXPECT_EQ(roomy.Errors(), std::vector<std::string>{});
        const Saved later = ReadSaved(Data());
        EXPECT_EQ(later.starts, after.starts + 1) << Describe(later);
        EXPECT_GT(later.analyticsRows, after.analyticsRows) << Describe(later);
        EXPECT_GT(later.progressRows, after.progressRows) << Describe(later);
        for (const char* file : DATA_FILES) EXPECT_EQ(Integrity(Data() / file), "ok") << file;

        // Nothing went anywhere but the data folder.
        EXPECT_EQ(NamesIn(disk), std::set<std::string>{"data"});
        EXPECT_EQ(FilesUnder(home), std::set<std::string>{});
        EXPECT_EQ(FilesUnder(cwd), std::set<std::string>{});
    }
    EXPECT_EQ(NamesIn(work.path),
              (std::set<std::string>{"cwd", "disk", "earlier", "home", "script", "settings.json"}));
}

}  // namespace
