/*
 * Keeps one live store and fills its two picture lists from numbered files when each is first
 * asked for. The random tile and foreground getters go through those accessors, so their first
 * call may load files. Colour styles and named assets come straight from the public fields.
 */
#include "games/asset_manager.h"

#include "games/file_utils.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/trace.h"

namespace {

template <class List>
auto RandomOf(const List& list) -> std::optional<typename List::value_type> {
    // The empty check comes first because a list of size 0 has no valid index to draw.
    if (list.empty()) return std::nullopt;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void AssetManager::OnCreate() {
    // The later component leaves before DontDestroyOnLoad, so its object is not made persistent.
    // Only the component is destroyed, not its object.
    if (AssetManager* first = instance_.Get(); first && first != this) {
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void AssetManager::OnDestroy() {
    // A rejected duplicate is destroyed too; this check keeps it from clearing the first one's
    // registration.
    if (instance_.Get() == this) instance_ = nullptr;
}

// A missing number is skipped, so position does not tell the number: with tile_back_2 absent,
// index 1 holds tile_back_3.
void AssetManager::LoadNumbered(Sprites& into, const std::string& folder, const char* name, int count) {
    std::string missing;
    for (int i = 1; i <= count; ++i) {
        const std::string file = name + std::to_string(i);
        if (auto sprite = FileUtils::GetAsset<engine::Sprite>(folder + "/" + file))
            into.push_back(sprite);
        else
            missing += (missing.empty() ? "" : ", ") + file;
    }
    if (!missing.empty()) engine::Trace::Error("AssetManager: " + folder + " lacks " + missing);
}

const AssetManager::Sprites& AssetManager::WallpaperVariants() {
    if (!wallpapersTried_ && wallpaperVariants.empty() && !wallpaperFolder.empty())
        LoadNumbered(wallpaperVariants, wallpaperFolder, WALLPAPER_NAME, WALLPAPER_COUNT);
    // Set even when nothing was loaded, so a failed load is neither repeated nor reported again,
    // and a folder name set after the first call has no effect.
    wallpapersTried_ = true;
    return wallpaperVariants;
}

const AssetManager::Sprites& AssetManager::MemoryTileBackgrounds() {
    if (!tilesTried_ && memoryTileBackgrounds.empty() && !tileFolder.empty())
        LoadNumbered(memoryTileBackgrounds, tileFolder, TILE_NAME, TILE_COUNT);
    tilesTried_ = true;
    return memoryTileBackgrounds;
}

AssetManager::Sprites AssetManager::SpriteListFromAssetList(const std::vector<Asset>& list) {
    Sprites out;
    out.reserve(list.size());
    for (const Asset& asset : list) out.push_back(asset.sprite);
    return out;
}

std::optional<Asset> AssetManager::AssetFromAssetList(std::string_view assetName) const {
    for (const Asset& asset : assets)
        if (asset.Name == assetName) return asset;
    return std::nullopt;
}

std::shared_ptr<const engine::Sprite> AssetManager::GetRandomMemoryTile() {
    return RandomOf(MemoryTileBackgrounds()).value_or(nullptr);
}

std::optional<ColorStyle> AssetManager::GetRandomColorType() const { return RandomOf(colorStyles); }

std::shared_ptr<const engine::Sprite> AssetManager::GetRandomForeground() {
    return RandomOf(WallpaperVariants()).value_or(nullptr);
}
