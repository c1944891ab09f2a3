#pragma once
// The index of the games' content packs: one record per packaged folder, found by name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace AssetBundleCollection {

struct AssetBundleFileDetail {
    std::string name;
    std::string applicationPath;
    std::string streamingPath;
    std::string applicationMetaPath;
    std::string streamingMetaPath;
};

class AssetBundleIndex {
public:
    std::vector<AssetBundleFileDetail> assetBundles;

    // The first record called `name`, or none.
    std::optional<AssetBundleFileDetail> GetFileDetails(std::string_view name) const;
    // For each name in the given order, every record of that name in index order.
    std::vector<AssetBundleFileDetail> GetFileDetails(const std::vector<std::string>& names) const;
};

}  // namespace AssetBundleCollection
