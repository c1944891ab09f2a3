#pragma once
// The games' windowed random pick: consecutive picks come from consecutive windows of `windowSize` entries
// (window `randomizer`), wrapping to the first window when the next one would not be full, so rounds in a row
// show different content. Entries after the last full window are never picked.
// A list shorter than one window picks among the entries it has (never past its end); an empty list picks
// nothing and leaves `randomizer` as it was.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/engine/random.h"

inline std::optional<size_t> PickInWindow(size_t count, int32_t& randomizer, int32_t windowSize) {
    if (count == 0 || windowSize <= 0) return std::nullopt;
    const size_t window = static_cast<size_t>(windowSize);
    size_t start = static_cast<size_t>(randomizer < 0 ? 0 : randomizer) * window;
    if (count < start + window) {
        randomizer = 0;
        start = 0;
    }
    const size_t end = start + (count < window ? count : window);
    const int picked = engine::Random::Range(static_cast<int>(start), static_cast<int>(end));
    ++randomizer;
    return static_cast<size_t>(picked);
}
