/*
 * Tints two images from the asset manager's lists; both indices are checked before either image is
 * touched, so a bad one never leaves half a change.
 */
#include "games/color_test.h"

#include <string>

#include "games/asset_manager.h"
#include "platform/engine/trace.h"

void ColorTest::UpdateWallpaper() {
    AssetManager* manager = AssetManager::Instance();
    if (!manager) {
        engine::Trace::Error("ColorTest: no asset manager; the wallpaper stays as it is");
        return;
    }
    const auto& wallpapers = manager->WallpaperVariants();
    const auto& styles = manager->colorStyles;
    // The indices are signed, so below zero is tested too; with 8 styles, 7 is the last
    // palleteIndex accepted.
    if (bgIndex < 0 || bgIndex >= static_cast<int32_t>(wallpapers.size()) || palleteIndex < 0 ||
        palleteIndex >= static_cast<int32_t>(styles.size())) {
        engine::Trace::Error("ColorTest: wallpaper " + std::to_string(bgIndex) + " of " +
                             std::to_string(wallpapers.size()) + ", colour style " + std::to_string(palleteIndex) +
                             " of " + std::to_string(styles.size()) + " are not there");
        return;
    }
    const ColorStyle& style = styles[static_cast<size_t>(palleteIndex)];
    // Each image is optional by itself: without a foreground the background still gets its colour.
    if (engine::Image* front = foreground.Get()) {
        front->sprite = wallpapers[static_cast<size_t>(bgIndex)];
        front->color = style.darker;
    }
    if (engine::Image* back = background.Get()) back->color = style.lighter;
}
