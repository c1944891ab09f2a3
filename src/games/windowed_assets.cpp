/*
 * Load reads the list only while it is empty, and PickEntry draws from it, advancing the window
 * number kept between calls.
 */
#include "games/windowed_assets.h"

#include "games/random_window.h"
#include "platform/engine/trace.h"

void WindowedAssets::Load() {
    if (allDataList.allDataProperties.empty() && !contentList.empty()) {
        allDataList = AssetBundleAssetList::Load(contentList);
        if (allDataList.allDataProperties.empty())
            engine::Trace::Error("game assets: " + contentList + " has no entries to deal");
    }
    GameAssets::Load();
}

std::optional<DataProperty> WindowedAssets::PickEntry() {
    const auto& entries = allDataList.allDataProperties;
    // With 12 entries, picks come from 0-4, then 5-9, then 0-4 again.
    const std::optional<size_t> index = PickInWindow(entries.size(), randomizer, RANDOMIZER_CONSTANT);
    if (!index) return std::nullopt;
    return entries[*index];
}
