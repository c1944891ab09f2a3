#pragma once
// The wallpapers' colour pairs: a soft background and a deeper tint of the same hue for the pattern on it.
#include <vector>

#include "colouring/color_style.h"

inline const std::vector<ColorStyle>& GameColorStyles() {
    using engine::Color;
    static const std::vector<ColorStyle> styles = {
        {Color::FromBytes(255, 236, 179), Color::FromBytes(255, 183, 77)},   // sunny yellow
        {Color::FromBytes(200, 230, 201), Color::FromBytes(102, 187, 106)},  // leaf green
        {Color::FromBytes(187, 222, 251), Color::FromBytes(66, 165, 245)},   // sky blue
        {Color::FromBytes(248, 187, 208), Color::FromBytes(236, 64, 122)},   // rose
        {Color::FromBytes(225, 190, 231), Color::FromBytes(171, 71, 188)},   // lilac
        {Color::FromBytes(255, 204, 188), Color::FromBytes(255, 112, 67)},   // peach
        {Color::FromBytes(178, 235, 242), Color::FromBytes(38, 198, 218)},   // sea
        {Color::FromBytes(220, 237, 200), Color::FromBytes(156, 204, 101)},  // lime
    };
    return styles;
}
