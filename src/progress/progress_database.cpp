/*
 * Keeps stroke attempts in an SQLite table and reads them back. Open must succeed before anything
 * is written: it has OpenFile set up the connection and the prepared insert, which Insert reuses
 * for each row. Insert and Clear both work inside InTransaction, which commits or rolls back and
 * turns a failure into a text. Read and Count share none of that state; they open a read-only
 * connection for the one call and close it again. Writer and readers are tied together by the
 * column order and by the path encoding.
 */
#include "progress/progress_database.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/engine/preference_store.h"
#include "platform/sqlite_statements.h"

namespace progress {
namespace {

using platform::sqlite::BindText;
using platform::sqlite::ColumnText;
using platform::sqlite::Run;

// The order is a contract: Read fetches these by index from 0, while INSERT_ROW has the child as
// ?1, so column n here is parameter n + 2 there. The path, for example, is column 10 and ?12.
// OpenFile also selects these names to test whether an existing table fits.
constexpr const char* COLUMNS =
    "time, catalogue, shape, member, stroke, start, wrong_way, slid_off, seconds, outcome, path";
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS attempts (id INTEGER PRIMARY KEY, child TEXT NOT NULL, time TEXT NOT NULL, "
    "catalogue TEXT NOT NULL, shape TEXT NOT NULL, member INTEGER NOT NULL, stroke INTEGER NOT NULL, "
    "start TEXT NOT NULL, wrong_way INTEGER NOT NULL, slid_off INTEGER NOT NULL, seconds REAL NOT NULL, "
    "outcome TEXT NOT NULL, path BLOB NOT NULL)";
// Having id second lets Read walk one child's rows already in the order it asks for, without a
// sort.
constexpr const char* CREATE_INDEX = "CREATE INDEX IF NOT EXISTS attempts_by_child ON attempts (child, id)";
constexpr const char* INSERT_ROW =
    "INSERT INTO attempts (child, time, catalogue, shape, member, stroke, start, wrong_way, slid_off, seconds, "
    "outcome, path) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)";
// Three floats of four bytes each: t, x, y.
constexpr size_t POINT_BYTES = 12;

// Shifting the bits out, lowest byte first, gives the same bytes whatever the machine's own order.
// 1.0f has the bits 0x3f800000 and is written as 00 00 80 3f.
void PutFloat(std::string& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
}

// The input must be unsigned: a signed byte of 0x80 or more would be sign-extended and spoil the
// higher bits.
float GetFloat(const unsigned char* in) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(in[i]) << (8 * i);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Compares with the same ToString that Insert writes with, so the two cannot drift apart. A new
// enumerator has to join this list, or Read will count its rows as unreadable.
std::optional<StartPlace> ParseStart(std::string_view text) {
    for (StartPlace p : {StartPlace::AtStart, StartPlace::AtEnd, StartPlace::OnTrack})
        if (text == ToString(p)) return p;
    return std::nullopt;
}

std::optional<AttemptOutcome> ParseOutcome(std::string_view text) {
    for (AttemptOutcome o : {AttemptOutcome::Completed, AttemptOutcome::Drained})
        if (text == ToString(o)) return o;
    return std::nullopt;
}

// A read-only connection, or null when the file is not there or cannot be read.
sqlite3* OpenForReading(const std::string& path) {
    // With the error_code overload, a path that cannot be examined counts as no file instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must still be closed;
        // null is accepted too.
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Waits up to two seconds for a lock held by a writer before giving up.
    sqlite3_busy_timeout(db, 2000);
    return db;
}

std::string Absolute(std::string path) {
    // An absolute path can never read as an SQLite URI ("file:...").
    std::error_code ec;
    if (auto absolute = std::filesystem::absolute(path, ec); !ec) return absolute.string();
    return path;
}

}  // namespace

// Made absolute once, so a later change of working directory does not lead to another file.
ProgressDatabase::ProgressDatabase(std::string path) : path_(Absolute(std::move(path))) {}

ProgressDatabase::~ProgressDatabase() { Close(); }

// The statement goes before the connection it belongs to. Both pointers are nulled, so calling
// this repeatedly is harmless, as Open, OpenFile and the destructor do.
void ProgressDatabase::Close() {
    if (insert_) sqlite3_finalize(insert_);
    insert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::vector<std::string> ProgressDatabase::Open() {
    Close();
    std::vector<std::string> reports;
    std::string reason;
    // `reason` is captured by reference, so the text OpenFile leaves there reaches the report
    // below.
    if (platform::sqlite::OpenOrSetAside(
            path_, [&](bool& broken, bool& busy) { return OpenFile(broken, busy, reason); }, "progress",
            "a progress record", reports))
        return reports;
    reports.push_back("progress: cannot open " + path_ + (reason.empty() ? "" : ": " + reason) +
                      "; the strokes traced now are not kept");
    Close();
    return reports;
}

bool ProgressDatabase::OpenFile(bool& broken, bool& busy, std::string& reason) {
    Close();
    platform::sqlite::RecordOpen opened;
    // An "attempts" table of another shape would take our rows wrongly: the file is not ours.
    db_ = platform::sqlite::OpenRecordFile(path_, "attempts",
                                           std::string("SELECT child, ") + COLUMNS + " FROM attempts LIMIT 0", opened);
    broken = opened.broken;
    busy = opened.busy;
    reason = opened.reason;
    lastFailure_ = opened.code;
    // Marked broken, a foreign file is handled like a damaged one.
    if (opened.foreign) {
        reason = "its attempts table is not ours";
        broken = true;
    }
    if (!db_) return false;
    auto failed = [&](int code) {
        lastFailure_ = code;
        broken = engine::IsBrokenDatabaseCode(code);
        // The low byte is the primary code, so extended codes match as well: SQLITE_BUSY_RECOVERY
        // is 261, and 261 & 0xff is 5, SQLITE_BUSY.
        busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
        // Read before Close, because the message belongs to the connection.
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        Close();
        return false;
    };
    int code = SQLITE_OK;
    // The record grows with every stroke and is mostly appended to: a small page cache keeps the app's memory
    // flat over a long session instead of climbing to SQLite's 2 MB default (the OS caches the file anyway).
    if ((code = Run(db_, "PRAGMA cache_size=-256")) != SQLITE_OK) return failed(code);
    if ((code = Run(db_, CREATE_TABLE)) != SQLITE_OK) return failed(code);
    if ((code = Run(db_, CREATE_INDEX)) != SQLITE_OK) return failed(code);
    // Comes after CREATE_TABLE, since preparing fails while the table does not exist.
    if ((code = sqlite3_prepare_v2(db_, INSERT_ROW, -1, &insert_, nullptr)) != SQLITE_OK) return failed(code);
    return true;
}

// Runs `body` between BEGIN and COMMIT; a body that returns false has everything it did rolled
// back. An empty result means success, otherwise it holds the reason.
std::optional<std::string> ProgressDatabase::InTransaction(const std::function<bool()>& body) {
    if (!db_) return "the progress record " + path_ + " is not open";
    // Immediate: the write lock is taken (or waited for) here, not half-way through the rows.
    if (Run(db_, "BEGIN IMMEDIATE") != SQLITE_OK) {
        lastFailure_ = sqlite3_extended_errcode(db_);
        return std::string(sqlite3_errmsg(db_));
    }
    if (body() && Run(db_, "COMMIT") == SQLITE_OK) return std::nullopt;
    // Message and code are taken before ROLLBACK, which would replace them with its own result. A
    // failed COMMIT comes through here too.
    std::string reason = sqlite3_errmsg(db_);
    lastFailure_ = sqlite3_extended_errcode(db_);
    Run(db_, "ROLLBACK");
    return reason;
}

std::optional<std::string> ProgressDatabase::Insert(const std::string& child,
                                                    const std::vector<StrokeAttempt>& attempts) {
    return InTransaction([&] {
        for (const StrokeAttempt& a : attempts) {
            // A reset alone keeps the old bindings, so they are cleared separately before the next
            // row.
            sqlite3_reset(insert_);
            sqlite3_clear_bindings(insert_);
            BindText(insert_, 1, child);
            BindText(insert_, 2, a.when);
            BindText(insert_, 3, a.catalogue);
            BindText(insert_, 4, a.shape);
            sqlite3_bind_int(insert_, 5, a.member);
            sqlite3_bind_int(insert_, 6, a.stroke);
            BindText(insert_, 7, ToString(a.start));
            sqlite3_bind_int(insert_, 8, a.wrongWay ? 1 : 0);
            sqlite3_bind_int(insert_, 9, a.slidOff);
            // SQLite stores NaN as NULL, which the NOT NULL column refuses, and that one row would
            // fail the whole batch.
            sqlite3_bind_double(insert_, 10, std::isfinite(a.seconds) ? a.seconds : 0.0);
            BindText(insert_, 11, ToString(a.outcome));
            const std::string blob = EncodePath(a.path);
            // SQLITE_TRANSIENT makes SQLite take its own copy, as `blob` dies at the end of this
            // pass. An empty path still has a non-null data pointer, so it is stored as a
            // zero-length blob and not as NULL.
            sqlite3_bind_blob(insert_, 12, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            const int code = sqlite3_step(insert_);
            // Reset right after the step, with the result already saved, so the statement is not
            // left active when the transaction ends.
            sqlite3_reset(insert_);
            if (code != SQLITE_DONE) return false;
        }
        return true;
    });
}

// A child without rows is no failure: the DELETE still ends in SQLITE_DONE.
std::optional<std::string> ProgressDatabase::Clear(const std::string& child) {
    return InTransaction([&] {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db_, "DELETE FROM attempts WHERE child = ?1", -1, &statement, nullptr);
        if (code == SQLITE_OK) {
            BindText(statement, 1, child);
            code = sqlite3_step(statement);
        }
        // Runs on every route; finalizing the null left by a failed prepare does nothing.
        sqlite3_finalize(statement);
        return code == SQLITE_DONE;
    });
}

std::vector<StrokeAttempt> ProgressDatabase::Read(const std::string& path, const std::string& child,
                                                  int* unreadable) {
    std::vector<StrokeAttempt> out;
    if (unreadable) *unreadable = 0;
    sqlite3* db = OpenForReading(Absolute(path));
    if (!db) return out;
    sqlite3_stmt* statement = nullptr;
    const std::string sql = std::string("SELECT ") + COLUMNS + " FROM attempts WHERE child = ?1 ORDER BY id";
    // If the statement cannot be prepared, for instance because the table is missing, the result
    // is empty and `unreadable` stays 0.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        BindText(statement, 1, child);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            StrokeAttempt a;
            a.when = ColumnText(statement, 0);
            a.catalogue = ColumnText(statement, 1);
            a.shape = ColumnText(statement, 2);
            a.member = sqlite3_column_int(statement, 3);
            a.stroke = sqlite3_column_int(statement, 4);
            const auto start = ParseStart(ColumnText(statement, 5));
            a.wrongWay = sqlite3_column_int(statement, 6) != 0;
            a.slidOff = sqlite3_column_int(statement, 7);
            a.seconds = static_cast<float>(sqlite3_column_double(statement, 8));
            const auto outcome = ParseOutcome(ColumnText(statement, 9));
            const auto path = DecodePath(sqlite3_column_blob(statement, 10),
                                         static_cast<size_t>(sqlite3_column_bytes(statement, 10)));
            // One bad field drops the whole row, but only that row: it is counted and reading goes
            // on.
            const bool sound = start && outcome && path && a.member >= 0 && a.stroke >= 0 && a.slidOff >= 0 &&
                               std::isfinite(a.seconds) && a.seconds >= 0;
            if (!sound) {
                if (unreadable) ++*unreadable;
                continue;
            }
            a.start = *start;
            a.outcome = *outcome;
            a.path = std::move(*path);
            out.push_back(std::move(a));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return out;
}

// Counts rows without decoding them, so the number includes those Read would leave out as
// unreadable.
int ProgressDatabase::Count(const std::string& path, const std::string& child) {
    sqlite3* db = OpenForReading(Absolute(path));
    if (!db) return 0;
    int count = 0;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM attempts WHERE child = ?1", -1, &statement, nullptr) ==
        SQLITE_OK) {
        BindText(statement, 1, child);
        if (sqlite3_step(statement) == SQLITE_ROW) count = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return count;
}

std::string ProgressDatabase::EncodePath(const std::vector<PathPoint>& path) {
    std::string out;
    out.reserve(path.size() * POINT_BYTES);
    for (const PathPoint& p : path) {
        PutFloat(out, p.t);
        PutFloat(out, p.x);
        PutFloat(out, p.y);
    }
    return out;
}

std::optional<std::vector<PathPoint>> ProgressDatabase::DecodePath(const void* bytes, size_t size) {
    std::vector<PathPoint> path;
    // Checked before the pointer, because SQLite returns null for a zero-length blob: an empty
    // path is valid, not unreadable.
    if (size == 0) return path;
    // Only whole points are accepted: 24 bytes are two points, while 30 leave a remainder of 6 and
    // are refused.
    if (!bytes || size % POINT_BYTES != 0) return std::nullopt;
    const auto* in = static_cast<const unsigned char*>(bytes);
    path.reserve(size / POINT_BYTES);
    for (size_t at = 0; at < size; at += POINT_BYTES) {
        // The offsets 0, 4 and 8 mirror the order in which EncodePath writes t, x and y.
        const PathPoint p{GetFloat(in + at), GetFloat(in + at + 4), GetFloat(in + at + 8)};
        if (!std::isfinite(p.t) || !std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
        path.push_back(p);
    }
    return path;
}

}  // namespace progress
