#pragma once
// What the memory and the blocks games' loaders share: a content list, read from `contentList` (a packaged
// path without extension) when the loader starts unless a scene filled `allDataList` already, and the window
// number of their random picks.
#include <cstdint>
#include <optional>
#include <string>

#include "games/asset_bundle_asset_list.h"
#include "games/game_assets.h"

class WindowedAssets : public GameAssets {
public:
    static constexpr int32_t RANDOMIZER_CONSTANT = 5;

    AssetBundleAssetList allDataList;
    int32_t randomizer = 0;
    std::string contentList;

    void Load() override;

protected:
    // The next entry of allDataList by the windowed pick; none for an empty list.
    std::optional<DataProperty> PickEntry();
};
