#include "games/asset_bundle_index.h"

namespace AssetBundleCollection {

std::optional<AssetBundleFileDetail> AssetBundleIndex::GetFileDetails(std::string_view name) const {
    for (const AssetBundleFileDetail& detail : assetBundles)
        if (detail.name == name) return detail;
    return std::nullopt;
}

std::vector<AssetBundleFileDetail> AssetBundleIndex::GetFileDetails(const std::vector<std::string>& names) const {
    std::vector<AssetBundleFileDetail> out;
    for (const std::string& name : names)
        for (const AssetBundleFileDetail& detail : assetBundles)
            if (detail.name == name) out.push_back(detail);
    return out;
}

}  // namespace AssetBundleCollection
