/*
 * Keeps one process-wide JSON object that loading replaces as a whole and the typed getters read
 * by key. LoadFile reads the text and leaves checking to LoadText; a getter works before any load
 * and then returns its fallback.
 */
#include "platform/settings.h"

#include <fstream>
#include <sstream>

#include "platform/engine/trace.h"
#include "platform/json.h"

namespace platform {
namespace {
nlohmann::json& Store() {
    // Starts as an empty object, since a default-constructed json would be null.
    static nlohmann::json store = nlohmann::json::object();
    return store;
}

// Each value is read as the typed reader reads a field: a value of the wrong kind, or out of the type's range
// (1e300 for a float, 1e10 for an int), gives the fallback.
template <class T>
T Get(const std::string& key, const T& fallback) {
    T value = fallback;
    // The result of ReadJson is ignored, so this relies on a failed read leaving value at the
    // fallback.
    if (auto it = Store().find(key); it != Store().end()) json::ReadJson(*it, value);
    return value;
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
    // Parsing into a local means rejected text leaves the store as it was.
    nlohmann::json parsed;
    std::string error;
    if (!json::Parse(text, parsed, &error)) {
        engine::Trace::Error("the settings in \"" + origin + "\" are not valid JSON (" + error +
                             "); using built-in defaults");
        return false;
    }
    // A bare array or number is valid JSON but has no keys to look up.
    if (!parsed.is_object()) {
        engine::Trace::Error("the settings in \"" + origin + "\" are not a JSON object; using built-in defaults");
        return false;
    }
    Store() = std::move(parsed);
    return true;
}

// Returns the live store, not a copy: a later load or Reset invalidates iterators and references
// into it.
const nlohmann::json& Settings::All() { return Store(); }
bool Settings::Has(const std::string& key) { return Store().contains(key); }

std::string Settings::GetString(const std::string& key, const std::string& fallback) { return Get(key, fallback); }
int Settings::GetInt(const std::string& key, int fallback) { return Get(key, fallback); }
float Settings::GetFloat(const std::string& key, float fallback) { return Get(key, fallback); }
bool Settings::GetBool(const std::string& key, bool fallback) { return Get(key, fallback); }
void Settings::Reset() { Store() = nlohmann::json::object(); }

}  // namespace platform
