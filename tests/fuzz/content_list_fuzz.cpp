// The tracing game's content list under libFuzzer: the bytes are the list file. Whatever Parse accepts, each
// entry's picture and clip are then looked up as the game looks them up, under the packaged content: a path
// that climbs out (".."), starts at the root or is otherwise odd must be refused, never read.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/resources.h"
#include "platform/engine/trace.h"
#include "tracing/alphabet_data.h"

namespace {

constexpr std::size_t MAX_INPUT_BYTES = 32 * 1024;
constexpr std::size_t MAX_LOOKUPS = 64;  // each run stays within a few milliseconds

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > MAX_INPUT_BYTES) return 0;
    static const bool ready = [] {
        engine::Trace::SetQuiet(true);
        engine::Trace::SetSink([](const nlohmann::json&) {});
        engine::Resources::SetContentRoot(ABC_FUZZ_CONTENT_ROOT);
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<ABC::Tracing::AlphabetJsonData> entries = ABC::Tracing::ContentList::Parse(text, "fuzz.json");
    std::size_t lookups = 0;
    for (const auto& entry : entries) {
        if (lookups++ >= MAX_LOOKUPS) break;
        (void)engine::Resources::LoadText(entry.alphabetSpriteLoc);
        (void)engine::Resources::LoadText(entry.alphabetAudioLoc);
    }
    return 0;
}
