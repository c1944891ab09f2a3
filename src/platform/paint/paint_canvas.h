#pragma once
// PaintCanvas: the scene component that shows a painting canvas in its UI rectangle and paints on it with the
// pointer. A press inside the rectangle starts a stroke with lineConfig.brush (or fills, with the Fill tool),
// drags continue it, the release ends it. The canvas resolution is fixed by Resize (by default the rectangle's
// size in pixels when first used); pointer positions are mapped into it through the rectangle's corners.
// The renderer draws the paint layer, then the outline over it, and uploads only the dirty part of the paint.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/graphic.h"
#include "platform/engine/pointer_event.h"
#include "platform/paint/canvas_layers.h"
#include "platform/paint/line_config.h"

namespace paint {

enum class PaintTool { Brush, Fill };

class PaintCanvas : public engine::Graphic, public engine::IPointerDownHandler, public engine::IDragHandler,
                    public engine::IPointerUpHandler {
public:
    LineConfig lineConfig;
    PaintTool tool = PaintTool::Brush;
    Rgba8 fillColor{255, 0, 0, 255};

    // Sets the canvas resolution; drops paint and outline.
    void Resize(int width, int height);
    CanvasLayers& Layers();
    // Layers for drawing; shared so a renderer can tell when a canvas is gone (weak_ptr).
    std::shared_ptr<CanvasLayers> SharedLayers() const { return layers_; }

    // The outline picture as RGBA8 rows; a bad buffer is reported (trace error) and leaves no outline.
    bool SetOutlinePicture(const std::vector<std::uint8_t>& rgba, int width, int height);
    void ClearPaint();

    // Canvas pixel (top-left origin) under a screen point, or nothing outside the rectangle.
    std::optional<PointF> ToCanvas(engine::Vector2 screen);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    PointF Clamped(engine::Vector2 screen);
    std::shared_ptr<CanvasLayers> layers_;
};

}  // namespace paint
