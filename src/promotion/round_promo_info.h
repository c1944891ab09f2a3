#pragma once
// One app of the round promo button: its store id, its round icon and its large pictures (at least one).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/sprite.h"

struct RoundPromoInfo {
    std::string marketId;
    std::shared_ptr<const engine::Sprite> iconSprite;
    std::vector<std::shared_ptr<const engine::Sprite>> splashImage;
};
