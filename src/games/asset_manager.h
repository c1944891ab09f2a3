#pragma once
// The app-wide store of the activities' shared pictures: named assets, the wallpaper patterns, the memory
// cards' backs and the wallpaper colour pairs.
//
// First-wins: the first live one is Instance(); a later one removes itself at creation. It lives on the
// persistent object, so it outlasts scene changes (one made in a scene keeps its object across loads).
// The packaged pictures are read at first use, not at start-up: "<wallpaperFolder>/wallpaper_1".. _6 and
// "<tileFolder>/tile_back_1".. _4, each list once; what is missing is told in one error line per list and the
// rest is used. An empty folder name (the default) loads nothing, for lists a scene fills itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colouring/color_style.h"
#include "games/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite.h"

class AssetManager final : public engine::Component {
public:
    using Sprites = std::vector<std::shared_ptr<const engine::Sprite>>;

    static constexpr int WALLPAPER_COUNT = 6;
    static constexpr int TILE_COUNT = 4;
    static constexpr const char* WALLPAPER_NAME = "wallpaper_";
    static constexpr const char* TILE_NAME = "tile_back_";

    std::vector<Asset> assets;
    Sprites wallpaperVariants;
    Sprites memoryTileBackgrounds;
    std::vector<ColorStyle> colorStyles;
    std::string wallpaperFolder;
    std::string tileFolder;

    static AssetManager* Instance() { return instance_.Get(); }

    // The lists, with the packaged pictures read on first call.
    const Sprites& WallpaperVariants();
    const Sprites& MemoryTileBackgrounds();

    static Sprites SpriteListFromAssetList(const std::vector<Asset>& list);
    std::optional<Asset> AssetFromAssetList(std::string_view assetName) const;
    // Uniformly random; none for an empty list.
    std::shared_ptr<const engine::Sprite> GetRandomMemoryTile();
    std::optional<ColorStyle> GetRandomColorType() const;
    std::shared_ptr<const engine::Sprite> GetRandomForeground();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void LoadNumbered(Sprites& into, const std::string& folder, const char* name, int count);

    bool wallpapersTried_ = false;
    bool tilesTried_ = false;
    static inline engine::Ref<AssetManager> instance_;
};
