/*
 * Reads the index of content packs and answers look-ups by scanning it from the front for an
 * exact, case-sensitive name.
 */
#include "games/asset_bundle_index.h"

#include "platform/engine/resources.h"

namespace AssetBundleCollection {

AssetBundleIndex AssetBundleIndex::Load(std::string_view path) {
    AssetBundleIndex index;
    const std::optional<std::string> text = engine::Resources::LoadText(path);  // a missing file is reported
    if (text && !platform::json::ReadAndReport(path, *text, index)) index = {};
    return index;
}

std::optional<AssetBundleFileDetail> AssetBundleIndex::GetFileDetails(std::string_view name) const {
    for (const AssetBundleFileDetail& detail : assetBundles)
        if (detail.name == name) return detail;
    return std::nullopt;
}

// The order asked for wins over index order, an unknown name adds nothing, and a repeated name
// repeats its records: asking for a, b, a gives a's records twice.
std::vector<AssetBundleFileDetail> AssetBundleIndex::GetFileDetails(const std::vector<std::string>& names) const {
    std::vector<AssetBundleFileDetail> out;
    for (const std::string& name : names)
        for (const AssetBundleFileDetail& detail : assetBundles)
            if (detail.name == name) out.push_back(detail);
    return out;
}

}  // namespace AssetBundleCollection
