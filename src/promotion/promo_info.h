#pragma once
// One promoted app: its store ids and its pictures (at least one; the first is the one a single-picture
// surface shows).
#include <memory>
#include <vector>

#include "platform/engine/sprite.h"
#include "promotion/promo_id.h"

struct PromoInfo {
    PromoID promoId;
    std::vector<std::shared_ptr<const engine::Sprite>> images;
};
