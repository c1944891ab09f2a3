#pragma once
// Pixel and point types of the paint kit. Pixels are straight (not premultiplied) RGBA8, bytes in R,G,B,A order
// so a row uploads as is to an RGBA32 texture.
#include <cstdint>

namespace paint {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

struct PointF {
    float x = 0, y = 0;
};

}  // namespace paint
