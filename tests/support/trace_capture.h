#pragma once
// Captures the trace for the lifetime of a test fixture: every line, and the messages of "error" lines.
// Quiet by default, so tests that provoke errors on purpose keep stderr clean.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/trace.h"

namespace testsupport {

class TraceCapture {
public:
    explicit TraceCapture(bool quiet = true) {
        engine::Trace::SetQuiet(quiet);
        engine::Trace::SetSink([this](const nlohmann::json& line) {
            lines.push_back(line);
            if (line["ev"] == "error") errors.push_back(line["message"]);
        });
    }
    ~TraceCapture() {
        engine::Trace::SetSink(nullptr);
        engine::Trace::SetQuiet(false);
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<nlohmann::json> Of(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (auto& l : lines)
            if (l["ev"] == kind) out.push_back(l);
        return out;
    }

    std::vector<nlohmann::json> lines;
    std::vector<std::string> errors;
};

}  // namespace testsupport
