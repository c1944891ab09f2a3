#include "platform/json.h"

#include "platform/engine/trace.h"

namespace platform::json {
namespace detail {

std::string ExceptionText(const nlohmann::json::exception& e) {
    // Drop nlohmann's "[json.exception.parse_error.101] " tag; the rest says where and what.
    std::string_view what = e.what();
    if (!what.empty() && what.front() == '[') {
        if (auto end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    return std::string(what);
}

void Report(std::string_view source, const std::string& problems) {
    engine::Trace::Error(std::string(source) + ": " + problems);
}

}  // namespace detail

bool Parse(std::string_view text, nlohmann::json& out, std::string* error) {
    // Not only parse_error: 1e400 is an out_of_range error, and the library may throw others.
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = detail::ExceptionText(e);
        return false;
    }
}

}  // namespace platform::json
