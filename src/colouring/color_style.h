#pragma once
// A wallpaper's pair of colours: the picture is tinted with `darker`, the plain background behind it with
// `lighter`. Shared by the colouring screen's wallpaper and the app-wide asset manager.
#include "platform/engine/math.h"

struct ColorStyle {
    engine::Color lighter;
    engine::Color darker;
};
