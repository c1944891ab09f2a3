// The analytics database on its own: a file another connection holds locked as it opens is waited for, never
// taken for someone else's.
#include "telemetry/analytics_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/lock_on_statement.h"
#include "telemetry/analytics_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::vector<AnalyticsDatabase::Row>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.name);
    return names;
}

void Append(AnalyticsDatabase& db, const std::vector<std::string>& names) {
    db.Begin();
    for (const auto& name : names) db.Append("firebase", AnalyticsDatabase::KIND_EVENT, name, "p", "v");
    ASSERT_EQ(db.Commit(), std::nullopt);
}

TEST(AnalyticsDatabaseTest, ATableLockedByAnotherConnectionAsItOpensIsWaitedForAndKeepsItsRows) {
    const fs::path dir = testsupport::MakeTempFolder("analytics-db");
    const std::string path = (dir / "analytics.sqlite").string();
    {
        AnalyticsDatabase db(path);
        ASSERT_EQ(db.Open(), std::vector<std::string>{});
        Append(db, {"first", "second"});
    }
    // A rollback-journal file (as an older copy of the app may leave it), so the lock can land between reads.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    {
        // Locked just as the open asks whether the "events" table is ours.
        testsupport::LockOnStatement lock(path, "SELECT time, sink, kind, name, parameter, value FROM events");
        AnalyticsDatabase db(path);
        EXPECT_EQ(db.Open(), std::vector<std::string>{});
        EXPECT_EQ(lock.Taken(), 1) << "the lock landed on the table probe";
        ASSERT_TRUE(db.IsOpen());
        Append(db, {"third"});
    }
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".broken"), std::string::npos) << entry.path();
    EXPECT_EQ(Names(AnalyticsDatabase::ReadRows(path)), (std::vector<std::string>{"first", "second", "third"}));
    fs::remove_all(dir);
}

}  // namespace
