/*
 * Both look-ups hand back a copy of the asset, so a caller may keep it after the list changes.
 */
#include "games/asset_collection.h"

#include "games/random_window.h"

std::optional<Asset> AssetCollection::GetRandomAsset() {
    const std::optional<size_t> index = PickInWindow(assets.size(), randomizer, RANDOMIZER_CONSTANT);
    if (!index) return std::nullopt;
    return assets[*index];
}

std::optional<Asset> AssetCollection::GetAsset(std::string_view name) const {
    for (const Asset& asset : assets)
        if (asset.path == name) return asset;
    return std::nullopt;
}
