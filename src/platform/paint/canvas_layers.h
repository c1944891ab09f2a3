#pragma once
// The painting canvas without any engine: the paint layer, the outline drawn over it, and the tools that paint.
// Coordinates are canvas pixels, (0,0) at the top-left.
#include <cstdint>
#include <vector>

#include "platform/paint/brush.h"
#include "platform/paint/flood_fill.h"
#include "platform/paint/outline_picture.h"
#include "platform/paint/paint_layer.h"
#include "platform/paint/stroke_painter.h"

namespace paint {

class CanvasLayers {
public:
    CanvasLayers(int width, int height);

    int width() const { return paint_.width(); }
    int height() const { return paint_.height(); }
    PaintLayer& paintLayer() { return paint_; }
    const PaintLayer& paintLayer() const { return paint_; }
    const OutlinePicture& outline() const { return outline_; }

    // The outline picture, resampled to the canvas; false (and no outline) for a bad buffer.
    bool SetOutline(const std::vector<std::uint8_t>& rgba, int width, int height);
    void ClearOutline();
    void Clear();  // empties the paint layer; a stroke in progress ends first

    void BeginStroke(const Brush& brush, PointF p) { strokes_.Begin(paint_, brush, p); }
    void StrokeTo(PointF p) { strokes_.MoveTo(paint_, p); }
    void EndStroke() { strokes_.End(paint_); }
    bool Stroking() const { return strokes_.active(); }
    int Fill(PointF p, Rgba8 color, std::uint8_t wallAlpha = kDefaultWallAlpha);

    // Paper, then paint, then the outline on top: what the screen shows, as RGBA8 rows.
    std::vector<std::uint8_t> Compose(Rgba8 paper) const;

private:
    PaintLayer paint_;
    OutlinePicture outline_;
    StrokePainter strokes_;
};

}  // namespace paint
