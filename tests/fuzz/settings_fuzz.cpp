// The deployment settings under libFuzzer: the bytes are a settings file. Whatever LoadText accepts must read
// back through every typed getter without a throw, whatever type each value has; what it refuses leaves the
// settings as they were.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/trace.h"
#include "platform/settings.h"

namespace {

constexpr std::size_t MAX_INPUT_BYTES = 32 * 1024;

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > MAX_INPUT_BYTES) return 0;
    static const bool quiet = [] {
        engine::Trace::SetQuiet(true);
        engine::Trace::SetSink([](const nlohmann::json&) {});
        return true;
    }();
    (void)quiet;
    platform::Settings::Reset();
    platform::Settings::LoadText(R"({"kept": 1})", "fuzz-before");
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!platform::Settings::LoadText(text, "fuzz")) {
        Require(platform::Settings::GetInt("kept", 0) == 1);
        return 0;
    }
    Require(platform::Settings::All().is_object());
    std::vector<std::string> keys;
    for (auto it = platform::Settings::All().begin(); it != platform::Settings::All().end(); ++it)
        keys.push_back(it.key());
    for (const std::string& key : keys) {
        Require(platform::Settings::Has(key));
        (void)platform::Settings::GetString(key, "");
        (void)platform::Settings::GetInt(key, 0);
        (void)platform::Settings::GetFloat(key, 0);
        (void)platform::Settings::GetBool(key, false);
    }
    return 0;
}
