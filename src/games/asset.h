#pragma once
// A named picture and sound of the app-wide collections; `path` is what named look-ups match.
#include <memory>
#include <string>

#include "platform/engine/audio_clip.h"
#include "platform/engine/sprite.h"

struct Asset {
    std::string Name;
    std::string path;
    std::shared_ptr<const engine::AudioClip> Sound;
    std::shared_ptr<const engine::Sprite> sprite;
};
