#pragma once
// The handle SendEvent returns for its work on the analytics worker. Callers may ignore it; a test or a
// grown-up's tool can ask whether the work has run. Copyable, any thread; it outlives the worker safely (once
// the worker is gone, everything it was given has run).
#include <atomic>
#include <cstdint>
#include <memory>

class AnalyticsTask {
public:
    AnalyticsTask() = default;  // nothing to wait for
    AnalyticsTask(std::weak_ptr<const std::atomic<uint64_t>> completed, uint64_t sequence)
        : completed_(std::move(completed)), sequence_(sequence) {}

    bool IsCompleted() const {
        auto completed = completed_.lock();
        return !completed || completed->load(std::memory_order_acquire) >= sequence_;
    }

private:
    std::weak_ptr<const std::atomic<uint64_t>> completed_;
    uint64_t sequence_ = 0;
};
