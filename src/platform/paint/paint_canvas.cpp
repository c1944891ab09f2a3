/*
 * Turns pointer events on a UI rectangle into strokes and fills on a CanvasLayers object. A press
 * must land inside the rectangle; from then on the layers' own stroke state, not the selected
 * tool, decides whether drags and the release count, so a fill is over with the press and a tool
 * change does not cut a stroke short. The layers are created on first use.
 */
#include "platform/paint/paint_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "platform/engine/ui_rect.h"

namespace paint {

void PaintCanvas::Resize(int width, int height) {
    // Replaces the whole object, so a stroke in progress goes with the old layers, and holders of
    // the shared pointer keep those until they fetch it again.
    layers_ = std::make_shared<CanvasLayers>(std::clamp(width, 1, 8192), std::clamp(height, 1, 8192));
}

CanvasLayers& PaintCanvas::Layers() {
    // The rectangle's size is read only here, when no layers exist; later changes to it do not
    // alter the resolution. Without a rectangle the canvas is 1x1.
    if (!layers_) {
        int w = 1, h = 1;
        if (const engine::UiRect* r = gameObject() ? gameObject()->rect() : nullptr) {
            const engine::Vector2 size = r->GetRect().Size();
            w = static_cast<int>(std::lround(size.x));
            h = static_cast<int>(std::lround(size.y));
        }
        Resize(w, h);
    }
    return *layers_;
}

bool PaintCanvas::SetOutlinePicture(const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (Layers().SetOutline(rgba, width, height)) return true;
    engine::Trace::Error("paint canvas: outline picture of " + std::to_string(width) + "x" + std::to_string(height) +
                         " with " + std::to_string(rgba.size()) + " bytes is not usable");
    return false;
}

void PaintCanvas::ClearPaint() { Layers().Clear(); }

std::optional<PointF> PaintCanvas::ToCanvas(engine::Vector2 screen) {
    const engine::UiRect* r = gameObject() ? gameObject()->rect() : nullptr;
    if (!r || !r->ContainsWorldPoint(screen)) return std::nullopt;
    return Clamped(screen);
}

// Projects the point onto the rectangle's bottom and left edges, which also works when it is
// rotated. On a 200x100 rectangle with a 400x200 canvas, a point 50 right of and 25 above the
// bottom-left corner gives u = v = 0.25, hence (100, 150) after the vertical flip.
PointF PaintCanvas::Clamped(engine::Vector2 screen) {
    CanvasLayers& layers = Layers();
    const engine::UiRect* r = gameObject()->rect();
    if (!r) return {};
    engine::Vector3 c[4];  // bottom-left, top-left, top-right, bottom-right
    r->GetWorldCorners(c);
    const engine::Vector2 bl = c[0].xy(), up = c[1].xy() - bl, right = c[3].xy() - bl, p = screen - bl;
    const float uu = up.x * up.x + up.y * up.y, rr = right.x * right.x + right.y * right.y;
    // Rejects a collapsed rectangle before the divisions below; the negated form catches NaN as
    // well.
    if (!(uu > 0) || !(rr > 0)) return {};
    const float u = std::clamp((p.x * right.x + p.y * right.y) / rr, 0.0f, 1.0f);
    const float v = std::clamp((p.x * up.x + p.y * up.y) / uu, 0.0f, 1.0f);
    return {u * static_cast<float>(layers.width()), (1.0f - v) * static_cast<float>(layers.height())};
}

void PaintCanvas::OnPointerDown(engine::PointerEventData& data) {
    const auto at = ToCanvas(data.position);
    if (!at) return;
    if (tool == PaintTool::Fill) Layers().Fill(*at, fillColor);
    else Layers().BeginStroke(lineConfig.brush, *at);
}

void PaintCanvas::OnDrag(engine::PointerEventData& data) {
    // A drag that leaves the rectangle keeps painting along its edge, so the stroke does not jump back in.
    if (layers_ && layers_->Stroking()) layers_->StrokeTo(Clamped(data.position));
}

void PaintCanvas::OnPointerUp(engine::PointerEventData& data) {
    if (!layers_ || !layers_->Stroking()) return;
    layers_->StrokeTo(Clamped(data.position));
    layers_->EndStroke();
}

// Ends the stroke where it last was, since no pointer position is available here.
void PaintCanvas::OnDisable() {
    if (layers_) layers_->EndStroke();
}

}  // namespace paint
