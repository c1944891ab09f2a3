/*
 * Stores the outline at the canvas's own size, so that one index addresses the same pixel in
 * outline and paint.
 */
#include "platform/paint/outline_picture.h"

namespace paint {

void OutlinePicture::Reset(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    ++version_;
}

bool OutlinePicture::Assign(const std::vector<std::uint8_t>& rgba, int srcWidth, int srcHeight, int width,
                            int height) {
    // Resetting before the checks means a refused buffer still leaves a transparent picture of the
    // target size, and the version moves on failure too.
    Reset(width, height);
    if (srcWidth <= 0 || srcHeight <= 0 || width_ == 0 || height_ == 0) return false;
    if (rgba.size() < static_cast<std::size_t>(srcWidth) * srcHeight * 4) return false;
    for (int y = 0; y < height_; ++y) {
        // Nearest row by integer scaling: 4 source rows onto 8 read 0,0,1,1,2,2,3,3. The result
        // stays below srcHeight, and the wide product cannot overflow an int.
        const int sy = static_cast<int>(static_cast<long long>(y) * srcHeight / height_);
        for (int x = 0; x < width_; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * srcWidth / width_);
            const std::uint8_t* s = rgba.data() + (static_cast<std::size_t>(sy) * srcWidth + sx) * 4;
            std::uint8_t* d = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
            d[0] = s[0]; d[1] = s[1]; d[2] = s[2]; d[3] = s[3];
        }
    }
    return true;
}

Rgba8 OutlinePicture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Strictly above the threshold: at 127, alpha 127 is open and 128 a wall. Points outside the
// picture are open.
bool OutlinePicture::IsWall(int x, int y, std::uint8_t threshold) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3] > threshold;
}

}  // namespace paint
