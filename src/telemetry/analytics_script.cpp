/*
 * Takes analytics calls on the main thread, traces them and hands them as jobs to a worker, whose
 * sinks record them in the shared database. The first component created owns the worker and the
 * database; a later one has neither and reaches them through First(). Findings come back as report
 * texts, which the main thread writes as trace errors on a frame, before a new job is posted,
 * after a drain and at the end.
 */
#include "telemetry/analytics_script.h"

#include "platform/engine/device.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"
#include "shell/local_storage.h"
#include "telemetry/local_firebase_analytics.h"
#include "telemetry/local_vendor_analytics.h"

namespace {

// A null parameter marks a call that has none, as with user properties, and leaves "param" out of
// the trace.
void TraceCall(const char* kind, const std::string& name, const std::string* parameter, const std::string& value) {
    if (!engine::Trace::Enabled()) return;
    nlohmann::json fields = {{"name", name}};
    if (parameter) fields["param"] = *parameter;
    fields["value"] = value;
    // The string_view makes this a comparison of text; two char pointers would be compared by
    // address.
    if (kind != std::string_view("user_property") && AnalyticsScript::IsEuUser()) fields["eu_user"] = true;
    engine::Trace::Emit(kind, std::move(fields));
}

// Stands in for a missing analytics object: the sender learns of its mistake without crashing the app.
class MissingAnalytics final : public IAnalytics {
public:
    AnalyticsTask SendEvent(const std::string& eventName, const std::string&, const std::string&) override {
        engine::Trace::Error("analytics: \"" + eventName + "\" was sent before any analytics object exists; dropped");
        return {};
    }
    void SendError(const std::string& parameterName, const std::string&) override {
        engine::Trace::Error("analytics: an error report \"" + parameterName +
                             "\" was sent before any analytics object exists; dropped");
    }
};

}  // namespace

IAnalytics* AnalyticsScript::Instance() {
    if (AnalyticsScript* live = instance_.Get()) return live;
    static MissingAnalytics missing;
    return &missing;
}

AnalyticsScript* AnalyticsScript::AttachTo(engine::GameObject& persistentObject) {
    if (AnalyticsScript* live = instance_.Get()) return live;
    persistentObject.AddComponent<AnalyticsScript>();
    // Read back from instance_, which OnCreate fills, so the caller gets the registered component.
    return instance_.Get();
}

void AnalyticsScript::OnCreate() {
    if (instance_) return;  // a later one: it forwards to the first
    instance_ = this;
    // Version "1.2" gives the prefix "1.2::", and SendError then sends the name "1.2::Error".
    u_prefix = engine::Device::Version() + "::";
    f_prefix = u_prefix;
    database_ = std::make_shared<AnalyticsDatabase>(engine::Resources::PersistentDataPath() + "/" + DATABASE_FILE);
    // A read-only preference store has told the grown-up already that nothing of this run is kept.
    database_->SetUnwritableTold(engine::PreferenceStore::Current().IsReadOnly());
    // Both local sinks get the same database as the worker, so Firebase and vendor rows end up in
    // one file. Owning worker_ is also what marks this component as the first.
    worker_ = std::make_unique<AnalyticsWorker>(database_, std::make_shared<LocalFirebaseAnalytics>(database_),
                                                std::make_shared<LocalVendorAnalytics>(database_), euUser_);
}

void AnalyticsScript::OnFrame(float) {
    if (worker_ && worker_->HasReports()) WriteReports();
}

void AnalyticsScript::OnPause(bool paused) {
    // A phone app in the background is often killed there: get every call out first.
    if (paused && worker_) Drain();
}

void AnalyticsScript::OnQuit() {
    if (worker_) Drain();
}

void AnalyticsScript::OnDestroy() {
    if (!worker_) return;
    // The worker stops before the reports are taken, so those left by its last jobs are still
    // written.
    worker_->Stop();
    WriteReports();
}

AnalyticsScript* AnalyticsScript::First() const {
    // A component with a worker is the first itself; another one looks up the live instance, which
    // may be null. The const_cast lets the const getters share this lookup.
    return worker_ ? const_cast<AnalyticsScript*>(this) : instance_.Get();
}

void AnalyticsScript::WriteReports() {
    if (!worker_) return;
    for (const std::string& report : worker_->TakeReports()) engine::Trace::Error(report);
}

AnalyticsTask AnalyticsScript::Post(AnalyticsJob job) {
    AnalyticsScript* first = First();
    if (!first) {
        engine::Trace::Error("analytics: \"" + job.name + "\" was sent after the analytics object went; dropped");
        return {};
    }
    // Waiting reports are written before the new job is queued, so an earlier failure is told
    // without waiting for the next frame.
    if (first->worker_->HasReports()) first->WriteReports();
    job.time = engine::Device::Now();
    return first->worker_->Post(std::move(job));
}

AnalyticsTask AnalyticsScript::SendEvent(const std::string& eventName, const std::string& parameterName,
                                         const std::string& parameterValue) {
    TraceCall("analytics", eventName, &parameterName, parameterValue);
    // The empty last field is the job's time, which Post fills in.
    return Post({AnalyticsJob::Kind::SendEvent, eventName, parameterName, parameterValue, {}});
}

AnalyticsTask AnalyticsScript::LogEvent(const std::string& eventName, const std::string& parameterName,
                                        const std::string& parameterValue) {
    TraceCall("analytics", eventName, &parameterName, parameterValue);
    return Post({AnalyticsJob::Kind::LogEvent, eventName, parameterName, parameterValue, {}});
}

void AnalyticsScript::SendError(const std::string& parameterName, const std::string& parameterValue) {
    const std::string firebaseName = f_prefix + "Error";
    TraceCall("analytics_error", firebaseName, &parameterName, parameterValue);
    // The EU flag is checked here, at the call, and the job is a LogEvent, which the worker sends
    // whatever the flag. A flag changed while the job waits therefore makes no difference, unlike
    // with SendEvent. The vendor's copy below goes out in both cases.
    if (!IsEuUser()) Post({AnalyticsJob::Kind::LogEvent, firebaseName, parameterName, parameterValue, {}});
    Post({AnalyticsJob::Kind::VendorEvent, u_prefix + "Error", parameterName, parameterValue, {}});
}

void AnalyticsScript::SetUserProperty(const std::string& name, const std::string& value) {
    TraceCall("user_property", name, nullptr, value);
    if (AnalyticsScript* live = instance_.Get())
        live->Post({AnalyticsJob::Kind::UserProperty, name, "", value, {}});
    else
        engine::Trace::Error("analytics: user property \"" + name + "\" was set before any analytics object exists");
}

int AnalyticsScript::GetCountForEvent(std::string_view eventName) {
    // The increase comes before the read, so the count returned includes this call. An empty name
    // gives 0 without a read.
    LocalStorage::IncreaseCounter(eventName, 1);
    return eventName.empty() ? 0 : LocalStorage::GetCounter(eventName);
}

void AnalyticsScript::SetSinks(std::shared_ptr<platform::FirebaseAnalytics> firebase,
                               std::shared_ptr<platform::VendorAnalytics> vendor) {
    // A later component replaces the sinks of the first one's worker. With no first component
    // left, the sinks given are let go.
    if (AnalyticsScript* first = First()) first->worker_->SetSinks(std::move(firebase), std::move(vendor));
}

std::shared_ptr<platform::FirebaseAnalytics> AnalyticsScript::FirebaseSink() const {
    AnalyticsScript* first = First();
    // Null once the first component is gone, so callers have to check.
    return first ? first->worker_->Firebase() : nullptr;
}

std::shared_ptr<platform::VendorAnalytics> AnalyticsScript::VendorSink() const {
    AnalyticsScript* first = First();
    return first ? first->worker_->Vendor() : nullptr;
}

void AnalyticsScript::Drain() {
    AnalyticsScript* first = First();
    if (!first) return;
    first->worker_->Drain();
    // Written after the drain, so that what the drained jobs found is told before the app pauses
    // or quits.
    first->WriteReports();
}

std::string AnalyticsScript::DatabasePath() const {
    AnalyticsScript* first = First();
    // Empty when no first component is left. Otherwise this is the path as the database's
    // constructor made it absolute.
    return first ? first->database_->Path() : std::string();
}
