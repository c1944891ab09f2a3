#pragma once
// The local Firebase Analytics: each event and user property becomes a row of the analytics database with
// sink "firebase". Called on the analytics worker only (it writes through the worker's connection); a row
// that cannot be written throws, as the real client's errors would.
#include <memory>

#include "platform/firebase.h"
#include "telemetry/analytics_database.h"

class LocalFirebaseAnalytics final : public platform::FirebaseAnalytics {
public:
    static constexpr const char* SINK = "firebase";

    explicit LocalFirebaseAnalytics(std::shared_ptr<AnalyticsDatabase> database) : database_(std::move(database)) {}

    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override {
        database_->Append(SINK, AnalyticsDatabase::KIND_EVENT, name, parameterName, parameterValue);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        database_->Append(SINK, AnalyticsDatabase::KIND_USER_PROPERTY, name, "", value);
    }

private:
    std::shared_ptr<AnalyticsDatabase> database_;
};
