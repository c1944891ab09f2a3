#pragma once
// The outline picture drawn over the paint: never painted on, always on top. Its opaque pixels are the walls
// a flood fill stops at.
#include <cstdint>
#include <vector>

#include "platform/paint/rgba.h"

namespace paint {

class OutlinePicture {
public:
    OutlinePicture() = default;
    // Takes RGBA8 rows of srcWidth x srcHeight and resamples them (nearest) to width x height.
    // Bad sizes or a short buffer leave an empty (wall-free) outline and return false.
    bool Assign(const std::vector<std::uint8_t>& rgba, int srcWidth, int srcHeight, int width, int height);
    void Reset(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba8 At(int x, int y) const;
    bool IsWall(int x, int y, std::uint8_t threshold) const;
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Bumps on every change so a renderer knows to upload the outline again.
    unsigned version() const { return version_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    unsigned version_ = 0;
};

}  // namespace paint
