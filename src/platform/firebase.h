#pragma once
// The Firebase seam: what the app asks of Firebase Analytics. Interface only; the telemetry folder holds the
// local implementation (rows in the data folder's analytics database).
//
// Contract for implementations: calls may come from any thread (the app calls from its analytics worker), one
// at a time; a failure may throw any exception, which the caller catches and drops.
#include <string>

namespace platform {

class FirebaseAnalytics {
public:
    virtual ~FirebaseAnalytics() = default;
    // One event with one text parameter; names are passed on unchanged (spaces, colons and empty ones too).
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace platform
