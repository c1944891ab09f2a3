#pragma once
// One run of the app as analytics sees it: a data folder with its preference store, an engine, and the
// analytics object on a persistent object. Several runs over one folder are restarts of the app.
// Also a Firebase sink a test can slow down, hold and release, and a component that acts inside a frame.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/resources.h"
#include "platform/firebase.h"
#include "telemetry/analytics_database.h"
#include "telemetry/analytics_script.h"

namespace testsupport {

inline std::filesystem::path MakeTempFolder(const char* prefix) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / (std::string(prefix) + "_XXXXXX")).string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp " << pattern;
    return pattern;
}

class AppRun {
public:
    explicit AppRun(const std::filesystem::path& dataDir) {
        engine::Resources::SetPersistentDataPath(dataDir.string());
        EXPECT_TRUE(store.Open((dataDir / "prefs.db").string()));
        engine::PreferenceStore::SetCurrent(&store);
        engine = std::make_unique<engine::Engine>();
        persistent = engine->CreateObject("DontDestroy_Object");
        engine->DontDestroyOnLoad(persistent);
        analytics = AnalyticsScript::AttachTo(*persistent);
    }
    // Tears the app down without saving the store, as a killed app would (counters are saved at once).
    ~AppRun() {
        engine.reset();
        engine::PreferenceStore::SetCurrent(nullptr);
        engine::Resources::SetPersistentDataPath("");
    }
    std::vector<AnalyticsDatabase::Row> Rows() const { return AnalyticsDatabase::ReadRows(analytics->DatabasePath()); }

    engine::PreferenceStore store;
    std::unique_ptr<engine::Engine> engine;
    engine::GameObject* persistent = nullptr;
    AnalyticsScript* analytics = nullptr;
};

// Runs `action` in its OnFrame of the frames it is armed for, so sends happen inside a real frame.
class FrameAction final : public engine::Component {
public:
    std::function<void()> action;

protected:
    void OnFrame(float) override {
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

// A Firebase sink that takes `delay` per call until released (then none), or holds every call while held,
// and passes each call on to `next` when there is one. Safe to call from the worker.
class SlowFirebase final : public platform::FirebaseAnalytics {
public:
    SlowFirebase(std::chrono::milliseconds delay, std::shared_ptr<platform::FirebaseAnalytics> next = nullptr)
        : delay_(delay), next_(std::move(next)) {}

    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override {
        Wait();
        if (next_) next_->LogEvent(name, parameterName, parameterValue);
        ++calls;
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        Wait();
        if (next_) next_->SetUserProperty(name, value);
        ++calls;
    }
    void Hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
            held_ = false;
        }
        changed_.notify_all();
    }
    // True once a call is waiting inside the sink.
    bool Busy() const { return busy_.load(); }

    std::atomic<int> calls{0};

private:
    void Wait() {
        std::unique_lock lock(mutex_);
        busy_ = true;
        changed_.wait(lock, [&] { return !held_; });
        changed_.wait_for(lock, delay_, [&] { return released_; });
        busy_ = false;
    }

    std::chrono::milliseconds delay_;
    std::shared_ptr<platform::FirebaseAnalytics> next_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
    std::atomic<bool> busy_{false};
};

}  // namespace testsupport
