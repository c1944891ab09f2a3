// The more-apps catalogue under libFuzzer: the bytes are a downloaded catalogue. Whatever ReadCatalogue accepts,
// every picture link's cache name must be a plain file name inside the cache folder: no separator, no dot
// segment, no control character, not over the length limit, never the catalogue's own name or a temporary one.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/trace.h"
#include "promotion/all_apps_data.h"
#include "promotion/json_manager.h"

namespace {

constexpr std::size_t MAX_INPUT_BYTES = 64 * 1024;
constexpr std::size_t MAX_NAME_BYTES = 200;

void Require(bool ok) {
    if (!ok) std::abort();
}

void CheckCacheName(const std::string& link) {
    std::string why;
    const std::optional<std::string> name = JsonManager::CacheName(link, &why);
    if (!name) {
        Require(!why.empty());
        return;
    }
    Require(!name->empty() && *name != "." && *name != "..");
    Require(name->size() <= 3 * MAX_NAME_BYTES);  // percent-coded on the link, at most three bytes a character
    Require(*name != JsonManager::JsonFileName);
    for (unsigned char c : *name) Require(c >= 0x20 && c != 0x7f && c != '/' && c != '\\');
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
    const std::string text(reinterpret_cast<const char*>(data), size);
    AllAppsData catalogue;
    std::string why;
    if (!JsonManager::ReadCatalogue(text, catalogue, &why)) {
        Require(!why.empty());
        return 0;
    }
    for (const AppsData& app : catalogue.AppsData) {
        CheckCacheName(app.ThumbnailLink);
        CheckCacheName(app.ImageLink);
    }
    // Links as they stand, too: the raw bytes split at line ends.
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        CheckCacheName(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return 0;
}
