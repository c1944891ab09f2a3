#pragma once
// One app of the local poster: its store ids and its icon and poster pictures.
#include <memory>
#include <string>

#include "platform/engine/sprite.h"

struct Promo {
    std::string marketID;
    std::string iosMarketID;
    std::shared_ptr<const engine::Sprite> icon;
    std::shared_ptr<const engine::Sprite> image;
};
