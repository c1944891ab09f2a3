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
    PreferenceStore() = default;  // in memory until Open()
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (or creates, with its folder) the store file and reads it whole. Drops unsaved changes of the
    // file open before. False when the store had to fall back to memory.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return db != nullptr; }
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
    // pending, reported with Trace::Error) or the store is in memory only.
    bool Save();
    bool HasUnsavedChanges() const { return clearAll || !pending.empty(); }

    static PreferenceStore& Current();
    // nullptr goes back to the in-memory fallback. A store clears itself from here when destroyed.
    static void SetCurrent(PreferenceStore* store);

private:
    using Value = std::variant<int, float, std::string>;

    void Put(std::string_view key, Value value);
    bool OpenFile(bool& broken);
    void MoveAside();
    bool ReadAll(bool& broken);

    std::string path;
    sqlite3* db = nullptr;
    std::map<std::string, Value, std::less<>> values;
    // nullopt marks a delete.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool clearAll = false;
};

// Shared with the other SQLite files of the data folder. Neither traces, so a worker thread may call them.
// True for the SQLite result codes that mean "this file is not a sound database" (not "busy right now").
bool IsBrokenDatabaseCode(int code);
// Moves a broken database file with its -wal, -shm and -journal files to "<path>.broken-<n>" (the first free
// n), never deleting anything. The new name, or nothing with `error` set when a file would not move.
std::optional<std::string> MoveDatabaseAside(const std::string& path, std::string& error);

}  // namespace engine
