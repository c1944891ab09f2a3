#include "platform/settings.h"

#include <fstream>
#include <sstream>

#include "platform/engine/trace.h"

namespace platform {
namespace {
nlohmann::json& Store() {
    static nlohmann::json store = nlohmann::json::object();
    return store;
}
}  // namespace

bool Settings::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Trace::Error("cannot read the settings file \"" + path + "\"; using built-in defaults");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), path);
}

bool Settings::LoadText(const std::string& text, const std::string& origin) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Trace::Error("the settings in \"" + origin + "\" are not a JSON object; using built-in defaults");
        return false;
    }
    Store() = std::move(parsed);
    return true;
}

const nlohmann::json& Settings::All() { return Store(); }
bool Settings::Has(const std::string& key) { return Store().contains(key); }

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    auto it = Store().find(key);
    return it != Store().end() && it->is_string() ? it->get<std::string>() : fallback;
}
int Settings::GetInt(const std::string& key, int fallback) {
    auto it = Store().find(key);
    return it != Store().end() && it->is_number_integer() ? it->get<int>() : fallback;
}
float Settings::GetFloat(const std::string& key, float fallback) {
    auto it = Store().find(key);
    return it != Store().end() && it->is_number() ? it->get<float>() : fallback;
}
bool Settings::GetBool(const std::string& key, bool fallback) {
    auto it = Store().find(key);
    return it != Store().end() && it->is_boolean() ? it->get<bool>() : fallback;
}
void Settings::Reset() { Store() = nlohmann::json::object(); }

}  // namespace platform
