#pragma once
// The SQLite file behind ProgressStore: one table "attempts", a row per stroke attempt with its finger path as a
// compact blob (little-endian float32 triples t, x, y). Rows carry the child they belong to.
//
// Thread: the connection belongs to the store's worker; every member but the static readers runs there. Nothing
// here traces: what a grown-up must hear comes back as report texts.
// Failures: a file that is not a database, or holds an "attempts" table of another shape, is moved aside beside
// itself (never deleted) and a fresh one made. All SQL is parameterised.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "progress/stroke_attempt.h"

struct sqlite3;
struct sqlite3_stmt;

namespace progress {

class ProgressDatabase {
public:
    explicit ProgressDatabase(std::string path);
    ~ProgressDatabase();
    ProgressDatabase(const ProgressDatabase&) = delete;
    ProgressDatabase& operator=(const ProgressDatabase&) = delete;

    const std::string& Path() const { return path_; }

    // Opens or creates the file (and its folder). What a grown-up should hear (a file moved aside, a file that
    // cannot be opened); IsOpen() tells whether it worked.
    std::vector<std::string> Open();
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    // SQLite's code of the last open or write that failed.
    int LastFailureCode() const { return lastFailure_; }

    // Writes the attempts in one transaction: all of them or none. The reason when it fails.
    std::optional<std::string> Insert(const std::string& child, const std::vector<StrokeAttempt>& attempts);
    std::optional<std::string> Clear(const std::string& child);

    // Through a read-only connection of their own; empty (0) when the file cannot be read. Rows whose texts or
    // path cannot be read back are left out and counted in `unreadable`.
    static std::vector<StrokeAttempt> Read(const std::string& path, const std::string& child,
                                           int* unreadable = nullptr);
    static int Count(const std::string& path, const std::string& child);

    // The path blob's encoding, shared with the readers.
    static std::string EncodePath(const std::vector<PathPoint>& path);
    static std::optional<std::vector<PathPoint>> DecodePath(const void* bytes, size_t size);

private:
    bool OpenFile(bool& broken, bool& busy, std::string& reason);
    std::optional<std::string> InTransaction(const std::function<bool()>& body);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    int lastFailure_ = 0;
};

}  // namespace progress
