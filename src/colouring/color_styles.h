#pragma once
// The wallpapers' colour styles, defined once: a light ground (`lighter`) under a pattern in a deeper shade of
// the same hue (`darker`). The colouring screen and the asset manager both draw from this list.
#include <vector>

#include "colouring/color_style.h"

inline const std::vector<ColorStyle>& ColorStyles() {
    using engine::Color;
    static const std::vector<ColorStyle> styles = {
        {Color::FromBytes(255, 243, 224), Color::FromBytes(255, 204, 128)},  // apricot
        {Color::FromBytes(225, 245, 254), Color::FromBytes(129, 212, 250)},  // sky
        {Color::FromBytes(232, 245, 233), Color::FromBytes(165, 214, 167)},  // mint
        {Color::FromBytes(252, 228, 236), Color::FromBytes(244, 143, 177)},  // candy pink
        {Color::FromBytes(237, 231, 246), Color::FromBytes(179, 157, 219)},  // lavender
        {Color::FromBytes(255, 253, 231), Color::FromBytes(255, 241, 118)},  // lemon
        {Color::FromBytes(224, 242, 241), Color::FromBytes(128, 203, 196)},  // sea green
    };
    return styles;
}
