#pragma once
// The one rule for "a random clip of a list", shared by the voice and the effect pool: a uniform draw from the
// engine's seeded random source; none for an empty list.
#include <memory>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/random.h"

namespace audio {

inline std::shared_ptr<const engine::AudioClip> RandomClip(
    const std::vector<std::shared_ptr<const engine::AudioClip>>& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

}  // namespace audio
