#pragma once
// The one background thread that makes the outside analytics calls, so that sending never costs the main
// thread more than a queue push.
//
// Main thread: Post (never waits but for the queue's lock), Drain and Stop (wait for the worker: only at quit,
// in the background and at tear-down), SetSinks, TakeReports.
// The worker touches only: the queue and the shared report list (under the mutex), the sinks it copied under
// the mutex, the database (its connection is the worker's alone), and the EU-user flag (an atomic). It never
// calls the engine or the trace; a failure is recorded as a report text that the main thread writes.
// A sink that throws is swallowed; its first failure becomes one report, the later ones are dropped quietly.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/firebase.h"
#include "platform/vendor_analytics.h"
#include "telemetry/analytics_database.h"
#include "telemetry/analytics_job.h"
#include "telemetry/analytics_task.h"

class AnalyticsWorker {
public:
    // Starts the thread, which opens the database before its first job. `euUser` must outlive the worker.
    AnalyticsWorker(std::shared_ptr<AnalyticsDatabase> database, std::shared_ptr<platform::FirebaseAnalytics> firebase,
                    std::shared_ptr<platform::VendorAnalytics> vendor, const std::atomic<bool>& euUser);
    ~AnalyticsWorker();  // Stop()
    AnalyticsWorker(const AnalyticsWorker&) = delete;
    AnalyticsWorker& operator=(const AnalyticsWorker&) = delete;

    AnalyticsTask Post(AnalyticsJob job);
    // Waits until every job posted so far has run and its rows are committed.
    void Drain();
    // Runs what is queued, then ends the thread; later posts are dropped with a report.
    void Stop();

    // Jobs the worker has not yet taken go to the new sinks; nullptr drops that kind of call.
    void SetSinks(std::shared_ptr<platform::FirebaseAnalytics> firebase, std::shared_ptr<platform::VendorAnalytics> vendor);
    std::shared_ptr<platform::FirebaseAnalytics> Firebase() const;
    std::shared_ptr<platform::VendorAnalytics> Vendor() const;

    // Cheap to poll every frame.
    bool HasReports() const { return hasReports_.load(std::memory_order_acquire); }
    std::vector<std::string> TakeReports();

private:
    void Run();
    void RunJob(const AnalyticsJob& job, platform::FirebaseAnalytics* firebase, platform::VendorAnalytics* vendor);
    template <class F>
    void Guarded(const char* sink, F&& call);
    void Report(std::string text);
    void Failed(const char* sink, const std::string& what);

    std::shared_ptr<AnalyticsDatabase> database_;
    const std::atomic<bool>& euUser_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the worker waits here for jobs
    std::condition_variable idle_;  // Drain waits here for the worker to catch up
    std::vector<AnalyticsJob> queue_;
    std::shared_ptr<platform::FirebaseAnalytics> firebase_;
    std::shared_ptr<platform::VendorAnalytics> vendor_;
    uint64_t posted_ = 0;
    std::shared_ptr<std::atomic<uint64_t>> completed_ = std::make_shared<std::atomic<uint64_t>>(0);
    bool stopping_ = false;
    bool workerWaiting_ = false;
    bool running_ = false;
    std::set<std::string> failedSinks_;
    std::vector<std::string> reports_;
    std::atomic<bool> hasReports_{false};

    std::thread thread_;
};
