#pragma once
// A brush of the paint kit: what a stroke leaves and how its edge falls off.
//   Round     a disc of `size` px across; hardness 1 is a crisp (anti-aliased) edge, lower is softer.
//   Textured  a stamp from a small square alpha mask, scaled to `size`, repeated along the stroke.
//   Neon      a bright near-white core with a soft glow of the colour around it, out past the core radius.
//   Eraser    takes paint away (back to transparent, so the paper shows); soft when hardness < 1.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/paint/rgba.h"

namespace paint {

enum class BrushKind { Round, Textured, Neon, Eraser };

struct Brush {
    std::string name;
    BrushKind kind = BrushKind::Round;
    float size = 20.0f;  // diameter in canvas pixels
    Rgba8 color{0, 0, 0, 255};
    float hardness = 1.0f;  // 0..1, share of the radius at full strength
    int maskSize = 0;       // Textured: maskSize x maskSize alpha values
    std::vector<std::uint8_t> mask;

    float Radius() const { return size > 1.0f ? size * 0.5f : 0.5f; }
    // How far the brush reaches past its centre (the neon glow reaches past the core radius).
    float Reach() const { return kind == BrushKind::Neon ? Radius() * 2.0f : Radius(); }
};

Brush RoundBrush(float size, Rgba8 color, float hardness = 1.0f);
Brush NeonBrush(float size, Rgba8 color);
Brush NormalEraser(float size);
Brush AdvancedEraser(float size);  // soft-edged: fades paint out towards its rim
// A speckled mask seeded for repeatability; mask values outside the disc are 0.
Brush TexturedBrush(float size, Rgba8 color, int maskSize = 16, unsigned seed = 7);

}  // namespace paint
