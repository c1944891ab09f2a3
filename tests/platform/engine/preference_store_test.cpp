/*
 * Drives the preference store against real SQLite files and checks what survives reopening,
 * crashes, damage, missing write permission and a full disk. The fixture gives each test its own
 * folder, the store's path and the list of captured errors, so tests can check both the data and
 * how often a problem was reported. Crashes are played out in forked children that exit or are
 * killed without closing the store, after which the parent opens what they left. Where a store
 * must not be touched, a snapshot of the folder taken after the setup is compared with one taken
 * after closing.
 */
#include "platform/engine/preference_store.h"

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/trace.h"
#include "platform/page_cap.h"
#include "support/trace_capture.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

// The quote would end an SQL string literal if the key were pasted into a statement, so a round
// trip shows that keys are handled as plain data.
const std::string SQL_KEY = "a'; DROP TABLE prefs;--";

// Files at the store's place that are not a store of ours.
void MakeGarbage(const std::string& file) { std::ofstream(file) << std::string(9000, 'x'); }
// A valid SQLite database with a table of the expected name but other columns: SQLite opens it
// without complaint, and only the table's layout gives it away.
void MakeForeignStore(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, age INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so the string must be writable and holds the real
        // folder name afterwards.
        std::string pattern = (fs::path(::testing::TempDir()) / "prefs_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = (dir / "prefs.db").string();
    }
    void TearDown() override {
        // The current store is shared by the whole process, so it is reset before the next test
        // runs.
        PreferenceStore::SetCurrent(nullptr);
        std::error_code ec;
        fs::permissions(dir, fs::perms::all, ec);  // a read-only case that stopped half way
        fs::remove_all(dir);
    }
    // A file that is missing or cannot be read gives an empty string, not an error.
    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every file of the folder with its bytes: what "left as it is" means.
    std::map<std::string, std::string> Folder() const {
        // Journal files count too: one that appears, vanishes or changes makes two snapshots
        // differ.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename()] = Contents(entry.path());
        return files;
    }
    // The music switch and a name, saved and closed.
    void SaveSettings(int music, const std::string& name) {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("settings_music", music);
        store.SetString("name", name);
        ASSERT_TRUE(store.Save());
    }
    // Saves in a child that dies without closing the store, so the save lives only in the WAL journal.
    void SaveAndDie(const std::function<void(PreferenceStore&)>& change) {
        // The child must leave through _exit, which skips destructors and exit handlers; a normal
        // return would carry on running the test in a second process.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto* store = new PreferenceStore;  // never closed: the journal is not folded back
            if (!store->Open(file)) _exit(3);
            change(*store);
            _exit(store->Save() ? 0 : 4);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Exit code 3 means the child could not open the store and 4 that its save failed.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // Proves that the journal still holds something; had it been folded back, the callers
        // would be testing an ordinary closed store.
        ASSERT_GT(fs::file_size(file + "-wal"), 0u);
    }

    fs::path dir;
    std::string file;
    testsupport::TraceCapture capture;
    // An alias, not a copy: clearing it empties the capture's own list.
    std::vector<std::string>& errors = capture.errors;
};

TEST_F(PreferenceStoreTest, SavedValuesSurviveReopening) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("stars", 12);
        store.SetInt("negative", -7);
        store.SetFloat("volume", 0.35f);
        store.SetString("name", "Zoë \"the\" 'tracer'");
        store.SetString("empty", "");
        store.SetInt(SQL_KEY, 99);
        store.SetString("gone", "soon");
        store.SetInt("replaced", 1);
        ASSERT_TRUE(store.Save());
        // Both keys are already on disk here, so the second save has to remove one row and change
        // the kind of another.
        store.DeleteKey("gone");
        store.SetString("replaced", "now a text");
        EXPECT_FALSE(store.HasKey("gone"));
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("stars"), 12);
    EXPECT_EQ(store.GetInt("negative"), -7);
    // Compared exactly: the float must come back unchanged, not merely close.
    EXPECT_EQ(store.GetFloat("volume"), 0.35f);
    EXPECT_EQ(store.GetString("name"), "Zoë \"the\" 'tracer'");
    EXPECT_TRUE(store.HasKey("empty"));
    // An empty text is a stored value, so the default must not take its place.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetInt(SQL_KEY), 99);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetString("replaced"), "now a text");
    EXPECT_EQ(store.GetInt("missing", 5), 5);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PreferenceStoreTest, DeleteAllReachesTheDiskOnlyWithSave) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Save());
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
    }
    {
        PreferenceStore store;  // the delete-all was never saved
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("a"), 1);
        store.DeleteAll();
        store.SetInt("c", 3);  // set after the delete-all, in the same save
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    // The delete-all has to be applied before the new value: in the other order c would be wiped
    // with a and b.
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

TEST_F(PreferenceStoreTest, UnsavedChangesAreNotOnDisk) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("saved", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("saved", 2);
        store.SetInt("unsaved", 3);
        store.DeleteKey("saved");
        // The store goes out of scope with these changes pending, and the reopened one must still
        // show 1: closing does not save.
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("saved"), 1);
    EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST_F(PreferenceStoreTest, GetOfAnotherKindGivesTheDefault) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetString("text", "12");
    store.SetInt("number", 12);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Open(file));
    // Kinds are not converted: the text "12" is not parsed as a number, and the integer 12 is
    // neither widened to a float nor printed as text.
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(store.GetFloat("number", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("number", "none"), "none");
    EXPECT_TRUE(store.HasKey("number"));
}

// A child saves a rising counter (and a copy as text) and reports each value once Save() returns; it is
// killed mid-loop. The store must then hold the last reported value or the one whose save was in flight.
TEST_F(PreferenceStoreTest, KillDuringSavesLeavesTheLastOrTheInFlightSave) {
    // Carries the counter from one round to the next, as each child goes on counting from the
    // value the previous one left in the file.
    int expectedStart = 0;
    for (int savesBeforeKill : {1, 3, 17, 60, 150}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PreferenceStore store;
            if (!store.Open(file)) _exit(3);
            int i = store.GetInt("counter", 0);
            for (int n = 0; n < 1000000; ++n) {
                ++i;
                store.SetInt("counter", i);
                store.SetString("mirror", std::to_string(i));
                if (!store.Save()) _exit(4);
                // Written only after Save() has returned, so a value in the pipe is one whose save
                // was reported as done. A write this small to a pipe is atomic, so the parent does
                // not see half a number.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(5);
            }
            _exit(0);
        }
        // The parent's copy of the write end must go, or the reading after the kill would wait for
        // ever instead of reaching the end of the pipe.
        close(fds[1]);
        int last = expectedStart, value = 0, seen = 0;
        while (seen < savesBeforeKill && read(fds[0], &value, sizeof value) == sizeof value) {
            last = value;
            ++seen;
        }
        // The child may have reported more values before it died, so the pipe is drained after the
        // kill; otherwise last would be too low and a correct counter would look wrong.
        kill(child, SIGKILL);
        while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that ended by itself with code 3, 4 or 5 fails here, since then no save was
        // interrupted.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child failed: " << status;

        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        int counter = store.GetInt("counter", -1);
        // If 17 was the last report, 18 may have been saved with the kill landing before its
        // report. 16 would be a lost save, and 19 is impossible because its save starts only after
        // 18 is reported.
        EXPECT_TRUE(counter == last || counter == last + 1) << "counter " << counter << ", reported " << last;
        EXPECT_EQ(store.GetString("mirror"), std::to_string(counter));  // both keys, one transaction
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        // Recovering from a kill must not be mistaken for finding a broken file.
        EXPECT_FALSE(fs::exists(file + ".broken-1"));
        expectedStart = counter;
    }
}

TEST_F(PreferenceStoreTest, BrokenFilesAreMovedAsideAndDefaultsServed) {
    struct Case {
        const char* what;
        void (*make)(const std::string& file);
    };
    const Case cases[] = {
        {"short garbage", [](const std::string& f) { std::ofstream(f) << "hello"; }},
        {"long garbage", MakeGarbage},
        {"foreign prefs table", MakeForeignStore},
        {"damaged pages",
         [](const std::string& f) {
             {
                 PreferenceStore store;
                 store.Open(f);
                 // 300 values of 50 bytes make 15000 bytes, so the table spreads over several
                 // pages of 4096.
                 for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(50, 'v'));
                 store.Save();
             }
             sqlite3* db = nullptr;  // fold the WAL into the file so the damage below hits real pages
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             // Opening for both reading and writing keeps the contents, where writing alone would
             // empty the file. Page 1 with the SQLite header stays whole, so the file still looks
             // like a database.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(4096);  // page 2, the table's root
             io << std::string(4096, '\xab');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so that the file moved aside is again numbered 1.
        fs::remove_all(dir);
        fs::create_directories(dir);
        errors.clear();
        c.make(file);
        const std::string before = Contents(file);

        PreferenceStore store;
        // Opening succeeds although the file was broken, because an empty store takes its place.
        EXPECT_TRUE(store.Open(file));
        EXPECT_TRUE(Contents(file + ".broken-1") == before) << "the broken file was not kept as it was";
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
        EXPECT_FALSE(store.HasKey("key0"));
        EXPECT_EQ(store.GetInt("stars", 4), 4);
        store.SetInt("stars", 5);
        ASSERT_TRUE(store.Save());
        // Reading the value back from disk shows that the replacement is a working file and not
        // just memory.
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("stars"), 5);
    }
}

TEST_F(PreferenceStoreTest, EachBrokenFileKeepsItsOwnName) {
    std::ofstream(file) << "first";
    PreferenceStore store;
    store.Open(file);
    store.Close();
    // A journal of the first store must not be paired with the new file. Removing a file that is
    // not there is no error, so it does not matter whether closing already took them away.
    fs::remove(file + "-wal");
    fs::remove(file + "-shm");
    std::ofstream(file) << "second";
    // The name ending in 1 is taken by now, so the second file has to get the next number instead
    // of overwriting the first.
    store.Open(file);
    EXPECT_EQ(Contents(file + ".broken-1"), "first");
    EXPECT_EQ(Contents(file + ".broken-2"), "second");
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeOpenedIsLeftAloneAndTheStoreLivesInMemory) {
    fs::create_directories(file);  // a folder where the file should be
    PreferenceStore store;
    // Unlike a broken file, a path that cannot be opened is not moved aside and no new store is
    // made. Values are still served for this run, but Save() reports failure.
    EXPECT_FALSE(store.Open(file));
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_FALSE(fs::exists(file + ".broken-1"));
    store.SetInt("stars", 3);
    EXPECT_EQ(store.GetInt("stars"), 3);
    EXPECT_FALSE(store.Save());
}

TEST_F(PreferenceStoreTest, CurrentFallsBackToMemoryAndForgetsADestroyedStore) {
    PreferenceStore::Current().SetInt("early", 1);  // before any store is set: must not crash
    EXPECT_EQ(PreferenceStore::Current().GetInt("early"), 1);
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        PreferenceStore::SetCurrent(&store);
        PreferenceStore::Current().SetInt("stars", 2);
        EXPECT_EQ(store.GetInt("stars"), 2);
    }
    // The destroyed store must have withdrawn itself, or Current() would refer to a dead object.
    // The fallback store still has its own value and never received the one set while the file
    // store was current.
    EXPECT_EQ(PreferenceStore::Current().GetInt("early"), 1);
    EXPECT_FALSE(PreferenceStore::Current().HasKey("stars"));
    // The fallback store outlives this test, so it is emptied for the ones that follow.
    PreferenceStore::Current().DeleteAll();
}

// The stores a read-only open must read whole: the values the last save left, wherever SQLite keeps them.
TEST_F(PreferenceStoreTest, AReadOnlyStoreServesItsLastSaveAndIsNeverTouched) {
    auto closed = [this] { SaveSettings(0, "Zoë"); };
    // The main file may still say 1 and "old" while the journal says 0 and "Zoë", so a reader that
    // skipped the journal would be caught.
    auto lastSaveInJournal = [this] {
        SaveSettings(1, "old");
        SaveAndDie([](PreferenceStore& store) {
            store.SetInt("settings_music", 0);
            store.SetString("name", "Zoë");
        });
    };
    auto undoneSave = [this, closed] {
        closed();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=DELETE; BEGIN; UPDATE prefs SET value = 1 WHERE key = "
                               "'settings_music'; UPDATE prefs SET value = 'torn' WHERE key = 'name';",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Keep the journal the commit deletes: the store as a crash between its write and that delete leaves it,
        // with a save that must be undone.
        ASSERT_EQ(link((file + "-journal").c_str(), (file + ".kept").c_str()), 0);
        // The commit writes the new values and deletes the journal's name, but the hard link keeps
        // its data. Renamed back, it makes SQLite see an unfinished save: the file says 1 and
        // 'torn', the journal holds the pages to restore.
        ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        fs::rename(file + ".kept", file + "-journal");
    };
    // In an SQLite URI, ? starts the parameters, # the fragment, and %41 stands for A. Such a name
    // must be taken literally, or it would lead to another file or ask for a writable open.
    const struct {
        const char* what;
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"closed after its last save", "prefs.db", closed},
        {"last save still in the journal", "prefs.db", lastSaveInJournal},
        {"a name full of URI characters", "prefs ?mode=rwc#%41.db", closed},
        {"a save cut short, to be undone", "prefs.db", undoneSave},
    };
    for (const auto& [what, name, make] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / name).string();
        errors.clear();
        make();
        const auto before = Folder();

        PreferenceStore store;
        ASSERT_TRUE(store.Open(file, PreferenceStore::OpenMode::ReadOnly));
        EXPECT_TRUE(store.IsReadOnly());
        // The default differs from the saved 0, so a store that failed to read the value would
        // show.
        EXPECT_EQ(store.GetInt("settings_music", 1), 0);
        EXPECT_EQ(store.GetString("name"), "Zoë");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("will not be kept"), std::string::npos) << errors[0];

        store.SetInt("settings_music", 1);  // the child turns the music back on: this run only
        EXPECT_EQ(store.GetInt("settings_music"), 1);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(errors.size(), 1u) << "said once, at open";
        store.Close();
        // Equal bytes and equal names: reading neither folded the journal in, nor undid the torn
        // save on disk, nor left a new file behind.
        EXPECT_EQ(Folder(), before);
    }
}

TEST_F(PreferenceStoreTest, AReadOnlyStoreThatCannotBeReadIsLeftAloneAndTheStoreLivesInMemory) {
    const std::pair<const char*, void (*)(const std::string&)> cases[] = {
        {"no store yet", [](const std::string&) {}},
        {"garbage", MakeGarbage},
        {"foreign prefs table", MakeForeignStore},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        errors.clear();
        make(file);
        const auto before = Folder();

        PreferenceStore store;
        // A read-only open does not create a missing store and does not move a broken one aside,
        // as a writable open would.
        EXPECT_FALSE(store.Open(file, PreferenceStore::OpenMode::ReadOnly));
        EXPECT_FALSE(store.IsOpen());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
        store.SetInt("stars", 3);
        EXPECT_EQ(store.GetInt("stars"), 3);
        EXPECT_FALSE(store.Save());
        store.Close();
        EXPECT_EQ(Folder(), before);
    }
}

// The same, decided by the operating system: the test drops to an unprivileged user (root writes anyway).
TEST_F(PreferenceStoreTest, AStoreThisUserCannotWriteIsOpenedReadOnly) {
    constexpr uid_t NOBODY = 65534;
    if (geteuid() == 0 && access(dir.parent_path().c_str(), X_OK) != 0)
        GTEST_SKIP() << "the temporary folder cannot be entered by another user";
    struct Case {
        const char* what;
        mode_t folderMode;
        bool journalLeft;
    };
    // Mode 0555 lets the user enter and read the folder but not create a journal in it; 0777
    // allows new files, and there only the mode of the store file stands in the way.
    const Case cases[] = {
        {"read-only folder", 0555, false},
        {"read-only folder, last save in the journal", 0555, true},
        {"read-only file in a writable folder", 0777, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(dir, fs::perms::all);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Either way the last saved music value is 0; with a journal left, the 1 is saved first
        // and the 0 follows in the journal.
        SaveSettings(c.journalLeft ? 1 : 0, "Zoë");
        if (c.journalLeft) SaveAndDie([](PreferenceStore& store) { store.SetInt("settings_music", 0); });
        // Includes the journal files, and makes them readable for the user the child switches to.
        for (const auto& entry : fs::directory_iterator(dir)) ASSERT_EQ(chmod(entry.path().c_str(), 0444), 0);
        ASSERT_EQ(chmod(dir.c_str(), c.folderMode), 0);
        const auto before = Folder();

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Groups go first and the user last, because after setuid the process may no longer
            // change its groups. Code 9 tells the parent to skip the test instead of failing it.
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) _exit(9);
            // The child starts with a copy of the parent's list, so it is cleared to count only
            // its own errors.
            errors.clear();
            PreferenceStore store;
            bool opened = store.Open(file);
            store.SetInt("settings_music", 1);
            bool saved = store.Save();
            // The findings travel as one text through the pipe, since a failed check in the child
            // would not be counted in the parent.
            std::string seen = std::string(opened ? "opened" : "not opened") +
                               (store.IsReadOnly() ? " read-only" : "") + (saved ? " saved" : "") +
                               " music=" + std::to_string(store.GetInt("settings_music")) +
                               " errors=" + std::to_string(errors.size());
            store.Close();
            store.Open(file);
            seen += " reopened music=" + std::to_string(store.GetInt("settings_music", -1));
            _exit(write(fds[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size()) ? 0 : 5);
        }
        close(fds[1]);
        std::string seen;
        char buffer[256];
        // Reads until the child's end closes, and before waiting for it, so the child cannot be
        // stuck on a full pipe.
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, static_cast<size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 9) GTEST_SKIP() << "cannot switch to an unprivileged user here";
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // The new value 1 was served but not saved, with one error from opening, and a second open
        // shows the stored 0 again.
        EXPECT_EQ(seen, "opened read-only music=1 errors=1 reopened music=0");
        EXPECT_EQ(Folder(), before);
        // Gives back write permission, without which the next round could not empty the folder.
        fs::permissions(dir, fs::perms::all);
    }
}

// The disk fills while the store is open: every save fails, the grown-up hears it once, and the changes wait
// for the save that finds room again.
TEST_F(PreferenceStoreTest, ADiskThatFillsWhileOpenIsToldOnceAndTheChangesWaitForRoom) {
    SaveSettings(1, "before");
    testsupport::PageCap cap(file, 1);  // no page more than the file has
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    for (int i = 0; i < 3; ++i) {
        // Each text needs about five pages of 4096 bytes, so it cannot fit while the file may not
        // grow.
        store.SetString("drawing_" + std::to_string(i), std::string(20000, 'x'));
        EXPECT_FALSE(store.Save());
    }
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("full"), std::string::npos) << errors[0];
    EXPECT_TRUE(store.HasUnsavedChanges());

    cap.Lift();
    // One save now has to write the three drawings whose own saves failed.
    EXPECT_TRUE(store.Save());
    store.Close();
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.GetString("name"), "before");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reopened.GetString("drawing_" + std::to_string(i)).size(), 20000u) << i;
    EXPECT_EQ(errors.size(), 1u);
}

TEST(DataFolderNotice, IsToldOnceAFolderWhicheverOfItsFilesAsksFirst) {
    // The process id keeps the name unique to this run. The folder is never created, so the
    // answers depend on the path alone.
    const std::string folder = (fs::path(::testing::TempDir()) / ("notice-" + std::to_string(::getpid()))).string();
    EXPECT_TRUE(engine::FirstToTellUnwritable(folder + "/prefs.db"));
    EXPECT_FALSE(engine::FirstToTellUnwritable(folder + "/analytics.sqlite"));
    // The same folder spelt differently must not count as a new one.
    EXPECT_FALSE(engine::FirstToTellUnwritable(folder + "/./prefs.db"));
    EXPECT_TRUE(engine::FirstToTellUnwritable(folder + "/inner/prefs.db")) << "another folder";
    for (int code : {SQLITE_FULL, SQLITE_IOERR_WRITE, SQLITE_IOERR_SHMSIZE, SQLITE_READONLY, SQLITE_CANTOPEN})
        EXPECT_TRUE(engine::IsUnwritableCode(code)) << code;
    // These are about locks, contents or constraints, not about a place that cannot be written, so
    // they must not set off the notice.
    for (int code : {SQLITE_OK, SQLITE_BUSY, SQLITE_LOCKED, SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_CONSTRAINT})
        EXPECT_FALSE(engine::IsUnwritableCode(code)) << code;
}

}  // namespace
