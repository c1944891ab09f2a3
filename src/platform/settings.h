#pragma once
// The deployment configuration (--settings FILE): a JSON object of values that the local stand-ins of
// outside services read (remote-setting values, URLs, store ids, advert sandbox). A missing or malformed file
// is reported as a trace error and the app runs on built-in defaults.
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class Settings {
public:
    static bool LoadFile(const std::string& path);
    static bool LoadText(const std::string& text, const std::string& origin = "settings");
    static const nlohmann::json& All();
    static bool Has(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static bool GetBool(const std::string& key, bool fallback = false);
    static void Reset();
};

}  // namespace platform
