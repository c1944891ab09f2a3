// The analytics database on its own: a file another connection holds locked as it opens is waited for, never
// taken for someone else's; a disk that fills under it is told once for the whole data folder.
#include "telemetry/analytics_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/preference_store.h"
#include "platform/lock_on_statement.h"
#include "platform/page_cap.h"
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

// How often a batch of rows that does not fit tells of it: a throw from Append, or a reason from Commit.
int Tellings(AnalyticsDatabase& db, int batches) {
    int told = 0;
    for (int b = 0; b < batches; ++b) {
        db.Begin();
        try {
            for (int i = 0; i < 20; ++i)
                db.Append("vendor", AnalyticsDatabase::KIND_EVENT, "drawing", "path", std::string(2000, 'x'));
        } catch (const std::runtime_error&) {
            ++told;
        }
        if (db.Commit()) ++told;
    }
    return told;
}

TEST(AnalyticsDatabaseTest, ADiskThatFillsIsToldOnceForItsFolderAndTheRowsBeforeAreKept) {
    const fs::path dir = testsupport::MakeTempFolder("analytics-full");
    for (const bool toldAlready : {false, true}) {
        SCOPED_TRACE(toldAlready ? "the folder told already" : "the first to find it");
        const fs::path data = dir / (toldAlready ? "told" : "first");
        const std::string path = (data / "analytics.sqlite").string();
        {
            AnalyticsDatabase db(path);
            ASSERT_EQ(db.Open(), std::vector<std::string>{});
            Append(db, {"before"});
        }
        if (toldAlready) {
            ASSERT_TRUE(engine::FirstToTellUnwritable((data / "prefs.db").string()));
        }
        testsupport::PageCap cap(path, 1);
        AnalyticsDatabase db(path);
        ASSERT_EQ(db.Open(), std::vector<std::string>{});
        EXPECT_EQ(Tellings(db, 3), toldAlready ? 0 : 1);

        cap.Lift();
        Append(db, {"after"});
        db.Close();
        const auto names = Names(AnalyticsDatabase::ReadRows(path));
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), "before");
        EXPECT_EQ(names.back(), "after");
    }
    fs::remove_all(dir);
}

}  // namespace
