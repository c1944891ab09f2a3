/*
 * Turns pointer samples into painted pixels in two stages: geometry finds a coverage value for
 * each pixel near the path, then shading blends the brush over the saved pixel. Begin, MoveTo and
 * End feed path pieces to Segment, which picks Capsule or Stamp by brush kind; both hand their
 * pixels to Raise, which writes the layer. coverage_ must be all zero between strokes, because a
 * zero there tells Raise that base_ holds no saved pixel yet. The same layer has to be passed from
 * Begin through End, as both buffers are indexed by its width.
 */
#include "platform/paint/stroke_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace paint {
namespace {

// Source-over for straight alpha: each colour is weighted by its alpha and the sum divided by the
// combined alpha. Over a transparent base k is 0, so a = 0.5 gives the brush colour undimmed with
// alpha 128.
Rgba8 Over(Rgba8 base, float r, float g, float b, float a) {
    const float ba = base.a / 255.0f;
    const float outA = a + ba * (1.0f - a);
    if (outA <= 0.0f) return {};
    const float k = ba * (1.0f - a);
    auto mix = [&](float c, std::uint8_t bc) {
        return static_cast<std::uint8_t>(std::clamp((c * a + bc * k) / outA, 0.0f, 255.0f) + 0.5f);
    };
    return {mix(r, base.r), mix(g, base.g), mix(b, base.b), static_cast<std::uint8_t>(outA * 255.0f + 0.5f)};
}

// Neon coverage: above this the pixel belongs to the bright core, below it to the glow.
constexpr float kNeonCore = 0.75f;

}  // namespace

Rgba8 ShadePixel(const Brush& brush, Rgba8 base, std::uint8_t coverage) {
    const float v = coverage / 255.0f;
    const Rgba8 c = brush.color;
    switch (brush.kind) {
    case BrushKind::Eraser: {
        Rgba8 out = base;
        out.a = static_cast<std::uint8_t>(base.a * (1.0f - v) + 0.5f);
        // Once alpha rounds to 0 the colour goes too, so the pixel equals a default Rgba8.
        if (out.a == 0) out = {};
        return out;
    }
    case BrushKind::Neon: {
        // Glow opacity climbs to 0.8 at kNeonCore and the core continues from 0.8 to 1, so no step
        // shows where the two branches meet.
        if (v <= kNeonCore) return Over(base, c.r, c.g, c.b, v / kNeonCore * 0.8f * c.a / 255.0f);
        const float t = (v - kNeonCore) / (1.0f - kNeonCore);
        const float w = 0.7f * t;  // towards white in the core
        return Over(base, c.r + (255 - c.r) * w, c.g + (255 - c.g) * w, c.b + (255 - c.b) * w,
                    (0.8f + 0.2f * t) * c.a / 255.0f);
    }
    case BrushKind::Round:
    case BrushKind::Textured:
        break;
    }
    return Over(base, c.r, c.g, c.b, v * c.a / 255.0f);
}

std::uint8_t StrokePainter::CoverageAt(float d) const {
    const float r = brush_.Radius();
    float v;
    if (brush_.kind == BrushKind::Neon) {
        const float rc = r * 0.5f, reach = brush_.Reach();
        // g is 1 within half the radius and falls to 0 at the brush's reach; squaring it below
        // makes the glow drop quickly at first and fade out softly.
        const float g = d <= rc ? 1.0f : std::max(0.0f, 1.0f - (d - rc) / (reach - rc));
        const float glow = kNeonCore * g * g;
        const float core = kNeonCore + (1.0f - kNeonCore) * std::clamp(rc + 0.5f - d, 0.0f, 1.0f);
        v = d < rc + 0.5f ? std::max(glow, core) : glow;
    } else if (brush_.hardness >= 1.0f) {
        // A one-pixel ramp centred on the radius smooths the edge: full at r - 0.5, nothing at r +
        // 0.5.
        v = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
    } else {
        const float inner = r * brush_.hardness;
        // With r = 10 and hardness 0.5, inner is 5, so d = 7.5 gives 0.5, stored as 128.
        v = d <= inner ? 1.0f : std::clamp((r - d) / (r - inner), 0.0f, 1.0f);
    }
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

// Reallocates only when the layer's size changes; otherwise it relies on End having zeroed
// coverage_. base_ may keep old bytes, as it is read only where coverage is above zero.
void StrokePainter::Prepare(const PaintLayer& layer) {
    if (width_ != layer.width() || height_ != layer.height()) {
        width_ = layer.width();
        height_ = layer.height();
        coverage_.assign(static_cast<std::size_t>(width_) * height_, 0);
        base_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    }
}

void StrokePainter::Raise(PaintLayer& layer, int x, int y, std::uint8_t v) {
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    const std::uint8_t old = coverage_[i];
    if (v <= old) return;
    std::uint8_t* px = layer.Row(y) + x * 4;
    // The first touch saves the pixel, and this must happen before the write below. A later rise
    // from 100 to 180 then shades the saved pixel at 180 instead of stacking paint on paint.
    if (old == 0) std::memcpy(&base_[i * 4], px, 4);
    coverage_[i] = v;
    const std::uint8_t* b = &base_[i * 4];
    const Rgba8 out = ShadePixel(brush_, {b[0], b[1], b[2], b[3]}, v);
    px[0] = out.r; px[1] = out.g; px[2] = out.b; px[3] = out.a;
}

void StrokePainter::Capsule(PaintLayer& layer, PointF a, PointF b) {
    // The extra pixel leaves room for the softened edge, and the + 1 on the far sides makes those
    // bounds exclusive.
    const float reach = brush_.Reach() + 1.0f;
    DirtyRect box{static_cast<int>(std::floor(std::min(a.x, b.x) - reach)),
                  static_cast<int>(std::floor(std::min(a.y, b.y) - reach)),
                  static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)) + 1,
                  static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)) + 1};
    box = box.ClippedTo(width_, height_);
    if (box.Empty()) return;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    for (int y = box.y0; y < box.y1; ++y) {
        const float py = y + 0.5f - a.y;
        for (int x = box.x0; x < box.x1; ++x) {
            const float px = x + 0.5f - a.x;
            // t is the nearest point on the segment to the pixel's centre, clamped to its ends,
            // which rounds the caps. A zero-length segment, as Begin passes, becomes a disc.
            const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
            const float ex = px - t * dx, ey = py - t * dy;
            const std::uint8_t v = CoverageAt(std::sqrt(ex * ex + ey * ey));
            if (v) Raise(layer, x, y, v);
        }
    }
    area_.Include(box);
    layer.MarkDirty(box);
}

void StrokePainter::Stamp(PaintLayer& layer, PointF c) {
    const float r = brush_.Radius();
    DirtyRect box{static_cast<int>(std::floor(c.x - r)), static_cast<int>(std::floor(c.y - r)),
                  static_cast<int>(std::ceil(c.x + r)) + 1, static_cast<int>(std::ceil(c.y + r)) + 1};
    box = box.ClippedTo(width_, height_);
    if (box.Empty() || brush_.maskSize < 2) return;
    const int n = brush_.maskSize;
    // Maps the brush's square of side 2r onto the mask's sample grid: with r = 10.5 and n = 64 the
    // scale is 3, so the far edge lands on sample 63.
    const float scale = (n - 1) / (2.0f * r);
    for (int y = box.y0; y < box.y1; ++y) {
        const float my = (y + 0.5f - c.y + r) * scale;
        if (my < 0 || my > n - 1) continue;
        // Capping at n - 2 keeps the next row readable when my is exactly n - 1; fy is then 1.
        const int y0 = std::min(static_cast<int>(my), n - 2);
        const float fy = my - y0;
        for (int x = box.x0; x < box.x1; ++x) {
            const float mx = (x + 0.5f - c.x + r) * scale;
            if (mx < 0 || mx > n - 1) continue;
            const int x0 = std::min(static_cast<int>(mx), n - 2);
            const float fx = mx - x0;
            const std::uint8_t* m = brush_.mask.data() + static_cast<std::size_t>(y0) * n + x0;
            const float top = m[0] + (m[1] - m[0]) * fx;
            const float bottom = m[n] + (m[n + 1] - m[n]) * fx;
            const auto v = static_cast<std::uint8_t>(top + (bottom - top) * fy + 0.5f);
            if (v) Raise(layer, x, y, v);
        }
    }
    area_.Include(box);
    layer.MarkDirty(box);
}

void StrokePainter::Segment(PaintLayer& layer, PointF a, PointF b) {
    if (brush_.kind != BrushKind::Textured) {
        Capsule(layer, a, b);
        return;
    }
    const float spacing = std::max(1.0f, brush_.size * 0.15f);
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    // stampCarry_ keeps stamps evenly spaced across pieces. With spacing 3 and no carry, a piece
    // of length 10 is stamped at 3, 6 and 9 and leaves a carry of 1, so the next piece starts at
    // 2.
    float at = spacing - stampCarry_;
    while (at <= len) {
        const float t = len > 0 ? at / len : 0.0f;
        Stamp(layer, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        at += spacing;
    }
    stampCarry_ = len - (at - spacing);
}

void StrokePainter::Begin(PaintLayer& layer, const Brush& brush, PointF p) {
    // An unfinished stroke is ended first, so its coverage is cleared before the new brush is set.
    if (active_) End(layer);
    Prepare(layer);
    brush_ = brush;
    active_ = true;
    last_ = mid_ = p;
    stampCarry_ = 0;
    if (brush_.kind == BrushKind::Textured) Stamp(layer, p);
    else Capsule(layer, p, p);
}

void StrokePainter::MoveTo(PaintLayer& layer, PointF p) {
    if (!active_) return;
    const PointF nextMid{(last_.x + p.x) * 0.5f, (last_.y + p.y) * 0.5f};
    // Quadratic from the last midpoint through the last sample to the new midpoint, in pieces short enough
    // that the chord stays within a fraction of a pixel of the curve.
    const float len =
        std::hypot(last_.x - mid_.x, last_.y - mid_.y) + std::hypot(nextMid.x - last_.x, nextMid.y - last_.y);
    // A 40-pixel control polygon gives 10 pieces. The cap of 64 bounds the work, so beyond 256
    // pixels the pieces grow longer than 4.
    const int pieces = std::clamp(static_cast<int>(len / 4.0f), 1, 64);
    PointF prev = mid_;
    for (int i = 1; i <= pieces; ++i) {
        const float t = static_cast<float>(i) / pieces, u = 1.0f - t;
        const PointF q{u * u * mid_.x + 2 * u * t * last_.x + t * t * nextMid.x,
                       u * u * mid_.y + 2 * u * t * last_.y + t * t * nextMid.y};
        Segment(layer, prev, q);
        prev = q;
    }
    mid_ = nextMid;
    last_ = p;
}

void StrokePainter::End(PaintLayer& layer) {
    if (!active_) return;
    // MoveTo stops at the midpoint before the newest sample, so the last half step is drawn here,
    // while coverage_ is still valid.
    Segment(layer, mid_, last_);
    active_ = false;
    const DirtyRect a = area_.ClippedTo(width_, height_);
    // Only the touched rectangle is zeroed, which spares a pass over the whole canvas.
    for (int y = a.y0; y < a.y1; ++y)
        std::fill_n(coverage_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + a.x0, a.Width(), std::uint8_t{0});
    area_ = {};
}

}  // namespace paint
