/*
 * Builds ready-made Brush values. The variants start from RoundBrush, directly or through another
 * factory, and then override what sets them apart, so a default changed there reaches them too.
 * Only the textured brush computes data, its alpha mask.
 */
#include "platform/paint/brush.h"

#include <algorithm>
#include <cmath>

namespace paint {

Brush RoundBrush(float size, Rgba8 color, float hardness) {
    Brush b;
    b.name = "Round";
    b.size = size;
    b.color = color;
    b.hardness = std::clamp(hardness, 0.0f, 1.0f);
    return b;
}

Brush NeonBrush(float size, Rgba8 color) {
    Brush b = RoundBrush(size, color);
    b.name = "NeonBrush";
    b.kind = BrushKind::Neon;
    return b;
}

Brush NormalEraser(float size) {
    Brush b = RoundBrush(size, {0, 0, 0, 255});
    b.name = "NormalEraser";
    b.kind = BrushKind::Eraser;
    return b;
}

Brush AdvancedEraser(float size) {
    Brush b = NormalEraser(size);
    b.name = "AdvancedEraser";
    b.hardness = 0.35f;
    return b;
}

Brush TexturedBrush(float size, Rgba8 color, int maskSize, unsigned seed) {
    Brush b = RoundBrush(size, color);
    b.name = "Textured";
    b.kind = BrushKind::Textured;
    b.maskSize = std::clamp(maskSize, 2, 256);
    b.mask.resize(static_cast<std::size_t>(b.maskSize) * b.maskSize);
    // Seed 0 is replaced by 1, so both give the same mask.
    unsigned state = seed ? seed : 1u;
    const float c = (b.maskSize - 1) * 0.5f;
    for (int y = 0; y < b.maskSize; ++y)
        for (int x = 0; x < b.maskSize; ++x) {
            state = state * 1664525u + 1013904223u;
            // Distance from the mask's centre, 1 at the disc's rim. With maskSize 16, c is 7.5 and
            // the divisor 8, so a corner cell gets about 1.33 and stays 0.
            const float d = std::hypot(x - c, y - c) / (c + 0.5f);
            const float grain = 0.55f + 0.45f * static_cast<float>((state >> 24) & 0xff) / 255.0f;
            const float v = d >= 1.0f ? 0.0f : grain * std::min(1.0f, (1.0f - d) * 3.0f);
            b.mask[static_cast<std::size_t>(y) * b.maskSize + x] = static_cast<std::uint8_t>(v * 255.0f + 0.5f);
        }
    return b;
}

}  // namespace paint
