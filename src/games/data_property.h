#pragma once
// One entry of a game's content list: the thing's name (a letter), its clip and its picture, by asset name.
#include <string>
#include <tuple>

#include "platform/json.h"

struct DataProperty {
    std::string objectName;
    std::string audioName;
    std::string spriteName;

    bool operator==(const DataProperty&) const = default;

    static constexpr auto jsonFields = std::tuple{
        platform::json::Field{"objectName", &DataProperty::objectName},
        platform::json::Field{"audioName", &DataProperty::audioName},
        platform::json::Field{"spriteName", &DataProperty::spriteName},
    };
};
