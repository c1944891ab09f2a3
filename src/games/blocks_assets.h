#pragma once
// The blocks game's loader: a whole content entry (letter, clip, picture) drawn by the windowed pick.
#include <optional>

#include "games/windowed_assets.h"

class BlocksAssets : public WindowedAssets {
public:
    // None only for an empty list.
    std::optional<DataProperty> GetRandomcSprite() { return PickEntry(); }
};
