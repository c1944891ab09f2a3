#pragma once
// The layer that takes paint: RGBA8 at the canvas resolution, transparent where unpainted (the paper shows
// through). Every change widens the dirty rectangle so a renderer uploads only what changed.
#include <cstdint>
#include <vector>

#include "platform/paint/dirty_rect.h"
#include "platform/paint/rgba.h"

namespace paint {

class PaintLayer {
public:
    PaintLayer(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 c);
    std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_ * 4; }
    const std::uint8_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_ * 4; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

    void Clear();  // all transparent again
    bool IsClear() const;

    void MarkDirty(const DirtyRect& r) { dirty_.Include(r.ClippedTo(width_, height_)); }
    const DirtyRect& Dirty() const { return dirty_; }
    DirtyRect TakeDirty();  // returns the changed area and forgets it

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    DirtyRect dirty_;
};

}  // namespace paint
