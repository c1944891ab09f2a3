/*
 * Takes stroke attempts on the calling thread and writes them to the child's database on one
 * worker thread. Record and Clear become jobs in a single queue, which keeps their order; the
 * worker swaps the whole queue out, writes it as a batch and counts it as completed, and Drain
 * waits on that count. Attempts that cannot be written stay in memory and go along with a later
 * batch. Failures found by the worker are collected as texts and traced when WriteReports is
 * called. Reads go by path to the file itself, so they see nothing that is still queued.
 */
#include "progress/progress_store.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/engine/preference_store.h"
#include "platform/engine/trace.h"
#include "progress/progress_database.h"

namespace progress {
namespace {

// Attempts kept in memory while the file cannot take them, written with the next batch that can.
constexpr size_t MAX_UNSAVED = 2000;

std::shared_ptr<ProgressStore>& CurrentSlot() {
    static std::shared_ptr<ProgressStore> current;
    return current;
}

}  // namespace

// Main thread: Record, Clear, Drain, the reports. The worker: the database, `unsaved`, and the queue and the
// reports under the mutex. The file is opened by the first job, so a run that records nothing leaves no file.
struct ProgressStore::Impl {
    // When `clear` is set the attempt is an unused default. Clears share the queue with attempts
    // so that a clear removes what came before it and spares what came after.
    struct Job {
        bool clear = false;
        StrokeAttempt attempt;
    };

    Impl(std::string path, std::string childName) : child(std::move(childName)), database(std::move(path)) {}

    // Kept apart from the constructor so that the mutex, queue and flags exist before the worker
    // touches them. If the thread cannot be created, `running` stays false: Post then turns
    // attempts away with a report and Drain returns at once instead of waiting for a worker that
    // does not exist.
    void Start() {
        try {
            thread = std::thread([this] { Run(); });
            running = true;
        } catch (const std::exception& e) {
            Report(std::string("progress: cannot start the recording thread (") + e.what() +
                   "); the strokes traced now are not kept");
        }
    }

    void Post(Job job) {
        std::unique_lock lock(mutex);
        if (!running || stopping) {
            // Report takes the same mutex, which is not recursive, so the lock has to go first or
            // this thread would deadlock on itself.
            lock.unlock();
            Report("progress: the record is closed; an attempt was not kept");
            return;
        }
        queue.push_back(std::move(job));
        ++posted;
        lock.unlock();
        wake.notify_one();
    }

    void Drain() {
        std::unique_lock lock(mutex);
        // The target is fixed on entry: with 5 jobs posted and 3 completed, this waits for the
        // fifth, and jobs posted during the wait do not prolong it.
        const uint64_t target = posted;
        idle.wait(lock, [&] { return !running || completed >= target; });
    }

    void Stop() {
        {
            // The flag is set under the mutex so that it cannot slip in between the worker's check
            // of its condition and its going to sleep, which would lose the wake-up and hang the
            // join.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        if (thread.joinable()) thread.join();
        std::lock_guard lock(mutex);
        running = false;
        idle.notify_all();
    }

    void Report(std::string text) {
        std::lock_guard lock(mutex);
        reports.push_back(std::move(text));
        hasReports.store(true, std::memory_order_release);
    }

    // A failure a grown-up has heard of already: the data folder was told it takes no writes.
    bool ToldAlready() const {
        // The order matters: the data folder's shared "told" state is consulted only when the last
        // failure was of the unwritable kind.
        return engine::IsUnwritableCode(database.LastFailureCode()) && !engine::FirstToTellUnwritable(database.Path());
    }

    // Worker: opens the file when it is not open; a failure to open is told once until it opens again.
    bool EnsureOpen() {
        if (database.IsOpen()) return true;
        std::vector<std::string> found = database.Open();
        if (database.IsOpen()) {
            openFailureTold = false;
        } else if (openFailureTold || folderKnownUnwritable.load(std::memory_order_acquire) || ToldAlready()) {
            openFailureTold = true;
            return false;
        } else {
            openFailureTold = true;
            if (engine::IsUnwritableCode(database.LastFailureCode()) && !found.empty())
                found.back() += engine::UNWRITABLE_NOTE;
        }
        // Reached after a successful open too, as Open can have something to tell even when it
        // ends with a usable file.
        for (std::string& r : found) Report(std::move(r));
        return database.IsOpen();
    }

    // Replays the jobs in order against `unsaved`, then inserts what is left in one go. With X
    // left over from an earlier failure and a batch of A, clear, B, both X and A are dropped, the
    // stored rows are cleared, and B alone is inserted.
    void RunBatch(std::vector<Job>& batch) {
        const bool open = EnsureOpen();
        for (Job& job : batch) {
            if (!job.clear) {
                unsaved.push_back(std::move(job.attempt));
                continue;
            }
            // Whatever was queued before the clear goes with it.
            unsaved.clear();
            if (!open) {
                Report("progress: cannot clear the record in " + database.Path() + ": it cannot be opened");
            } else if (auto failure = database.Clear(child)) {
                Report("progress: cannot clear the record in " + database.Path() + ": " + *failure);
            }
        }
        if (unsaved.empty() || !open) {
            KeepUnsaved();
            return;
        }
        if (auto failure = database.Insert(child, unsaved)) {
            if (!writeFailureTold && !ToldAlready())
                Report("progress: cannot write to " + database.Path() + " (" + *failure +
                       "); the attempts wait in memory for the next write" +
                       (engine::IsUnwritableCode(database.LastFailureCode()) ? engine::UNWRITABLE_NOTE : ""));
            writeFailureTold = true;
            // A file that went away or broke under us is opened afresh next time.
            database.Close();
            // `unsaved` still holds the failed attempts. The next try comes with the next job, as
            // the worker sleeps until the queue has something in it.
            KeepUnsaved();
            return;
        }
        writeFailureTold = false;
        unsaved.clear();
    }

    // Drops from the front, so the oldest attempts go first: 2100 waiting become the latest 2000,
    // and the report says 100.
    void KeepUnsaved() {
        if (unsaved.size() <= MAX_UNSAVED) return;
        const size_t dropped = unsaved.size() - MAX_UNSAVED;
        unsaved.erase(unsaved.begin(), unsaved.begin() + static_cast<std::ptrdiff_t>(dropped));
        Report("progress: " + std::to_string(dropped) + " attempts could not be written to " + database.Path() +
               " and were dropped");
    }

    void Run() {
        std::vector<Job> batch;
        for (;;) {
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !queue.empty(); });
                if (queue.empty()) break;  // stopping, and nothing left to write
                // `batch` is empty here, so the swap empties the queue and the mutex is free while
                // the database works; Post never waits for the disk.
                batch.swap(queue);
            }
            const uint64_t done = batch.size();
            RunBatch(batch);
            batch.clear();
            {
                std::lock_guard lock(mutex);
                // Added after RunBatch, not when the jobs are taken, so that Drain cannot return
                // while their write is still under way.
                completed += done;
            }
            idle.notify_all();
        }
        database.Close();
    }

    const std::string child;
    ProgressDatabase database;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Job> queue;
    // Both counts only grow, and both are guarded by the mutex; they are equal when the worker has
    // caught up.
    uint64_t posted = 0;
    uint64_t completed = 0;
    bool stopping = false;
    bool running = false;
    std::vector<std::string> reports;
    std::atomic<bool> hasReports{false};
    std::atomic<bool> folderKnownUnwritable{false};

    // The worker's own.
    std::vector<StrokeAttempt> unsaved;
    bool openFailureTold = false;
    bool writeFailureTold = false;

    // Must be joined before Impl is destroyed, since destroying a joinable std::thread ends the
    // program; the store's destructor does so through Stop.
    std::thread thread;
};

ProgressStore* ProgressStore::Current() { return CurrentSlot().get(); }

void ProgressStore::SetCurrent(std::shared_ptr<ProgressStore> store) { CurrentSlot() = std::move(store); }

ProgressStore::ProgressStore(std::string path, std::string child)
    : impl_(std::make_unique<Impl>(std::move(path), std::move(child))) {
    impl_->Start();
}

ProgressStore::~ProgressStore() { impl_->Stop(); }

void ProgressStore::Record(StrokeAttempt attempt) { impl_->Post({false, std::move(attempt)}); }

void ProgressStore::Clear() { impl_->Post({true, {}}); }

void ProgressStore::Drain() {
    impl_->Drain();
    WriteReports();
}

std::vector<StrokeAttempt> ProgressStore::ReadAttempts() const {
    int unreadable = 0;
    std::vector<StrokeAttempt> attempts = ProgressDatabase::Read(impl_->database.Path(), impl_->child, &unreadable);
    if (unreadable > 0)
        engine::Trace::Error("progress: " + std::to_string(unreadable) + " attempts in " + impl_->database.Path() +
                             " cannot be read back and are left out");
    return attempts;
}

int ProgressStore::CountRows() const { return ProgressDatabase::Count(impl_->database.Path(), impl_->child); }

const std::string& ProgressStore::Path() const { return impl_->database.Path(); }

bool ProgressStore::HasReports() const { return impl_->hasReports.load(std::memory_order_acquire); }

std::vector<std::string> ProgressStore::TakeReports() {
    std::lock_guard lock(impl_->mutex);
    // Lowered under the same lock that Report raises it under, so a text that arrives meanwhile is
    // either in this batch or raises the flag again.
    impl_->hasReports.store(false, std::memory_order_release);
    return std::exchange(impl_->reports, {});
}

void ProgressStore::SetFolderKnownUnwritable() {
    impl_->folderKnownUnwritable.store(true, std::memory_order_release);
}

void ProgressStore::WriteReports() {
    if (!HasReports()) return;
    // The texts have been moved out by now, so tracing runs without the mutex and does not hold up
    // the worker.
    for (const std::string& report : TakeReports()) engine::Trace::Error(report);
}

}  // namespace progress
