#pragma once
// AnalyticsScript: the app's one analytics object, reached as AnalyticsScript::Instance() behind IAnalytics.
//
// - First-wins: the first live AnalyticsScript is Instance(); later ones neither replace it nor remove
//   themselves, and forward what they are asked to it. AttachTo puts one on the app's persistent object.
// - SendEvent, LogEvent, SendError and SetUserProperty return at once: each writes its trace line
//   ("analytics", "analytics_error", "user_property") on the caller's thread and hands the outside call to the
//   analytics worker (AnalyticsWorker), the only thread that touches the sinks and the database.
// - EU users (SetEuUser): SendEvent's Firebase call is skipped when the flag is set as the worker runs it;
//   SendError skips its Firebase event when the flag is set as it is called, and always sends the vendor
//   event; user properties ignore the flag.
// - Sinks: by default the local Firebase and vendor analytics, recording to "analytics.sqlite" in the data
//   folder. A failing sink is swallowed and reported once as a trace error, on the main thread, in the next
//   frame (or at the next send); so are a moved-aside or unopenable database.
// - The queue is drained (the main thread waits for the worker) when the app goes to the background, when it
//   quits, and when the object is destroyed; nothing sent is lost on the way out.
// - Main thread only, except the EU-user flag (atomic).
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/firebase.h"
#include "platform/vendor_analytics.h"
#include "telemetry/analytics_worker.h"
#include "telemetry/i_analytics.h"

class AnalyticsScript final : public engine::Component, public IAnalytics {
public:
    static constexpr const char* DATABASE_FILE = "analytics.sqlite";

    // Prefixes of the error event names (vendor, Firebase); set to the app version and "::" by the first
    // analytics object.
    static inline std::string u_prefix;
    static inline std::string f_prefix;

    // The live first analytics object; while there is none, a stand-in that reports each call as a trace error
    // and drops it, so a sender never crashes.
    static IAnalytics* Instance();
    static bool HasInstance() { return static_cast<bool>(instance_); }
    static AnalyticsScript* AttachTo(engine::GameObject& persistentObject);

    AnalyticsTask SendEvent(const std::string& eventName, const std::string& parameterName,
                            const std::string& parameterValue) override;
    using IAnalytics::SendError;
    void SendError(const std::string& parameterName, const std::string& parameterValue) override;
    // One Firebase event, whatever the EU-user flag.
    AnalyticsTask LogEvent(const std::string& eventName, const std::string& parameterName,
                           const std::string& parameterValue);
    // A Firebase user property through the live analytics object; without the EU-user check.
    static void SetUserProperty(const std::string& name, const std::string& value);

    // The stored counter under eventName, plus one, stored at once and returned (an empty name counts
    // nothing and gives 0).
    static int GetCountForEvent(std::string_view eventName);

    // Whether remote configuration flagged this user as an EU user; any thread.
    static void SetEuUser(bool isEuUser) { euUser_.store(isEuUser, std::memory_order_release); }
    static bool IsEuUser() { return euUser_.load(std::memory_order_acquire); }

    // Replaces the outside clients (tests, or a real SDK binding); nullptr drops that kind of call.
    void SetSinks(std::shared_ptr<platform::FirebaseAnalytics> firebase, std::shared_ptr<platform::VendorAnalytics> vendor);
    std::shared_ptr<platform::FirebaseAnalytics> FirebaseSink() const;
    std::shared_ptr<platform::VendorAnalytics> VendorSink() const;
    // Waits until everything sent so far reached the sinks, then writes the worker's reports.
    void Drain();
    std::string DatabasePath() const;

protected:
    void OnCreate() override;
    void OnFrame(float dt) override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    // The first object (this one, or the one it forwards to); nullptr when neither is live.
    AnalyticsScript* First() const;
    AnalyticsTask Post(AnalyticsJob job);
    void WriteReports();

    std::unique_ptr<AnalyticsWorker> worker_;  // the first object's only
    std::shared_ptr<AnalyticsDatabase> database_;

    static inline engine::Ref<AnalyticsScript> instance_;
    static inline std::atomic<bool> euUser_{false};
};
