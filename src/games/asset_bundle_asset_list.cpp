/*
 * Load fetches the packaged text and hands it to Read, which parses it into both lists and then
 * drops the entries that name no picture.
 */
#include "games/asset_bundle_asset_list.h"

#include <algorithm>
#include <string>

#include "platform/engine/resources.h"
#include "platform/engine/trace.h"

AssetBundleAssetList AssetBundleAssetList::Load(std::string_view path) {
    // A missing file is reported by the loader.
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return {};
    return Read(path, *text);
}

AssetBundleAssetList AssetBundleAssetList::Read(std::string_view source, std::string_view text) {
    AssetBundleAssetList list;
    // A false answer discards whatever the parse had already put in the list, so the caller gets
    // two empty lists.
    if (!platform::json::ReadAndReport(source, text, list)) {
        list = {};
        return list;
    }
    // An entry with no picture could never be shown; it would only waste a pick.
    auto& entries = list.allDataProperties;
    // remove_if only moves the kept entries forward, in order, so the tail's length is the number
    // dropped: five entries with two nameless give 2. It is counted before the erase, which
    // invalidates the iterator.
    const auto nameless = std::remove_if(entries.begin(), entries.end(),
                                         [](const DataProperty& d) { return d.spriteName.empty(); });
    if (const auto dropped = std::distance(nameless, entries.end()); dropped > 0)
        engine::Trace::Error(std::string(source) + ": " + std::to_string(dropped) +
                             " entries without a spriteName left out");
    entries.erase(nameless, entries.end());
    auto& colouring = list.allColoringProperty;
    std::erase_if(colouring, [](const ColoringDataProperty& c) { return c.spriteName.empty(); });
    return list;
}
