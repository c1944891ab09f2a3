#pragma once
// One piece of work handed from the main thread to the analytics worker: everything the outside call needs,
// copied, so the worker never reads main-thread state.
#include <chrono>
#include <cstdint>
#include <string>

struct AnalyticsJob {
    enum class Kind : uint8_t {
        SendEvent,     // Firebase event, skipped when the EU-user flag is set as the job runs
        LogEvent,      // Firebase event, whatever the flag
        VendorEvent,   // the engine vendor's custom event with a one-entry parameter map
        UserProperty,  // Firebase user property
    };

    Kind kind = Kind::SendEvent;
    std::string name;
    std::string parameter;
    std::string value;
    // The device clock when the app sent it (the worker cannot read the clock itself).
    std::chrono::system_clock::time_point time;
};
