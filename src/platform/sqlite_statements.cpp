#include "platform/sqlite_statements.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/engine/preference_store.h"

namespace platform::sqlite {
namespace {

constexpr int BUSY_OPEN_TRIES = 10;
constexpr std::chrono::milliseconds BUSY_OPEN_PAUSE{20};

}  // namespace

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // The length is passed because a string_view need not end in a NUL; SQLITE_TRANSIENT makes
    // SQLite copy the text, so the view may die before the statement runs.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its length.
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

int Run(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (code == SQLITE_OK || code == SQLITE_ROW) code = sqlite3_step(statement);
    if (code == SQLITE_DONE) code = SQLITE_OK;
    sqlite3_finalize(statement);
    return code;
}

std::optional<std::string> FirstText(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::optional<std::string> out;
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) out = ColumnText(statement, 0);
        // A query without rows is a success too: code is SQLITE_OK and the result is empty, so
        // callers check both.
        if (code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return out;
}

sqlite3* OpenRecordFile(const std::string& path, const char* table, const std::string& probe, RecordOpen& out) {
    out = {};
    sqlite3* db = nullptr;
    auto failed = [&](int code) -> sqlite3* {
        out.code = code;
        out.broken = engine::IsBrokenDatabaseCode(code);
        // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT, 517, masks
        // to 5, SQLITE_BUSY.
        out.busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
        // The message belongs to the connection, so it is copied before the close; without a
        // connection the code's general text serves.
        out.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close_v2(db);
        return nullptr;
    };
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return failed(code);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    // SQLite opens files lazily, so a file that is no database usually shows itself at this first
    // read, as an error code rather than a row.
    auto check = FirstText(db, "PRAGMA quick_check(1)", code);
    if (code != SQLITE_OK) return failed(code);
    if (check && *check != "ok") {
        out.reason = "damaged: " + *check;
        out.broken = true;
        sqlite3_close_v2(db);
        return nullptr;
    }
    const std::string count = std::string("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '") +
                              table + "'";
    auto tables = FirstText(db, count.c_str(), code);
    if (code != SQLITE_OK) return failed(code);
    // The count arrives as text. A new file gives "0" and skips the probe, which would fail on the
    // absent table.
    if (tables && *tables != "0" && (code = Run(db, probe.c_str())) != SQLITE_OK) {
        failed(code);
        // A table we could not read for a lock may well be ours: never call the file someone else's for that.
        out.foreign = !out.busy;
        return nullptr;
    }
    // WAL mode is stored in the file itself, so the switch waits until the checks above have
    // accepted it.
    FirstText(db, "PRAGMA journal_mode=WAL", code);
    if (code != SQLITE_OK) return failed(code);
    if ((code = Run(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return failed(code);
    return db;
}

bool RetryWhileBusy(const std::function<bool(bool& busy)>& open) {
    for (int tries = 1;; ++tries) {
        bool busy = false;
        if (open(busy)) return true;
        // With 10 tries there are at most 9 pauses, 180 ms in all, besides any time spent inside
        // open.
        if (!busy || tries >= BUSY_OPEN_TRIES) return false;
        std::this_thread::sleep_for(BUSY_OPEN_PAUSE);
    }
}

bool OpenOrSetAside(const std::string& path, const std::function<bool(bool& broken, bool& busy)>& open,
                    const std::string& label, const std::string& notOurs, std::vector<std::string>& reports) {
    std::error_code ec;
    if (auto folder = std::filesystem::path(path).parent_path(); !folder.empty())
        std::filesystem::create_directories(folder, ec);
    bool broken = false;
    // The worker's own thread: waiting out another connection here holds up no frame.
    auto tryOpen = [&] { return RetryWhileBusy([&](bool& busy) { return open(broken, busy); }); };
    if (tryOpen()) return true;
    // A file that stayed busy or failed otherwise remains in place; only one flagged broken is
    // moved.
    if (!broken) return false;
    std::string error;
    if (auto target = engine::MoveDatabaseAside(path, error)) {
        reports.push_back(label + ": " + path + " is not " + notOurs + "; moved it to " + *target +
                          " and started a fresh one");
        // The path is free now, so open can create a new file; a failure here is final and moves
        // nothing again.
        return tryOpen();
    }
    reports.push_back(label + ": " + error);
    return false;
}

}  // namespace platform::sqlite
