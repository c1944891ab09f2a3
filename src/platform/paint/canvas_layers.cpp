/*
 * Keeps a paint layer and an outline at one canvas size and flattens them over a paper colour.
 * Strokes and fills write only to the paint layer; the outline bounds fills and is blended last.
 * Clear and Fill end a running stroke before they touch the pixels.
 */
#include "platform/paint/canvas_layers.h"

#include <cmath>

namespace paint {
namespace {

void Blend(std::uint8_t* d, const std::uint8_t* s) {
    const unsigned a = s[3];
    if (a == 0) return;
    const unsigned da = d[3];
    // The result's alpha scaled by 255, to keep the division for the end. Source alpha 128 over a
    // transparent pixel gives 32640, which rounds back to 128 and leaves the source colour
    // unchanged.
    const unsigned outA = a * 255 + da * (255 - a);  // x255
    if (outA == 0) return;
    for (int i = 0; i < 3; ++i)
        d[i] = static_cast<std::uint8_t>((s[i] * a * 255 + d[i] * da * (255 - a) + outA / 2) / outA);
    d[3] = static_cast<std::uint8_t>((outA + 127) / 255);
}

}  // namespace

CanvasLayers::CanvasLayers(int width, int height) : paint_(width, height) {
    outline_.Reset(paint_.width(), paint_.height());
}

bool CanvasLayers::SetOutline(const std::vector<std::uint8_t>& rgba, int width, int height) {
    return outline_.Assign(rgba, width, height, paint_.width(), paint_.height());
}

void CanvasLayers::ClearOutline() { outline_.Reset(paint_.width(), paint_.height()); }

void CanvasLayers::Clear() {
    strokes_.End(paint_);
    paint_.Clear();
}

int CanvasLayers::Fill(PointF p, Rgba8 color, std::uint8_t wallAlpha) {
    if (strokes_.active()) strokes_.End(paint_);
    // Floor, not a plain cast: -0.5 must become -1, outside the layer, and not column 0.
    return FloodFill(paint_, outline_, static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), color,
                     wallAlpha);
}

std::vector<std::uint8_t> CanvasLayers::Compose(Rgba8 paper) const {
    const std::size_t n = static_cast<std::size_t>(width()) * height();
    std::vector<std::uint8_t> out(n * 4);
    const auto& pp = paint_.Pixels();
    const auto& op = outline_.Pixels();
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t* d = &out[i * 4];
        d[0] = paper.r; d[1] = paper.g; d[2] = paper.b; d[3] = paper.a;
        Blend(d, &pp[i * 4]);
        if (op.size() == n * 4) Blend(d, &op[i * 4]);
    }
    return out;
}

}  // namespace paint
