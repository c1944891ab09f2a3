#include "platform/engine/trace.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {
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
    line["t"] = std::round(t * 1000.0) / 1000.0;
    line["ev"] = kind;
    sink(line);
}

void Trace::Error(const std::string& message) {
    if (!QuietSlot()) std::fprintf(stderr, "abc-tracing: %s\n", message.c_str());
    Emit("error", {{"message", message}});
}

}  // namespace engine
