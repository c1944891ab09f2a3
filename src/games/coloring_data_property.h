#pragma once
// One colouring picture of a content list, by asset name.
#include <string>
#include <tuple>

#include "platform/json.h"

struct ColoringDataProperty {
    std::string spriteName;

    bool operator==(const ColoringDataProperty&) const = default;

    static constexpr auto jsonFields = std::tuple{
        platform::json::Field{"spriteName", &ColoringDataProperty::spriteName},
    };
};
