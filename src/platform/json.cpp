#include "platform/json.h"

#include "platform/engine/trace.h"

namespace platform::json::detail {

bool Parse(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        // Drop nlohmann's "[json.exception.parse_error.101] " tag; the rest says where and what.
        std::string_view what = e.what();
        if (!what.empty() && what.front() == '[') {
            if (auto end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
        }
        error = std::string(what);
        return false;
    }
}

void Report(std::string_view source, const std::string& problems) {
    engine::Trace::Error(std::string(source) + ": " + problems);
}

}  // namespace platform::json::detail
