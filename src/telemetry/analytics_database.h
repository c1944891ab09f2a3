#pragma once
// The local record of every analytics call: one SQLite file ("analytics.sqlite" in the data folder), one
// table "events" with a row per outside call: time (the device's local time, as LocalStorage writes start
// times), sink ("firebase" or "vendor"), kind ("event" or "user_property"), name, parameter, value.
//
// Thread: the connection belongs to the analytics worker. Every member but ReadRows is called on the worker
// only (construction and destruction may happen elsewhere while the worker is not running). Nothing here
// traces: findings a grown-up must see come back as report texts for the main thread to write.
// Failures: a file that is not a database (or holds someone else's "events" table) is moved aside beside
// itself, never deleted, and a fresh file is made. A file another connection holds locked is waited for and
// tried again a few times, never moved aside. All SQL is parameterised.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class AnalyticsDatabase {
public:
    struct Row {
        std::string time, sink, kind, name, parameter, value;
    };

    static constexpr const char* KIND_EVENT = "event";
    static constexpr const char* KIND_USER_PROPERTY = "user_property";

    explicit AnalyticsDatabase(std::string path);
    ~AnalyticsDatabase();
    AnalyticsDatabase(const AnalyticsDatabase&) = delete;
    AnalyticsDatabase& operator=(const AnalyticsDatabase&) = delete;

    const std::string& Path() const { return path_; }

    // Opens or creates the file (and its folder). Returns what a grown-up should hear (a moved-aside file, a
    // file that cannot be opened), empty when all went well. Appends fail while it is not open.
    std::vector<std::string> Open();
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    // Set before Open when the grown-up has already been told that the data folder keeps no changes: a database
    // that cannot be opened for the same reason (no room, no write access) is then not told a second time.
    void SetUnwritableTold(bool told) { unwritableTold_ = told; }

    // Rows appended between Begin and Commit reach the disk together; Commit gives the file and the reason when
    // it fails (but for a disk that takes no writes once its data folder was told so: those rows are dropped
    // quietly).
    void Begin();
    std::optional<std::string> Commit();

    // The time written into the rows appended from now on.
    void SetSendTime(std::chrono::system_clock::time_point time) { sendTime_ = time; }
    // Throws std::runtime_error when the row cannot be written (but for a database shut for want of a writable
    // disk, and a disk whose data folder was told already that it takes no writes: their rows are dropped
    // quietly).
    void Append(std::string_view sink, std::string_view kind, std::string_view name, std::string_view parameter,
                std::string_view value);

    // Every row, oldest first, through a connection of its own (read-only); empty when the file cannot be read.
    static std::vector<Row> ReadRows(const std::string& path);

private:
    bool OpenFile(bool& broken, bool& busy, std::string& reason);
    // Whether a write that failed with `code` is to be told: not when it only says again that the disk is full.
    bool TellUnwritable(int code) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool inTransaction_ = false;
    bool unwritableTold_ = false;
    bool droppingQuietly_ = false;  // not opened for want of a writable disk: rows go unrecorded without a word
    int openCode_ = 0;  // SQLite's code of the last failed open
    std::chrono::system_clock::time_point sendTime_;
};
