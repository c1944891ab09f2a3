#pragma once
// A list of assets with the windowed random pick (see random_window.h) and a look-up by path.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "games/asset.h"

class AssetCollection {
public:
    static constexpr int32_t RANDOMIZER_CONSTANT = 5;

    std::vector<Asset> assets;
    int32_t randomizer = 0;

    // None only for an empty collection.
    std::optional<Asset> GetRandomAsset();
    // The first asset whose path is `name`.
    std::optional<Asset> GetAsset(std::string_view name) const;
};
