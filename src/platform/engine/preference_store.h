#pragma once
// Preferences by key: ints, floats and texts, kept in an SQLite file in the data folder.
//
// Contract:
// - Reads and writes work on memory; Save() writes every pending change (deletes included) in one
//   transaction. Nothing reaches the disk before Save(), and the destructor does not save.
// - A crash at any moment leaves the last saved state, or the one being saved when it struck (WAL journal,
//   synchronous=FULL, one transaction per save).
// - A key holds one kind of value; a Get of another kind returns the caller's default.
// - A file that is not a database, fails its integrity check or holds a foreign "prefs" table is moved
//   aside to "<file>.broken-<n>" (its -wal and -shm with it), never deleted, reported with Trace::Error, and a
//   fresh store is opened. A file that cannot be opened at all is reported and left alone; the store then
//   lives in memory only.
// - A store that cannot be written (the file or its folder is read-only) is read as it stands, its last save
//   included, and never touched: no journal files, nothing moved aside. Its values are served, changes live
//   in memory and Save() returns false. Open() reports this once; Save() stays quiet.
// - A disk that fills while the store is open: Save() keeps the changes pending (the next Save tries them again)
//   and reports only when its data folder was not yet told that it takes no writes (FirstToTellUnwritable).
// - Main thread only. One object per file; not copyable.
// - Current() is the process's store for feature code; until SetCurrent() names one it is an in-memory
//   store, so code that runs before start-up (or in tests) never crashes.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class PreferenceStore {
public:
    // Auto writes when the file and its folder can be written, else reads only. ReadOnly reads only.
    enum class OpenMode { Auto, ReadOnly };

    PreferenceStore() = default;  // in memory until Open()
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (or creates, with its folder) the store file and reads it whole. Drops unsaved changes of the
    // file open before. False when the store had to fall back to memory; a read-only store that was read
    // is true.
    bool Open(const std::string& path, OpenMode mode = OpenMode::Auto);
    void Close();
    // Backed by a file: one it writes, or a read-only one it has read.
    bool IsOpen() const { return db != nullptr || readOnly; }
    bool IsReadOnly() const { return readOnly; }
    const std::string& Path() const { return path; }

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the pending changes. True once they are on disk; false when the write failed (the changes stay
    // pending, reported with Trace::Error) or the store is in memory only or read-only.
    bool Save();
    bool HasUnsavedChanges() const { return clearAll || !pending.empty(); }

    static PreferenceStore& Current();
    // nullptr goes back to the in-memory fallback. A store clears itself from here when destroyed.
    static void SetCurrent(PreferenceStore* store);

private:
    using Value = std::variant<int, float, std::string>;

    void Put(std::string_view key, Value value);
    bool OpenFile(bool& broken, int& code);
    bool CheckOurs(bool& broken, int& code, bool& hasTable);
    bool CanWrite() const;
    bool OpenReadOnly();
    bool ReadSnapshot(const std::string& file, bool immutable, std::string& why);
    void MoveAside();
    bool ReadAll(bool& broken);

    std::string path;
    sqlite3* db = nullptr;
    std::map<std::string, Value, std::less<>> values;
    // nullopt marks a delete.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool clearAll = false;
    bool readOnly = false;
};

// Shared with the other SQLite files of the data folder. Neither traces, so a worker thread may call them.
// True for the SQLite result codes that mean "this file is not a sound database" (not "busy right now").
bool IsBrokenDatabaseCode(int code);
// Moves a broken database file with its -wal, -shm and -journal files to "<path>.broken-<n>" (the first free
// n), never deleting anything. The new name, or nothing with `error` set when a file would not move.
std::optional<std::string> MoveDatabaseAside(const std::string& path, std::string& error);
// True for the SQLite result codes that mean the disk would not take a write (full, failing, read-only, or no
// room for a journal beside the file): the file itself may well be sound.
bool IsUnwritableCode(int code);
// A data folder that stops taking writes is told to the grown-up once a run, however many of its files find it
// out and however often: true for the first call naming a file in that folder, false ever after (thread-safe).
// The one told says so; the others keep what they could not write, or drop it, without a word.
bool FirstToTellUnwritable(const std::string& file);
// Ends that one report, since nothing else failing there is told.
inline constexpr const char* UNWRITABLE_NOTE =
    "; the data folder takes no writes now, so later changes may not be kept either (told once)";

}  // namespace engine
