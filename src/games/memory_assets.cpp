/*
 * The picked entry's spriteName is looked up only when there is a pick.
 */
#include "games/memory_assets.h"

std::shared_ptr<const engine::Sprite> MemoryAssets::GetRandomcSprite() {
    const std::optional<DataProperty> entry = PickEntry();
    if (!entry) return nullptr;
    return GetAsset<engine::Sprite>(entry->spriteName);
}
