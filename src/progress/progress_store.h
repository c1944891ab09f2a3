#pragma once
// ProgressStore: the child's stroke attempts, kept in SQLite in the data folder ("progress.sqlite"), nothing of it
// ever sent anywhere. Writes go to a background thread, as analytics do, so recording costs the main thread a
// queue push; reads open a connection of their own.
//
// The app's store is Current(): the persistent object makes it at start-up on Resources::PersistentDataPath().
// All SQL is parameterised. A file that is not our database is moved aside beside itself, never deleted, and a
// fresh one made; problems a grown-up must hear reach the trace as `error` lines from the main thread. A disk that
// takes no writes is told once for the whole data folder (engine::FirstToTellUnwritable); the attempts wait.
#include <memory>
#include <string>
#include <vector>

#include "progress/stroke_attempt.h"

namespace progress {

class ProgressStore {
public:
    static constexpr const char* FILE_NAME = "progress.sqlite";
    static constexpr const char* DEFAULT_CHILD = "child";

    // The app's store, or null before start-up made one (and after tear-down).
    static ProgressStore* Current();
    static void SetCurrent(std::shared_ptr<ProgressStore> store);

    // `path` is the database file; `child` names whose record this is (one child per data folder for now).
    explicit ProgressStore(std::string path, std::string child = DEFAULT_CHILD);
    ~ProgressStore();  // finishes the queued writes
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // Main thread. Queues the attempt; it reaches the file shortly.
    void Record(StrokeAttempt attempt);
    // Queues the removal of every attempt of this child.
    void Clear();
    // Waits until everything queued so far is on the disk (or found unwritable), then WriteReports().
    void Drain();

    // What went wrong on the way to the disk (a file moved aside, a folder that cannot be written), as texts
    // for a grown-up. HasReports is cheap enough to poll every frame; WriteReports traces each as an `error`.
    bool HasReports() const;
    std::vector<std::string> TakeReports();
    void WriteReports();
    // The data folder is known to be unwritable and a grown-up was told so already: a file that cannot be opened
    // is not reported again (what cannot be opened is still kept in memory and tried again).
    void SetFolderKnownUnwritable();

    // Every attempt of this child, oldest first, with its path: what is on the disk (Drain first to see the
    // latest). Empty when the file cannot be read.
    std::vector<StrokeAttempt> ReadAttempts() const;
    // How many rows the file holds for this child, of every table: 0 after Clear and Drain.
    int CountRows() const;

    const std::string& Path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace progress
