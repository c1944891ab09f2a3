/*
 * Ties a toggle's change event to a canvas: creation subscribes, switching on copies the button's
 * settings across, and destruction unsubscribes.
 */
#include "platform/paint/brush_button.h"

#include "platform/engine/game_object.h"
#include "platform/engine/toggle.h"
#include "platform/engine/toggle_group.h"

namespace paint {

namespace {
engine::Ref<BrushButton>& LastUsed() {
    static engine::Ref<BrushButton> last;
    return last;
}
}  // namespace

BrushButton* BrushButton::LastUsedTool() { return LastUsed().Get(); }
void BrushButton::SetLastUsedTool(BrushButton* button) { LastUsed() = button; }

void BrushButton::Select() {
    if (PaintCanvas* c = canvas.Get()) {
        c->tool = tool;
        // Any other tool takes just the brush's colour, so the canvas keeps its previous stroke
        // brush.
        if (tool == PaintTool::Brush) c->lineConfig.brush = brush;
        else c->fillColor = brush.color;
    }
    // Runs even when the canvas is null, so the choice is still recorded.
    SetLastUsedTool(this);
}

void BrushButton::OnToggle(bool on) {
    if (on) Select();
}

void BrushButton::OnCreate() {
    if (auto* toggle = gameObject()->GetComponent<engine::Toggle>())
        toggle->onValueChanged.Add<&BrushButton::OnToggle>(this);
}

// Must name the same method and object as the Add in OnCreate, or the toggle could call a
// destroyed button.
void BrushButton::OnDestroy() {
    if (auto* toggle = gameObject()->GetComponent<engine::Toggle>())
        toggle->onValueChanged.Remove<&BrushButton::OnToggle>(this);
}

}  // namespace paint
