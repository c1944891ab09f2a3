/*
 * Collects jobs under a mutex and runs them in batches on one thread, each batch between one
 * database Begin and Commit. Two running counts tie the sides together: posted_ numbers the jobs
 * as they are queued, completed_ says how many have finished, and Drain and the task handles only
 * compare the two. Stop lets the queue run dry before the thread ends.
 */
#include "telemetry/analytics_worker.h"

#include <exception>
#include <utility>

AnalyticsWorker::AnalyticsWorker(std::shared_ptr<AnalyticsDatabase> database,
                                 std::shared_ptr<platform::FirebaseAnalytics> firebase,
                                 std::shared_ptr<platform::VendorAnalytics> vendor, const std::atomic<bool>& euUser)
    : database_(std::move(database)), euUser_(euUser), firebase_(std::move(firebase)), vendor_(std::move(vendor)) {
    try {
        thread_ = std::thread([this] { Run(); });
        // Reached only when the thread exists. If starting it throws, running_ stays false, so
        // Post drops its jobs and Drain returns at once.
        running_ = true;
    } catch (const std::exception& e) {
        Report(std::string("analytics: cannot start the worker (") + e.what() + "); analytics calls are dropped");
    }
}

AnalyticsWorker::~AnalyticsWorker() { Stop(); }

AnalyticsTask AnalyticsWorker::Post(AnalyticsJob job) {
    std::unique_lock lock(mutex_);
    if (!running_ || stopping_) {
        // Report locks the same mutex, which is not recursive, so holding it here would deadlock.
        lock.unlock();
        Report("analytics: \"" + job.name + "\" was sent after the worker stopped; dropped");
        return {};
    }
    queue_.push_back(std::move(job));
    // Numbers start at 1. With three jobs done, the next two get 4 and 5; when their batch adds 2
    // to completed_, both handles read as completed.
    const uint64_t sequence = ++posted_;
    // Only a sleeping worker needs the wake-up call; skipping it otherwise keeps a burst of sends cheap.
    const bool wake = workerWaiting_;
    lock.unlock();
    if (wake) wake_.notify_one();
    return AnalyticsTask(completed_, sequence);
}

void AnalyticsWorker::Drain() {
    std::unique_lock lock(mutex_);
    // Fixed on entry, so jobs posted after this point do not lengthen the wait.
    const uint64_t target = posted_;
    idle_.wait(lock, [&] { return !running_ || completed_->load(std::memory_order_acquire) >= target; });
}

void AnalyticsWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the change cannot fall between the worker's test of stopping_ and
        // its going to sleep, where the wake-up would be missed.
        stopping_ = true;
    }
    wake_.notify_one();
    // A second Stop, such as the destructor's after an explicit one, finds nothing to join and
    // passes through.
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    running_ = false;
}

void AnalyticsWorker::SetSinks(std::shared_ptr<platform::FirebaseAnalytics> firebase,
                               std::shared_ptr<platform::VendorAnalytics> vendor) {
    std::lock_guard lock(mutex_);
    // A batch already taken runs on with its own shared copies, which keep the replaced sinks
    // alive.
    firebase_ = std::move(firebase);
    vendor_ = std::move(vendor);
}

std::shared_ptr<platform::FirebaseAnalytics> AnalyticsWorker::Firebase() const {
    std::lock_guard lock(mutex_);
    return firebase_;
}

std::shared_ptr<platform::VendorAnalytics> AnalyticsWorker::Vendor() const {
    std::lock_guard lock(mutex_);
    return vendor_;
}

std::vector<std::string> AnalyticsWorker::TakeReports() {
    std::lock_guard lock(mutex_);
    // Flag and list change together under the lock, as in Report and Failed, so the flag is never
    // false while a text waits.
    hasReports_.store(false, std::memory_order_release);
    return std::exchange(reports_, {});
}

void AnalyticsWorker::Report(std::string text) {
    std::lock_guard lock(mutex_);
    reports_.push_back(std::move(text));
    hasReports_.store(true, std::memory_order_release);
}

void AnalyticsWorker::Failed(const char* sink, const std::string& what) {
    std::lock_guard lock(mutex_);
    if (!failedSinks_.insert(sink).second) return;
    reports_.push_back(std::string("analytics: the ") + sink + " sink failed (" + what +
                       "); its later failures are dropped quietly");
    hasReports_.store(true, std::memory_order_release);
}

template <class F>
void AnalyticsWorker::Guarded(const char* sink, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Failed(sink, e.what());
    } catch (...) {
        // An exception that left the thread function would end the whole program.
        Failed(sink, "unknown error");
    }
}

void AnalyticsWorker::RunJob(const AnalyticsJob& job, platform::FirebaseAnalytics* firebase,
                             platform::VendorAnalytics* vendor) {
    // Neither the sink calls nor Append carries a time, so the database is given it beforehand.
    database_->SetSendTime(job.time);
    switch (job.kind) {
        case AnalyticsJob::Kind::SendEvent:
            // The flag is read as the job runs, not when it was sent.
            if (euUser_.load(std::memory_order_acquire)) return;
            [[fallthrough]];
        case AnalyticsJob::Kind::LogEvent:
            if (firebase) Guarded("firebase", [&] { firebase->LogEvent(job.name, job.parameter, job.value); });
            return;
        case AnalyticsJob::Kind::VendorEvent:
            if (vendor) Guarded("vendor", [&] { vendor->CustomEvent(job.name, {{job.parameter, job.value}}); });
            return;
        case AnalyticsJob::Kind::UserProperty:
            if (firebase) Guarded("firebase", [&] { firebase->SetUserProperty(job.name, job.value); });
            return;
    }
}

void AnalyticsWorker::Run() {
    for (auto& report : database_->Open()) Report(std::move(report));
    std::vector<AnalyticsJob> batch;
    std::shared_ptr<platform::FirebaseAnalytics> firebase;
    std::shared_ptr<platform::VendorAnalytics> vendor;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            workerWaiting_ = true;
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            workerWaiting_ = false;
            // Tests the queue, not stopping_, so jobs queued before Stop still run.
            if (queue_.empty()) break;  // stopping, and nothing left to run
            // The batch is empty here, so the swap empties the queue in one step and the jobs run
            // without the lock.
            batch.swap(queue_);
            firebase = firebase_;
            vendor = vendor_;
        }
        database_->Begin();
        for (const AnalyticsJob& job : batch) RunJob(job, firebase.get(), vendor.get());
        if (auto failure = database_->Commit())
            Failed("database", "could not commit " + std::to_string(batch.size()) + " calls: " + *failure);
        const uint64_t done = batch.size();
        batch.clear();
        {
            std::lock_guard lock(mutex_);
            // Counts skipped and failed jobs too, or Drain would wait forever. The lock keeps the
            // change from slipping between Drain's test and its sleep.
            completed_->fetch_add(done, std::memory_order_release);
        }
        idle_.notify_all();
    }
    database_->Close();
}
