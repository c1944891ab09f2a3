/*
 * Writes analytics rows to SQLite through one connection and one prepared insert statement. Open
 * gets both ready through OpenFile, which tells the set-aside helper whether the file is broken or
 * merely busy. Rows then go in through Append, grouped when Begin and Commit surround them.
 * Failures are returned or thrown as text, and those caused by an unwritable disk are told once
 * and then dropped.
 */
#include "telemetry/analytics_database.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/engine/preference_store.h"
#include "shell/local_storage.h"
#include "platform/sqlite_statements.h"

namespace {

using platform::sqlite::BindText;
using platform::sqlite::ColumnText;
using platform::sqlite::Run;

constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, time TEXT NOT NULL, sink TEXT NOT NULL, "
    "kind TEXT NOT NULL, name TEXT NOT NULL, parameter TEXT NOT NULL, value TEXT NOT NULL)";
constexpr const char* INSERT_ROW =
    "INSERT INTO events (time, sink, kind, name, parameter, value) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";

}  // namespace

AnalyticsDatabase::AnalyticsDatabase(std::string path) : path_(std::move(path)) {
    // An absolute path can never read as an SQLite URI ("file:...").
    std::error_code ec;
    // When the path cannot be made absolute, it stays as it was given.
    if (auto absolute = std::filesystem::absolute(path_, ec); !ec) path_ = absolute.string();
}

AnalyticsDatabase::~AnalyticsDatabase() { Close(); }

void AnalyticsDatabase::Close() {
    // The statement is finalized before its connection: sqlite3_close_v2 would otherwise keep the
    // connection alive until the last statement goes. Clearing the pointers lets Close run again
    // harmlessly, as Open, OpenFile and the destructor rely on.
    if (insert_) sqlite3_finalize(insert_);
    insert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    inTransaction_ = false;
}

std::vector<std::string> AnalyticsDatabase::Open() {
    Close();
    droppingQuietly_ = false;
    std::vector<std::string> reports;
    std::string reason;
    // The helper may call OpenFile several times, so each attempt begins by closing what the
    // former one left.
    if (platform::sqlite::OpenOrSetAside(
            path_, [&](bool& broken, bool& busy) { return OpenFile(broken, busy, reason); }, "analytics",
            "an analytics database", reports))
        return reports;
    // openCode_ outlives the connection, which a failed OpenFile has already closed, so the cause
    // can still be judged here.
    const bool unwritable = engine::IsUnwritableCode(openCode_);
    Close();
    // A disk that takes no writes drops the rows without a word after the one report (a sink failing on every
    // row would only say it again).
    droppingQuietly_ = unwritable;
    // Only an unwritable disk can be passed over in silence; a failure with another cause is
    // reported each time.
    if (unwritable && (unwritableTold_ || !engine::FirstToTellUnwritable(path_))) return reports;
    reports.push_back("analytics: cannot open " + path_ + (reason.empty() ? "" : ": " + reason) +
                      "; analytics calls of this run are not recorded" + (unwritable ? engine::UNWRITABLE_NOTE : ""));
    return reports;
}

bool AnalyticsDatabase::OpenFile(bool& broken, bool& busy, std::string& reason) {
    Close();
    platform::sqlite::RecordOpen opened;
    // Someone else's "events" table would take our rows in the wrong shape; treat the file as not ours (a table
    // locked by another connection is not foreign: that file is left where it is).
    db_ = platform::sqlite::OpenRecordFile(path_, "events",
                                           "SELECT time, sink, kind, name, parameter, value FROM events LIMIT 0", opened);
    openCode_ = opened.code;
    broken = opened.broken || opened.foreign;
    busy = opened.busy;
    reason = opened.reason;
    if (!db_) return false;
    auto failed = [&](int code) {
        openCode_ = code;
        broken = engine::IsBrokenDatabaseCode(code);
        // SQLite's extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is
        // 517, and 517 & 0xff gives 5, which is SQLITE_BUSY.
        busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
        // The message belongs to the connection, so it is copied before Close lets that go.
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        Close();
        return false;
    };
    int code = SQLITE_OK;
    if ((code = Run(db_, CREATE_TABLE)) != SQLITE_OK) return failed(code);
    // Prepared once and reused for each row until Close. The table must exist first, or preparing
    // fails.
    code = sqlite3_prepare_v2(db_, INSERT_ROW, -1, &insert_, nullptr);
    if (code != SQLITE_OK) return failed(code);
    return true;
}

void AnalyticsDatabase::Begin() {
    if (!db_ || inTransaction_) return;
    // If BEGIN fails the flag stays false: Commit then does nothing, and each row is committed by
    // itself as it is inserted.
    inTransaction_ = Run(db_, "BEGIN") == SQLITE_OK;
}

std::optional<std::string> AnalyticsDatabase::Commit() {
    if (!db_ || !inTransaction_) return std::nullopt;
    // Cleared before the outcome is known, so that the next Begin can start afresh whichever way
    // this one ends.
    inTransaction_ = false;
    // SQLite ended the transaction itself on a failed row (a full disk does that): that row's failure was the
    // one to tell.
    if (sqlite3_get_autocommit(db_)) return std::nullopt;
    if (Run(db_, "COMMIT") == SQLITE_OK) return std::nullopt;
    // Reason and code are read before the ROLLBACK, which would replace them with its own result.
    std::string reason = sqlite3_errmsg(db_);
    const int code = sqlite3_extended_errcode(db_);
    // A failed COMMIT can leave the transaction open. Rolling back gives up this batch's rows but
    // lets a later BEGIN succeed.
    Run(db_, "ROLLBACK");
    if (TellUnwritable(code))
        return path_ + ": " + reason + (engine::IsUnwritableCode(code) ? engine::UNWRITABLE_NOTE : "");
    return std::nullopt;
}

void AnalyticsDatabase::Append(std::string_view sink, std::string_view kind, std::string_view name,
                               std::string_view parameter, std::string_view value) {
    if (!insert_ && droppingQuietly_) return;  // the grown-up knows this run keeps nothing
    if (!insert_) throw std::runtime_error("the analytics database " + path_ + " is not open");
    // A statement that has been stepped refuses new bindings until it is reset. Clearing the old
    // values as well keeps the former row's text out of this one.
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    BindText(insert_, 1, LocalStorage::FormatTime(sendTime_));
    BindText(insert_, 2, sink);
    BindText(insert_, 3, kind);
    BindText(insert_, 4, name);
    BindText(insert_, 5, parameter);
    BindText(insert_, 6, value);
    if (sqlite3_step(insert_) != SQLITE_DONE) {
        std::string reason = sqlite3_errmsg(db_);
        const int code = sqlite3_extended_errcode(db_);
        sqlite3_reset(insert_);
        if (TellUnwritable(code))
            throw std::runtime_error("cannot write to " + path_ + ": " + reason +
                                     (engine::IsUnwritableCode(code) ? engine::UNWRITABLE_NOTE : ""));
    }
}

bool AnalyticsDatabase::TellUnwritable(int code) const {
    // The first-to-tell question is put only for an unwritable code, so other failures never touch
    // that record.
    return !engine::IsUnwritableCode(code) || engine::FirstToTellUnwritable(path_);
}

std::vector<AnalyticsDatabase::Row> AnalyticsDatabase::ReadRows(const std::string& path) {
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Waits up to two seconds for a lock held by the writing connection before giving up.
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT time, sink, kind, name, parameter, value FROM events ORDER BY id", -1,
                               &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                rows.push_back({ColumnText(statement, 0), ColumnText(statement, 1), ColumnText(statement, 2),
                                ColumnText(statement, 3), ColumnText(statement, 4), ColumnText(statement, 5)});
        // Finalizing a null statement does nothing, so this also serves a failed prepare.
        sqlite3_finalize(statement);
    }
    // A failed open usually still hands back a connection that has to be closed, so this stands
    // outside the check.
    sqlite3_close_v2(db);
    return rows;
}
