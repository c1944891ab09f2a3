// The installed app: `cmake --install` lays out a prefix that runs wherever it is moved, far from the source.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "platform/backends/install_run.h"

namespace {

namespace fs = std::filesystem;
using installtest::RunProgram;
using installtest::TempFolder;

// Parses the text as one JSON value per line and keeps those whose "ev" equals `kind`, or every
// line when `kind` is empty. A line that is not JSON, a blank one included, makes parse throw and
// fails the calling test, so a stray print on the program's standard output does not go unnoticed.
std::vector<nlohmann::json> JsonLines(const std::string& text, const std::string& kind = "") {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (kind.empty() || j["ev"] == kind) lines.push_back(j);
    }
    return lines;
}

// Width and height from a PNG's header, {0, 0} when it is not one.
std::pair<unsigned, unsigned> PngSize(const fs::path& file) {
    const std::string bytes = installtest::ReadFile(file);
    // A PNG starts with an 8-byte signature, then a 4-byte chunk length and the chunk type at
    // offset 12. Width and height follow at 16 and 20, so 24 bytes are the least that can be read
    // here.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        unsigned v = 0;
        // The cast matters: a plain char may be signed, and the last byte of width 128 (00 00 00
        // 80) would then extend its sign over the higher bits. For 256 the bytes 00 00 01 00 shift
        // up to 1 * 256 + 0.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

// The tests share one installed tree, so a test that changes it must put it back before it ends.
// An empty `prefix` doubles as the sign that installing failed.
class InstallTest : public ::testing::Test {
protected:
    // One prefix for the whole suite: installed once, then moved away from where it was installed.
    static void SetUpTestSuite() {
        work = new TempFolder("install_test");
        // mkdtemp makes the folder with mode 0700, which would keep that user from reaching the
        // program inside.
        chmod(work->path.c_str(), 0755);  // one test runs the copy as another user
        const fs::path staging = work->path / "staging";
        auto install = RunProgram({ABC_CMAKE_COMMAND, "--install", ABC_BUILD_DIR, "--prefix", staging.string()},
                                  work->path);
        installLog = install.out + install.err;
        // Returning here leaves `prefix` empty, so SetUp stops each test before its body and shows
        // the captured log.
        if (install.status != 0) return;
        fs::create_directories(work->path / "elsewhere");
        prefix = work->path / "elsewhere" / "moved";
        // rename does not create the target's parent, hence the folder made above. Afterwards the
        // staging path no longer exists, so anything in the install that still points to it breaks
        // in the tests.
        fs::rename(staging, prefix);
    }
    static void TearDownTestSuite() {
        delete work;
        work = nullptr;
    }
    void SetUp() override { ASSERT_FALSE(prefix.empty()) << "cmake --install failed:\n" << installLog; }

    static inline TempFolder* work = nullptr;
    static inline fs::path prefix;
    static inline std::string installLog;
};

TEST_F(InstallTest, ThePrefixHoldsTheAppItsContentAMenuEntryAndIcons) {
    EXPECT_TRUE(access((prefix / "bin/abc-tracing").c_str(), X_OK) == 0);
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/abc-tracing/shapes/upper.json"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/abc-tracing/audio/sfx/shape_complete.wav"));
    EXPECT_FALSE(fs::is_symlink(prefix / "share/abc-tracing")) << "a copy, not a link back to the source";

    const fs::path entry = prefix / "share/applications/abc-tracing.desktop";
    const std::string text = installtest::ReadFile(entry);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // file begins with the group header.
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    // The newline on both sides makes each entry match as a whole line, not as part of a longer
    // one.
    for (const char* line :
         {"\nType=Application\n", "\nExec=abc-tracing\n", "\nIcon=abc-tracing\n", "\nName=ABC Tracing\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    if (system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        auto check = RunProgram({"/bin/sh", "-c", "desktop-file-validate '" + entry.string() + "'"}, work->path);
        EXPECT_EQ(check.status, 0) << check.out << check.err;
        EXPECT_EQ(check.out + check.err, "") << "hints and warnings count too";
    }
    for (unsigned size : {48u, 128u, 256u}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(prefix / "share/icons/hicolor" / name / "apps/abc-tracing.png"), std::make_pair(size, size))
            << name;
    }
}

TEST_F(InstallTest, AMovedInstallStartsAndTracesALetterFromItsOwnContent) {
    TempFolder run("install_run");
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the program starts.
    std::ofstream(run.path / "s") << "wait 0.2\ntrace 0.3\nwait 0.5\n";
    const std::vector<std::string> args = {(prefix / "bin/abc-tracing").string(), "--headless", "--scene", "Playground",
                                           "--shape", "UShapesManager:1", "--script", (run.path / "s").string(),
                                           "--data-dir", (run.path / "data").string()};
    auto result = RunProgram(args, run.path);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(JsonLines(result.out, "error").empty()) << result.out;
    auto shapes = JsonLines(result.out, "shape");
    ASSERT_EQ(shapes.size(), 1u) << result.out;
    EXPECT_EQ(shapes[0]["name"], "A-upper");
    EXPECT_EQ(shapes[0]["action"], "complete");

    // Its content is the prefix's own: without it the copy refuses to start and says where it looked.
    fs::rename(prefix / "share/abc-tracing", prefix / "share/abc-tracing.away");
    result = RunProgram(args, run.path);
    // Renamed back before the checks below, so the other tests find the content again whatever
    // this run did.
    fs::rename(prefix / "share/abc-tracing.away", prefix / "share/abc-tracing");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find((prefix / "share/abc-tracing").string()), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << "nothing ran";
}

// A data folder the user cannot write (a shared machine, a locked-down account): the settings a grown-up
// saved still apply, and the app says once that changes will not be kept.
TEST_F(InstallTest, AReadOnlyDataFolderKeepsTheSavedSettings) {
    TempFolder run("install_readonly");
    if (access(run.path.parent_path().c_str(), X_OK) != 0) GTEST_SKIP() << "the temporary folder is private";
    ASSERT_EQ(chmod(run.path.c_str(), 0755), 0);
    // The captured run.out and run.err go to the working folder. Keeping it apart from the data
    // folder lets the last check count the data folder's files.
    const fs::path data = run.path / "data", cwd = run.path / "cwd";
    fs::create_directories(data);
    fs::create_directories(cwd);
    ASSERT_EQ(chmod(cwd.c_str(), 0777), 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &db), SQLITE_OK);
    // The WAL mode is stored in the database file itself. SQLite normally wants -wal and -shm
    // files beside such a database, which makes a folder that cannot be written the hard case.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT "
                           "NULL, value); INSERT INTO prefs VALUES ('settings_music', 'int', 0);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closing the last connection folds the log into prefs.db and removes the side files. This has
    // to come before the modes are locked and the bytes are read for comparison.
    sqlite3_close(db);
    ASSERT_EQ(chmod((data / "prefs.db").c_str(), 0444), 0);
    // 0555 still lets others list and enter the folder, but not create files in it.
    ASSERT_EQ(chmod(data.c_str(), 0555), 0);
    std::ofstream(run.path / "s") << "trace 0.3\nwait 0.5\n";
    const std::string before = installtest::ReadFile(data / "prefs.db");

    auto result = RunProgram({(prefix / "bin/abc-tracing").string(), "--headless", "--scene", "Playground", "--shape",
                              "UShapesManager:1", "--script", (run.path / "s").string(), "--data-dir", data.string()},
                             cwd, true);
    // Checked before the general status check, since a machine that cannot switch users says
    // nothing about the app.
    if (result.status == installtest::CANNOT_RUN_UNPRIVILEGED)
        GTEST_SKIP() << "cannot run as an unprivileged user here";
    ASSERT_EQ(result.status, 0) << result.err;
    auto errors = JsonLines(result.out, "error");
    ASSERT_EQ(errors.size(), 1u) << result.out;
    EXPECT_NE(errors[0]["message"].get<std::string>().find("changes will not be kept"), std::string::npos);
    EXPECT_EQ(JsonLines(result.out, "shape").size(), 1u);
    // The stored settings_music of 0 has to reach the app for this to hold: the shape is
    // completed, yet its jingle must not be played.
    for (const auto& audio : JsonLines(result.out, "audio"))
        EXPECT_NE(audio["clip"], "shape_complete") << "the music and jingles were turned off";
    EXPECT_EQ(installtest::ReadFile(data / "prefs.db"), before);
    // The one entry is prefs.db; a leftover -wal, -shm or journal file would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1) << "no journal files";
}

}  // namespace
