/*
 * Keeps typed key/value settings in memory and mirrors them to a "prefs" table in an SQLite file.
 * Open loads the table into `values`, which the getters read; setters and deletes change `values`
 * at once and also note the change in `pending` or `clearAll`, and only Save carries those to
 * disk, in one transaction. Open tries a normal read-write store first, falls back to loading a
 * store it cannot write, and moves a damaged or foreign file aside to start afresh. When none of
 * that works, the object still serves as a memory-only store. Open discards whatever was in
 * memory, so it has to come before the first setter.
 */
#include "platform/engine/preference_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "platform/engine/trace.h"

namespace engine {
namespace {

// These words are stored in the `kind` column and compared again by ReadAll. Changing one makes
// rows saved earlier under the old word count as unreadable.
constexpr const char* KIND_INT = "int";
constexpr const char* KIND_FLOAT = "float";
constexpr const char* KIND_STRING = "string";

// A function-local static exists from its first use, so the slot works even when called during
// static initialisation. It is returned by reference so that callers can assign to it.
PreferenceStore*& CurrentSlot() {
    static PreferenceStore* current = nullptr;
    return current;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// On failure SQLite leaves `raw` null, so the result is an empty Statement and `code` tells why.
// Check `code` before stepping.
Statement Prepare(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

bool Exec(sqlite3* db, const char* sql, int& code) {
    code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view may end before the
    // statement is stepped.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its byte count, because fetching may convert the value and change
    // its length. Using the count keeps text with embedded zero bytes whole; SQL NULL gives an
    // empty string.
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// "file:" URI of an absolute path that SQLite opens without locks, journal files or change checks.
std::string ImmutableUri(const std::string& absolutePath) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : absolutePath) {
        // Anything outside this set is percent-encoded: a space (0x20) becomes "%20" from its high
        // and low four bits. A raw "?" in a folder name would otherwise end the path and start the
        // URI's parameters.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(HEX[c >> 4]);
            uri.push_back(HEX[c & 15]);
        }
    }
    return uri + "?immutable=1";
}

// A private scratch folder, removed with this object.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        auto base = std::filesystem::temp_directory_path(ec);
        std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / "abc-prefs-XXXXXX").string();
        // mkdtemp overwrites the X's in `pattern` with the name it made, so `folder` is set from
        // it only after success.
        if (mkdtemp(pattern.data())) folder = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
    // A copy would remove the folder while the other object still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string folder;  // empty when none could be made
};

}  // namespace

// Unsaved changes are dropped here, since Close does not write them; call Save first to keep them.
// The current slot is cleared only if it points at this store, so another store made current
// meanwhile stays.
PreferenceStore::~PreferenceStore() {
    Close();
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

// With no store set, callers share one fallback for the whole process, which stays in memory
// unless someone opens it.
PreferenceStore& PreferenceStore::Current() {
    static PreferenceStore fallback;
    return CurrentSlot() ? *CurrentSlot() : fallback;
}

// Only the pointer is kept; the caller still owns the store. Null brings the fallback back.
void PreferenceStore::SetCurrent(PreferenceStore* store) { CurrentSlot() = store; }

void PreferenceStore::Close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    values.clear();
    pending.clear();
    clearAll = false;
    readOnly = false;
}

// True means saved settings were loaded or a fresh store is ready, and that includes a store that
// can only be read. False means memory only: setters and getters still work, but Save returns
// false.
bool PreferenceStore::Open(const std::string& file, OpenMode mode) {
    Close();
    if (file.empty()) {
        path.clear();
        Trace::Error("PreferenceStore: no file given; preferences stay in memory");
        return false;
    }
    // An absolute path can never read as an SQLite URI ("file:...").
    std::error_code ec;
    auto absolute = std::filesystem::absolute(file, ec);
    path = ec ? file : absolute.string();
    // A failure here needs no check of its own: with the folder missing, CanWrite returns false
    // and OpenReadOnly reports it.
    if (auto folder = std::filesystem::path(path).parent_path(); !folder.empty())
        std::filesystem::create_directories(folder, ec);

    // Decided before SQLite opens anything: a read-write open of a read-only store "works" until the first
    // write, and WAL mode wants to create its journal files beside it.
    if (mode == OpenMode::ReadOnly || !CanWrite()) return OpenReadOnly();
    bool broken = false;
    int code = SQLITE_OK;
    if (OpenFile(broken, code) && ReadAll(broken)) return true;
    // Extended codes carry the primary code in the low byte: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR.
    const int primary = code & 0xff;
    if (primary == SQLITE_READONLY || primary == SQLITE_IOERR || primary == SQLITE_FULL) {
        // Read-only in a way the access check cannot see (a read-only mount seen through a writable path...), or
        // a disk too full to take the journal: the saved settings can still be read.
        sqlite3_close_v2(db);
        db = nullptr;
        return OpenReadOnly();
    }
    // Only damage or a foreign table leads here. A busy database, for one, leaves `broken` false,
    // and the file stays where it is.
    if (broken) {
        MoveAside();
        // If the move failed, the old file is still at `path` and must not be opened again as if
        // it were fresh.
        if (!std::filesystem::exists(path, ec) && OpenFile(broken, code) && ReadAll(broken)) return true;
    }
    Trace::Error("PreferenceStore: cannot open " + path + (db ? std::string(": ") + sqlite3_errmsg(db) : "") +
                 "; preferences stay in memory");
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    values.clear();
    return false;
}

// The folder itself must be writable because SQLite creates its journal files there. A missing
// file passes, since it can be created; an existing one must allow both reading and writing.
bool PreferenceStore::CanWrite() const {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) return false;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string file = path + suffix;
        if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), R_OK | W_OK) != 0) return false;
    }
    return true;
}

// Loads the values once and closes the database again, so `db` stays null afterwards and Save
// takes its memory-only branch.
bool PreferenceStore::OpenReadOnly() {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Trace::Error("PreferenceStore: " + path +
                     " cannot be written and holds no store yet; settings last this run only");
        return false;
    }
    // A journal left non-empty holds the last saves (WAL) or a save to undo (rollback). Reading it in place
    // needs files a read-only folder cannot take, so read a private copy; with none, the file alone is whole.
    std::vector<const char*> journals;
    for (const char* suffix : {"-wal", "-journal"}) {
        // A missing journal sets `ec` and is passed over just like an empty one.
        const auto size = std::filesystem::file_size(path + suffix, ec);
        if (!ec && size > 0) journals.push_back(suffix);
    }
    std::string why;
    bool read = false;
    if (journals.empty()) {
        read = ReadSnapshot(path, true, why);
    } else {
        ScratchFolder scratch;
        // SQLite finds a journal by adding the suffix to the database's name, so the copies must
        // be named "prefs.db-wal" or "prefs.db-journal". One failed copy fails the whole read, as
        // the database without its journal could lack the last saves or hold a half-done one.
        const std::string copy = scratch.folder + "/prefs.db";
        bool copied = !scratch.folder.empty() && std::filesystem::copy_file(path, copy, ec);
        for (const char* suffix : journals)
            copied = copied && std::filesystem::copy_file(path + suffix, copy + suffix, ec);
        // The copy is opened read-write so that SQLite can replay or undo the journal there,
        // leaving the original untouched.
        if (copied)
            read = ReadSnapshot(copy, false, why);
        else
            why = "its journal could not be copied to read it";
    }
    if (!read) {
        values.clear();
        Trace::Error("PreferenceStore: " + path + " cannot be written and " + why +
                     "; left it as it is, settings last this run only");
        return false;
    }
    readOnly = true;
    FirstToTellUnwritable(path);  // told here, once for the whole folder
    Trace::Error("PreferenceStore: " + path + " cannot be written; using its saved settings, changes will not be kept");
    return true;
}

// A sound database with no "prefs" table counts as read, with no values. The connection is closed
// on every path.
bool PreferenceStore::ReadSnapshot(const std::string& file, bool immutable, std::string& why) {
    const std::string name = immutable ? ImmutableUri(file) : file;
    const int flags = immutable ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE;
    int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    bool broken = false, hasTable = false, read = false;
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        read = CheckOurs(broken, code, hasTable) && (!hasTable || ReadAll(broken));
    }
    // The message belongs to the connection, so it is fetched before the close. SQLite normally
    // hands back a handle even when opening fails, which is why the close is not conditional.
    if (!read) why = broken ? "is not a sound preference store" : std::string("cannot be read: ") + sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    db = nullptr;
    return read;
}

// May be called again after a failure, as it closes any earlier connection first. When it fails it
// leaves `db` open so that Open can still read the error message, and Open does the closing.
bool PreferenceStore::OpenFile(bool& broken, int& code) {
    broken = false;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return false;
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the app may be saving; wait for it rather than call the file broken.
    sqlite3_busy_timeout(db, 2000);
    bool hasTable = false;
    // This check must come before the WAL switch and CREATE TABLE below, which both can write to
    // the file.
    if (!CheckOurs(broken, code, hasTable)) return false;

    // WAL keeps the last commit whole whatever moment a crash strikes; FULL syncs each commit.
    auto mode = Prepare(db, "PRAGMA journal_mode=WAL", code);
    if (code == SQLITE_OK) code = sqlite3_step(mode.get());
    mode.reset();
    // The `value` column has no declared type, so SQLite keeps each value in the type it was bound
    // with; ReadAll relies on that to match `kind` against the stored type.
    if (code != SQLITE_ROW || !Exec(db, "PRAGMA synchronous=FULL", code) ||
        !Exec(db,
              "CREATE TABLE IF NOT EXISTS prefs ("
              "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)",
              code)) {
        broken = IsBrokenDatabaseCode(code);
        return false;
    }
    return true;
}

// Only reads, so it also serves files that cannot be written. A new, empty database passes with
// `hasTable` false.
bool PreferenceStore::CheckOurs(bool& broken, int& code, bool& hasTable) {
    broken = false;
    hasTable = false;
    auto check = Prepare(db, "PRAGMA integrity_check(1)", code);
    if (code == SQLITE_OK) {
        code = sqlite3_step(check.get());
        // A sound file gives the single row "ok"; any other text describes a problem, and the
        // argument 1 stops the check at the first.
        if (code == SQLITE_ROW && ColumnText(check.get(), 0) != "ok") {
            broken = true;
            return false;
        }
    }
    if (code != SQLITE_OK && code != SQLITE_ROW) {
        broken = IsBrokenDatabaseCode(code);
        return false;
    }
    check.reset();

    // A "prefs" table that is not ours marks the file as someone else's; find out before writing anything.
    auto ours = Prepare(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", code);
    if (code == SQLITE_OK) code = sqlite3_step(ours.get());
    if (code != SQLITE_ROW) {
        broken = IsBrokenDatabaseCode(code);
        return false;
    }
    hasTable = sqlite3_column_int(ours.get(), 0) > 0;
    if (hasTable) {
        // Preparing is the whole test: it fails if one of the three columns is missing. The
        // statement is never stepped.
        ours = Prepare(db, "SELECT key, kind, value FROM prefs LIMIT 0", code);
        if (code != SQLITE_OK) {
            broken = true;
            return false;
        }
    }
    return true;
}

// Replaces `values` with the table's rows. A row with an unexpected type is counted and skipped,
// while a failed read empties `values`, so a partial set is never used.
bool PreferenceStore::ReadAll(bool& broken) {
    values.clear();
    int code = SQLITE_OK;
    auto rows = Prepare(db, "SELECT key, kind, value FROM prefs", code);
    if (code != SQLITE_OK) {
        broken = IsBrokenDatabaseCode(code);
        return false;
    }
    int skipped = 0;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            ++skipped;
            continue;
        }
        std::string key = ColumnText(row, 0);
        std::string kind = ColumnText(row, 1);
        int type = sqlite3_column_type(row, 2);
        if (kind == KIND_INT && type == SQLITE_INTEGER) {
            auto number = sqlite3_column_int64(row, 2);
            // SQLite integers have 64 bits: 2147483648 would not fit an int, so that row is
            // skipped rather than wrapped to a negative number.
            if (number < INT_MIN || number > INT_MAX) {
                ++skipped;
                continue;
            }
            values[key] = static_cast<int>(number);
        } else if (kind == KIND_FLOAT && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values[key] = static_cast<float>(sqlite3_column_double(row, 2));
        } else if (kind == KIND_FLOAT && type == SQLITE_NULL) {
            values[key] = std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
        } else if (kind == KIND_STRING && type == SQLITE_TEXT) {
            values[key] = ColumnText(row, 2);
        } else {
            ++skipped;
        }
    }
    if (code != SQLITE_DONE) {
        broken = IsBrokenDatabaseCode(code);
        values.clear();
        return false;
    }
    if (skipped > 0)
        Trace::Error("PreferenceStore: " + path + " has " + std::to_string(skipped) +
                     " unreadable entries; left them on disk and ignored them");
    return true;
}

void PreferenceStore::MoveAside() {
    // The connection is closed before the rename, so SQLite no longer holds the files being moved.
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    std::string error;
    if (auto target = MoveDatabaseAside(path, error))
        Trace::Error("PreferenceStore: " + path + " is not a sound preference store; moved it to " + *target +
                     " and started with defaults");
    else
        Trace::Error("PreferenceStore: " + error);
}

bool IsBrokenDatabaseCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::optional<std::string> MoveDatabaseAside(const std::string& path, std::string& error) {
    std::error_code ec;
    std::string target;
    // Takes the first free number: if "x.db.broken-1" exists, "x.db" goes to "x.db.broken-2". The
    // "-wal" name is tested too, because a rename would replace a leftover file of that name.
    for (int n = 1;; ++n) {
        target = path + ".broken-" + std::to_string(n);
        if (!std::filesystem::exists(target, ec) && !std::filesystem::exists(target + "-wal", ec)) break;
    }
    // The journal files go with the database: a stale WAL must not replay onto the fresh file.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::string from = path + suffix;
        if (!std::filesystem::exists(from, ec)) continue;
        // Each journal keeps its suffix after the new name, so the set can still be opened
        // together as one database.
        std::filesystem::rename(from, target + suffix, ec);
        if (ec) {
            error = from + " is broken and could not be moved aside: " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

// These codes speak of the disk or its permissions, not of damage to the data. Save reports them
// once per folder, and other failures each time.
bool IsUnwritableCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
           primary == SQLITE_CANTOPEN;
}

bool FirstToTellUnwritable(const std::string& file) {
    static std::mutex mutex;
    static std::set<std::string> told;
    std::error_code ec;
    auto absolute = std::filesystem::absolute(file, ec);
    // Normalising makes different spellings share one entry: "/a/b/../b/x.db" and "/a/b/y.db" both
    // give "/a/b". The set is never emptied, so a folder is told once per process.
    const std::string folder = (ec ? std::filesystem::path(file) : absolute).lexically_normal().parent_path().string();
    std::lock_guard lock(mutex);
    return told.insert(folder).second;
}

void PreferenceStore::Put(std::string_view key, Value value) {
    std::string name(key);
    // `name` and `value` are copied here first because the next line moves from both.
    pending[name] = value;
    values[std::move(name)] = std::move(value);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// No conversion between types: after SetFloat("v", 1), GetInt("v", 5) returns 5. GetFloat and
// GetString follow the same rule.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    if (auto it = values.find(key); it != values.end()) values.erase(it);
    // The empty optional tells Save to delete the row. It is noted even when the key is not in
    // `values`, so a row that ReadAll skipped is removed as well.
    pending[std::string(key)] = std::nullopt;
}

// Earlier pending changes are pointless once the table is to be emptied. Later ones collect anew:
// DeleteAll, SetInt("a", 1), Save leaves just "a" on disk.
void PreferenceStore::DeleteAll() {
    values.clear();
    pending.clear();
    clearAll = true;
}

// Writes everything or nothing. After a failure `pending` and `clearAll` are kept, so the next
// Save tries the same changes again together with newer ones.
bool PreferenceStore::Save() {
    if (!db) {
        // In memory only: the values already are the whole truth, there is no disk to reach.
        pending.clear();
        clearAll = false;
        return false;
    }
    if (!HasUnsavedChanges()) return true;

    int code = SQLITE_OK;
    auto fail = [&](const char* step) {
        // Message and code are taken before ROLLBACK, which would overwrite them on the
        // connection. The rollback's own result is ignored, as there may be no transaction when
        // BEGIN itself failed.
        std::string reason = sqlite3_errmsg(db);
        const int why = sqlite3_extended_errcode(db);
        int ignored = SQLITE_OK;
        Exec(db, "ROLLBACK", ignored);
        const bool unwritable = IsUnwritableCode(why);
        if (!unwritable || FirstToTellUnwritable(path))
            Trace::Error("PreferenceStore: could not save " + path + " (" + step + "): " + reason +
                         (unwritable ? UNWRITABLE_NOTE : ""));
        return false;
    };
    // IMMEDIATE takes the write lock at the start, so waiting for another process happens here and
    // not halfway through the changes.
    if (!Exec(db, "BEGIN IMMEDIATE", code)) return fail("begin");
    // Must run before the loop, or it would delete the rows set since DeleteAll.
    if (clearAll && !Exec(db, "DELETE FROM prefs", code)) return fail("delete all");

    auto upsert = Prepare(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", code);
    if (code != SQLITE_OK) return fail("prepare");
    auto remove = Prepare(db, "DELETE FROM prefs WHERE key = ?1", code);
    if (code != SQLITE_OK) return fail("prepare");

    for (const auto& [key, change] : pending) {
        sqlite3_stmt* statement = change ? upsert.get() : remove.get();
        // A statement that has been stepped must be reset before it takes new bindings; clearing
        // them keeps the previous key's values out of this one.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        BindText(statement, 1, key);
        if (change) {
            if (auto* number = std::get_if<int>(&*change)) {
                BindText(statement, 2, KIND_INT);
                sqlite3_bind_int64(statement, 3, *number);
            } else if (auto* real = std::get_if<float>(&*change)) {
                BindText(statement, 2, KIND_FLOAT);
                // Every float fits a double exactly, so the cast back in ReadAll returns the same
                // number.
                sqlite3_bind_double(statement, 3, static_cast<double>(*real));
            } else {
                BindText(statement, 2, KIND_STRING);
                BindText(statement, 3, std::get<std::string>(*change));
            }
        }
        if (sqlite3_step(statement) != SQLITE_DONE) return fail("write");
    }
    upsert.reset();
    remove.reset();
    if (!Exec(db, "COMMIT", code)) return fail("commit");
    // Forgotten only after COMMIT succeeded, when the disk holds the changes.
    pending.clear();
    clearAll = false;
    return true;
}

}  // namespace engine
