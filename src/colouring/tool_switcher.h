#pragma once
// ToolSwitcher: the colouring tool bar's brain. The tool buttons (`Tools`, one exclusive toggle group) each own
// an option panel: a child of this component's object bearing the button's name. Choosing a tool slides its
// panel in (horizontal pivot to 1) and every other one out (pivot 0), re-applies the option that is on in the
// panel (the panel's first child's first child holds the options' toggle group) and shows the selection
// frame; a tool without a panel closes them all and hides the frame. A button turning off changes nothing.
//
// Start, normal mode (the canvas's neon switch off): blooms off; every child gets a fresh UIPanel (hidden on
// start, object disabled on deactivation) into ToolsContainer; ToggleOnClick follows every tool button and
// runs once for the tool that is on.
// Start, neon mode: the canvas brush becomes NeonBrush, the last child ("NeonTool") shows, blooms on; only the
// first tool button stays (renamed "NeonTool", its brush the neon one; the others are hidden), its panel alone
// in ToolsContainer; the first button is turned on and becomes the kit's last used tool.
// Both modes, last: the eraser button gets AdvancedEraser when the canvas's advanced-eraser switch is on,
// else NormalEraser.
// The kit's switches are the canvas's own (its lineConfig.neonMode and lineConfig.advancedEraser), read at start.
// ScrollUp/ScrollDown move the open panel's scroll view by 0.05 over 0.2 s (tween id "Scroll"; a new press
// replaces a running step and starts from where it got to); up only from at most 1, down only from at least 0.
// The newest tool bar is `Instance`.
#include <string>
#include <vector>

#include "platform/engine/canvas_group.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/toggle.h"
#include "platform/paint/bloom.h"
#include "platform/paint/brush.h"
#include "platform/paint/brush_button.h"
#include "platform/paint/paint_canvas.h"
#include "platform/tween/ease.h"
#include "ui/ui_panel.h"

class ToolSwitcher : public engine::Component {
public:
    static constexpr const char* SCROLL_TWEEN_ID = "Scroll";
    static constexpr const char* NEON_TOOL = "NeonTool";
    static constexpr float SCROLL_STEP = 0.05f;
    static constexpr float SCROLL_TIME = 0.2f;

    static inline engine::Ref<ToolSwitcher> Instance;

    float TweenTime = 1;
    tween::Ease EaseType = tween::Ease::InBounce;
    std::vector<engine::Ref<engine::Toggle>> Tools;
    // The canvas whose line settings (lineConfig) the tools set and whose switches steer the start.
    engine::Ref<paint::PaintCanvas> LineConfig;
    paint::Brush NeonBrush = paint::NeonBrush(28.0f, {0, 229, 255, 255});
    std::vector<engine::Ref<UIPanel>> ToolsContainer;
    engine::Ref<UIPanel> currentTool;
    engine::Ref<paint::Bloom> SaveBloom;
    engine::Ref<paint::Bloom> ScreenCameraBloom;
    engine::Ref<paint::BrushButton> EraserTool;
    paint::Brush NormalEraser = paint::NormalEraser(40.0f);
    paint::Brush AdvancedEraser = paint::AdvancedEraser(40.0f);
    engine::Ref<engine::Toggle> activeToggle;
    engine::Ref<engine::CanvasGroup> selectionPanel;

    void ToggleOnClick(bool value);
    void ActivateTool();
    void HideCurrentTool();
    void ScrollUp();
    void ScrollDown();

    // The scroll view of the open panel, or null.
    engine::ScrollRect* CurrentScroll() const;
    // The tween id of one panel's slide, so a new slide replaces a running one.
    static std::string SlideId(const UIPanel& panel) { return std::to_string(panel.GetInstanceID()) + "Slide"; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void StartNormal();
    void StartNeon();
    void SetBlooms(bool on);
    void SetFrame(float alpha);
    void Slide(UIPanel& panel, float pivotX);
    void Scroll(float step);
};
