#pragma once
// The memory game's loader: a card picture drawn by the windowed pick from its content list.
#include <memory>

#include "games/windowed_assets.h"
#include "platform/engine/sprite.h"

class MemoryAssets : public WindowedAssets {
public:
    // The picture of the next entry (looked up by its spriteName); none for an empty list or a missing
    // picture (reported by the look-up).
    std::shared_ptr<const engine::Sprite> GetRandomcSprite();
};
