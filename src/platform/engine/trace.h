#pragma once
// The one seam every outward effect passes through. When a sink is set (the headless runner always sets one,
// the desktop app with --trace), each effect becomes one JSON object with "t" (engine seconds) and "ev".
// Errors are also written to stderr as a log line for a grown-up, sink or not.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Trace {
public:
    using Sink = std::function<void(const nlohmann::json&)>;

    // Installs the sink (or clears it with nullptr). The clock gives engine time for the "t" field.
    static void SetSink(Sink sink);
    static void SetClock(std::function<double()> clock);
    static bool Enabled();

    // Writes {"t":…, "ev":kind, …fields}. Fields must be an object (or null for none).
    static void Emit(const std::string& kind, nlohmann::json fields = nlohmann::json::object());
    // A clear report of bad input that the app survived: {"ev":"error","message":…}, plus a stderr line.
    static void Error(const std::string& message);
    // When set, Error() does not print to stderr (tests that provoke errors on purpose).
    static void SetQuiet(bool quiet);

    // Outside text for a report: in double quotes, control bytes as \xNN so a newline cannot forge a line;
    // text past `maxShown` bytes is cut and marked "...".
    static std::string Quoted(std::string_view text, size_t maxShown = std::string_view::npos);
};

}  // namespace engine
