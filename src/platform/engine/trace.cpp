/*
 * Holds the sink, clock and quiet flag in process-wide slots and sends each event through Emit,
 * which stamps it and passes it to the sink. Error adds a stderr line before taking the same
 * route.
 */
#include "platform/engine/trace.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {
// A function-local static is built on first use, so tracing works even when called during another
// file's static initialisation.
Trace::Sink& SinkSlot() {
    static Trace::Sink sink;
    return sink;
}
std::function<double()>& ClockSlot() {
    static std::function<double()> clock;
    return clock;
}
bool& QuietSlot() {
    static bool quiet = false;
    return quiet;
}
}  // namespace

void Trace::SetSink(Sink sink) { SinkSlot() = std::move(sink); }
void Trace::SetClock(std::function<double()> clock) { ClockSlot() = std::move(clock); }
bool Trace::Enabled() { return static_cast<bool>(SinkSlot()); }
void Trace::SetQuiet(bool quiet) { QuietSlot() = quiet; }

void Trace::Emit(const std::string& kind, nlohmann::json fields) {
    auto& sink = SinkSlot();
    if (!sink) return;
    // The fields become the line itself: no copy of each value on a path that runs for every effect.
    nlohmann::json line = fields.is_object() ? std::move(fields) : nlohmann::json::object();
    double t = ClockSlot() ? ClockSlot()() : 0.0;
    // Rounds to milliseconds: 1.23456 becomes 1.235. Both keys are written after the caller's
    // fields, so a field named "t" or "ev" is overwritten.
    line["t"] = std::round(t * 1000.0) / 1000.0;
    line["ev"] = kind;
    sink(line);
}

void Trace::Error(const std::string& message) {
    if (!QuietSlot()) std::fprintf(stderr, "abc-tracing: %s\n", message.c_str());
    Emit("error", {{"message", message}});
}

std::string Trace::Quoted(std::string_view text, size_t maxShown) {
    static const char* const HEX = "0123456789abcdef";
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < maxShown; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control bytes,
        // so UTF-8 text would be escaped. A newline, 0x0a, splits into digits 0 and 10 and shows
        // as \x0a.
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7f) {
            out += "\\x";
            out += HEX[b >> 4];
            out += HEX[b & 15];
        } else {
            out += text[i];
        }
    }
    if (text.size() > maxShown) out += "...";
    return out + "\"";
}

}  // namespace engine
