#pragma once
// The index of the games' content packs: one record per packaged folder, found by name.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/json.h"

namespace AssetBundleCollection {

struct AssetBundleFileDetail {
    std::string name;
    std::string applicationPath;
    std::string streamingPath;
    std::string applicationMetaPath;
    std::string streamingMetaPath;

    static constexpr auto jsonFields = std::tuple{
        platform::json::Field{"name", &AssetBundleFileDetail::name},
        platform::json::Field{"applicationPath", &AssetBundleFileDetail::applicationPath},
        platform::json::Field{"streamingPath", &AssetBundleFileDetail::streamingPath},
        platform::json::Field{"applicationMetaPath", &AssetBundleFileDetail::applicationMetaPath},
        platform::json::Field{"streamingMetaPath", &AssetBundleFileDetail::streamingMetaPath},
    };
};

class AssetBundleIndex {
public:
    std::vector<AssetBundleFileDetail> assetBundles;

    static constexpr auto jsonFields = std::tuple{
        platform::json::Field{"assetBundles", &AssetBundleIndex::assetBundles},
    };

    // From the packaged resources ("game/MiniGames/asset_bundles"); problems are trace errors and what could
    // be read is kept.
    static AssetBundleIndex Load(std::string_view path);

    // The first record called `name`, or none.
    std::optional<AssetBundleFileDetail> GetFileDetails(std::string_view name) const;
    // For each name in the given order, every record of that name in index order.
    std::vector<AssetBundleFileDetail> GetFileDetails(const std::vector<std::string>& names) const;
};

}  // namespace AssetBundleCollection
