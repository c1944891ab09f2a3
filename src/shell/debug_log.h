#pragma once
// The app's diagnostic log facade. Start-up switches it off for the whole process; while off, Log does nothing.
// Reports of bad input (engine::Trace::Error) are not diagnostics and stay on.
#include <cstdio>
#include <string_view>

struct DebugLog {
    static inline bool logEnabled = true;

    static void Log(std::string_view message) {
        if (logEnabled) std::fprintf(stderr, "abc-tracing: %.*s\n", static_cast<int>(message.size()), message.data());
    }
};
