/*
 * Looks keys up in the live Settings store through one template, whose type follows from the
 * fallback each getter passes.
 */
#include "platform/remote_settings.h"

#include "platform/engine/trace.h"
#include "platform/json.h"
#include "platform/settings.h"

namespace platform {
namespace {

// A missing key returns the fallback silently; only a value that is present but unreadable is
// traced. kind completes that message, as in "is not a whole number".
template <class T>
T Read(const std::string& key, const T& fallback, const char* kind) {
    const nlohmann::json& all = Settings::All();
    auto it = all.find(key);
    if (it == all.end()) return fallback;
    T value = fallback;
    if (json::ReadJson(*it, value)) return value;
    engine::Trace::Error("the remote setting \"" + key + "\" is not " + kind + "; using its default");
    return fallback;
}

}  // namespace

std::string RemoteSettings::GetString(const std::string& key, const std::string& fallback) {
    return Read(key, fallback, "a text");
}
bool RemoteSettings::GetBool(const std::string& key, bool fallback) { return Read(key, fallback, "true or false"); }
int32_t RemoteSettings::GetInt(const std::string& key, int32_t fallback) {
    return Read(key, fallback, "a whole number");
}
float RemoteSettings::GetFloat(const std::string& key, float fallback) { return Read(key, fallback, "a number"); }

}  // namespace platform
