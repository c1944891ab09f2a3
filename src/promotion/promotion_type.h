#pragma once
// The surface that led to a store page; its member name goes into the store event's name.
#include <cstdint>

enum class PromotionType : int32_t {
    MoreApps = 0,
    Promo = 1,
    RoundPromo = 2,
    None = 3,
};

// "MoreApps", "Promo", "RoundPromo" or "None"; an out-of-range value reads as its number.
const char* PromotionTypeName(PromotionType type);
