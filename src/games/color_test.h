#pragma once
// A fixed wallpaper: when the screen starts, `foreground` shows the asset manager's wallpaper number
// `bgIndex` tinted with the darker colour of its colour pair number `palleteIndex`, and `background` takes
// that pair's lighter colour. An index out of range (or no asset manager) is a trace error and leaves the
// images as they are.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"

class ColorTest : public engine::Component {
public:
    engine::Ref<engine::Image> foreground;
    engine::Ref<engine::Image> background;
    int32_t bgIndex = 0;
    int32_t palleteIndex = 0;

    void UpdateWallpaper();

protected:
    void OnStart() override { UpdateWallpaper(); }
};
