/*
 * Holds the paint as RGBA8 rows and gathers the changed area until a renderer takes it.
 */
#include "platform/paint/paint_layer.h"

#include <algorithm>

namespace paint {

// Sizes below 1 become 1, so the layer always has a pixel. The buffer is sized from the two
// clamped members, which must therefore be declared before it.
PaintLayer::PaintLayer(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

Rgba8 PaintLayer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = Row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void PaintLayer::Set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = Row(y) + x * 4;
    p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    dirty_.Include({x, y, x + 1, y + 1});
}

void PaintLayer::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    dirty_ = {0, 0, width_, height_};
}

bool PaintLayer::IsClear() const {
    for (std::size_t i = 3; i < pixels_.size(); i += 4)
        if (pixels_[i] != 0) return false;
    return true;
}

// Hands over the changed area and empties it, so each change is reported to one caller only.
DirtyRect PaintLayer::TakeDirty() {
    DirtyRect r = dirty_;
    dirty_ = {};
    return r;
}

}  // namespace paint
