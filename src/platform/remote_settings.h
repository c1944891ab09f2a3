#pragma once
// The remote-settings service as the app sees it: typed reads by key with a default. On this machine the values
// come from the deployment configuration (platform::Settings: --settings FILE, else settings.json in the data
// folder). A key that is missing gives the default; a value of the wrong type (text for a bool, 1.5 for an int,
// a number out of range) gives the default and a trace error naming the key. Reads are never cached: a value
// changed in the configuration is seen at the next read. Main thread only.
#include <cstdint>
#include <string>

namespace platform {

class RemoteSettings {
public:
    static std::string GetString(const std::string& key, const std::string& fallback);
    static bool GetBool(const std::string& key, bool fallback);
    static int32_t GetInt(const std::string& key, int32_t fallback);
    static float GetFloat(const std::string& key, float fallback);
};

}  // namespace platform
