#pragma once
// A game's content list: the entries it deals from and the colouring pictures, read from a packaged JSON file
// whose keys are the field names. A missing or malformed file, a value of the wrong type, or an entry without
// its picture name is reported as a trace error; what could be read is kept, so the game still runs.
#include <string_view>
#include <tuple>
#include <vector>

#include "games/coloring_data_property.h"
#include "games/data_property.h"
#include "platform/json.h"

struct AssetBundleAssetList {
    std::vector<DataProperty> allDataProperties;
    std::vector<ColoringDataProperty> allColoringProperty;

    static constexpr auto jsonFields = std::tuple{
        platform::json::Field{"allDataProperties", &AssetBundleAssetList::allDataProperties},
        platform::json::Field{"allColoringProperty", &AssetBundleAssetList::allColoringProperty},
    };

    // From the packaged resources, path without extension ("game/MiniGames/memory").
    static AssetBundleAssetList Load(std::string_view path);
    // The same from JSON text; `source` names it in the reports.
    static AssetBundleAssetList Read(std::string_view source, std::string_view text);
};
