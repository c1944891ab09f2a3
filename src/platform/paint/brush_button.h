#pragma once
// BrushButton: the kit's brush-choosing button. Chosen (the toggle on its object turning on, or Select()), it
// gives its canvas its tool (brush or bucket fill) and, for the brush tool, its brush, and becomes the kit's
// last used tool. A toggle turning off changes nothing. The brush's colour and size are a starting point: the
// tool bar's options set them on the canvas afterwards.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/paint/brush.h"
#include "platform/paint/paint_canvas.h"

namespace paint {

class BrushButton : public engine::Component {
public:
    engine::Ref<PaintCanvas> canvas;
    Brush brush = RoundBrush(20.0f, {0, 0, 0, 255});
    PaintTool tool = PaintTool::Brush;

    void Select();

    // The button chosen last, kit-wide; null when none is or it is gone.
    static BrushButton* LastUsedTool();
    static void SetLastUsedTool(BrushButton* button);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnToggle(bool on);
};

}  // namespace paint
