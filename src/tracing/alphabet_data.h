#pragma once
// The tracing game's letter, number and word content: the content list "game/TracingGameAssets/filelocations"
// and the records it yields. One entry a line, "key:audio path:picture path"; each field trimmed of white
// space (so a carriage return goes), fields after the third ignored. The key is a letter (matched without
// regard to case) or a decimal number; the paths are resource paths without extension.
//
// A line with fewer than three fields is reported (trace error naming the list and the line number) and
// skipped; the other lines are kept. The line feed that ends the last line opens no line of its own.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/sprite.h"

namespace ABC::Tracing {

struct AlphabetJsonData {
    std::string alphabet;
    std::string alphabetSpriteLoc;
    std::string alphabetAudioLoc;
};

// What the traced shape shows and says; empty until its lookup completes.
struct AlphabetData {
    std::shared_ptr<const engine::Sprite> sprite;
    std::shared_ptr<const engine::AudioClip> clip;
};

struct ContentList {
    static constexpr const char* PATH = "game/TracingGameAssets/filelocations";

    // The entries of `text` in file order; `source` names the list in reports.
    static std::vector<AlphabetJsonData> Parse(std::string_view text, std::string_view source = PATH);
    // Whether two keys match: the same text, letters compared without regard to case.
    static bool KeysMatch(std::string_view a, std::string_view b);
    // The key read as a decimal integer (an optional sign and digits only); nothing for any other key.
    static std::optional<int> NumberKey(std::string_view key);
};

}  // namespace ABC::Tracing
