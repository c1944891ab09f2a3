// Opening a record file: a table that does not answer our columns is foreign, one that is only locked is busy.
#include "platform/sqlite_statements.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "platform/lock_on_statement.h"

namespace {

namespace fs = std::filesystem;

// LIMIT 0 asks for no rows, yet SQLite refuses the statement if a named column is missing, so it
// tests the table's shape alone. The same text tells the lock helper which statement to wait for.
constexpr const char* PROBE = "SELECT name, value FROM records LIMIT 0";

struct ProbeCase {
    const char* what;
    const char* table;  // the table the file holds
    bool lockOnProbe;
    bool foreign, busy;
};

class RecordFileOpen : public ::testing::TestWithParam<ProbeCase> {
protected:
    void SetUp() override {
        fs::create_directories(dir);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The parameter supplies only the column list; the table name stays the same, so a foreign
        // table differs by its columns.
        const std::string create = std::string("CREATE TABLE records ") + GetParam().table;
        EXPECT_EQ(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The process id keeps parallel runs apart. This member must stay above path, whose
    // initialiser uses it.
    const fs::path dir = fs::path(::testing::TempDir()) / ("abc-record-open-" + std::to_string(::getpid()));
    const std::string path = (dir / "records.sqlite").string();
};

TEST_P(RecordFileOpen, TellsAForeignTableFromALockedOne) {
    const ProbeCase& c = GetParam();
    platform::sqlite::RecordOpen opened;
    sqlite3* db = nullptr;
    {
        // Without a wanted lock the helper is still installed, with a prefix that no statement
        // matches.
        testsupport::LockOnStatement lock(path, c.lockOnProbe ? PROBE : "no statement starts like this");
        db = platform::sqlite::OpenRecordFile(path, "records", PROBE, opened);
        // Proves that the lock landed on the probe, so the busy result has the intended cause.
        EXPECT_EQ(lock.Taken(), c.lockOnProbe ? 1 : 0);
    }
    EXPECT_EQ(db != nullptr, !c.foreign && !c.busy) << opened.reason;
    EXPECT_EQ(opened.foreign, c.foreign) << opened.reason;
    EXPECT_EQ(opened.busy, c.busy) << opened.reason;
    EXPECT_FALSE(opened.broken);
    // SQLite accepts a null handle here, so the refused cases need no branch.
    sqlite3_close_v2(db);
}

INSTANTIATE_TEST_SUITE_P(
    Probes, RecordFileOpen,
    ::testing::Values(ProbeCase{"ours", "(name TEXT, value TEXT)", false, false, false},
                      ProbeCase{"someone else's", "(title TEXT)", false, true, false},
                      ProbeCase{"ours, locked as it is probed", "(name TEXT, value TEXT)", true, false, true}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "someone else's" becomes
        // "someone_else_s".
        std::string name;
        for (char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

}  // namespace
