/*
 * Registers the newest handler and dresses the screen at start; picture and colours are drawn
 * separately, so each picture can meet each style.
 */
#include "colouring/wallpaper_handler.h"

#include "platform/engine/random.h"
#include "services/ads/banner_service.h"

void WallpaperHandler::OnCreate() { instance = this; }

void WallpaperHandler::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void WallpaperHandler::OnStart() {
    ChangeWallpaper();
    qmk::ads::BannerService::SetBannerActive(false);
}

namespace {
// The list must not be empty. Three items give index 0, 1 or 2, and the result refers into the
// caller's list.
template <class T>
const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}
}  // namespace

void WallpaperHandler::ChangeWallpaper() {
    if (!bg_sprites.empty()) {
        const auto& pick = Pick(bg_sprites);
        if (engine::Image* fg = foreground.Get()) fg->sprite = pick;
    }
    if (colorStyle.empty()) return;
    // One style serves both images, so pattern and ground match.
    const ColorStyle& style = Pick(colorStyle);
    if (engine::Image* fg = foreground.Get()) fg->color = style.darker;
    if (engine::Image* bg = background.Get()) bg->color = style.lighter;
}
