#pragma once
// Draws strokes along the pointer's path onto a paint layer.
// Between two pointer samples the path is a quadratic through the midpoints (smooth, and a fast move leaves no
// gaps). Each piece is a capsule of coverage; within one stroke coverage is max-blended into a per-pixel buffer
// and the pixel is shaded from the layer as it was before the stroke, so joins show no seams or darker dots.
#include <cstdint>
#include <vector>

#include "platform/paint/brush.h"
#include "platform/paint/paint_layer.h"

namespace paint {

class StrokePainter {
public:
    void Begin(PaintLayer& layer, const Brush& brush, PointF p);
    void MoveTo(PaintLayer& layer, PointF p);
    void End(PaintLayer& layer);
    bool active() const { return active_; }

private:
    void Segment(PaintLayer& layer, PointF a, PointF b);
    void Capsule(PaintLayer& layer, PointF a, PointF b);
    void Stamp(PaintLayer& layer, PointF c);
    void Raise(PaintLayer& layer, int x, int y, std::uint8_t v);
    std::uint8_t CoverageAt(float d) const;
    void Prepare(const PaintLayer& layer);

    Brush brush_;
    bool active_ = false;
    PointF last_{}, mid_{};
    float stampCarry_ = 0;  // distance walked since the last textured stamp
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> coverage_;
    std::vector<std::uint8_t> base_;  // the layer's pixel before this stroke touched it
    DirtyRect area_;                  // pixels this stroke touched
};

// Shading of one pixel from its pre-stroke value and the stroke's coverage (0..255); exposed for tests.
Rgba8 ShadePixel(const Brush& brush, Rgba8 base, std::uint8_t coverage);

}  // namespace paint
