#pragma once
// What every feature reports through: single-parameter events and error reports (see AnalyticsScript).
#include <charconv>
#include <string>
#include <type_traits>

#include "telemetry/analytics_task.h"

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // Returns at once; the outside call runs on the analytics worker. The handle may be ignored.
    virtual AnalyticsTask SendEvent(const std::string& eventName, const std::string& parameterName,
                                    const std::string& parameterValue) = 0;
    virtual void SendError(const std::string& parameterName, const std::string& parameterValue) = 0;

    // Any other value goes as its text form: numbers in their shortest exact decimal form, bools as
    // "true"/"false".
    template <class T>
        requires std::is_arithmetic_v<T>
    void SendError(const std::string& parameterName, T parameterValue) {
        if constexpr (std::is_same_v<T, bool>) {
            SendError(parameterName, std::string(parameterValue ? "true" : "false"));
        } else {
            char text[64];
            auto end = std::to_chars(text, text + sizeof text, parameterValue).ptr;
            SendError(parameterName, std::string(text, end));
        }
    }
    void SendError(const std::string& parameterName, const char* parameterValue) {
        SendError(parameterName, std::string(parameterValue ? parameterValue : ""));
    }
};
