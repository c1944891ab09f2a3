#pragma once
// WallpaperHandler: a screen's random wallpaper. At start it changes the wallpaper and takes the banner advert
// down. ChangeWallpaper picks a picture of bg_sprites for `foreground` and a colour style of `colorStyle`, both
// uniformly at random from the one seeded source, and tints `foreground` with the style's darker colour and
// `background` with its lighter one. An empty list leaves its part as it was. The newest is `instance`.
#include <memory>
#include <vector>

#include "colouring/color_style.h"
#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite.h"

class WallpaperHandler : public engine::Component {
public:
    static inline engine::Ref<WallpaperHandler> instance;

    engine::Ref<engine::Image> foreground;
    engine::Ref<engine::Image> background;
    std::vector<std::shared_ptr<const engine::Sprite>> bg_sprites;
    std::vector<ColorStyle> colorStyle;

    void ChangeWallpaper();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};
