#pragma once
// The engine vendor's analytics seam: custom events with a map of parameters. Interface only; the telemetry
// folder holds the local implementation (rows in the data folder's analytics database).
//
// Contract for implementations: calls may come from any thread (the app calls from its analytics worker), one
// at a time; a failure may throw any exception, which the caller catches and drops.
#include <map>
#include <string>

namespace platform {

class VendorAnalytics {
public:
    virtual ~VendorAnalytics() = default;
    virtual void CustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
};

}  // namespace platform
