#pragma once
// UIPanel: a piece of screen interface that fades in, tells when it becomes visible or invisible inside its
// canvas, and switches its input on and off as a unit, all through the opacity group on its object.
//
//   creation     with the fields it has then: isActiveOnStart shows the panel (ActivatePanel); otherwise the
//                group goes clear and DeactivatePanel runs, leaving the group's input switches as they were.
//                Each of BackButtons loses its click listeners and gets PressBack as its only one.
//   Activate     object active, child cache built, the panel's "Deactivate" tween stopped, then a fade to 1
//                over FadeInTime (tagged "<instance id>Activate"); at its end IsVisible and input on.
//   Deactivate   stops the "Activate" tween where it is: opacity frozen, IsVisible and input unchanged. The
//                panel never fades itself out; moving it away is the caller's business.
//   visibility   while CheckForVisiblity, once a frame: the panel's bounds against its canvas's rectangle
//                (touching edges overlap) and opacity above 0. On a change: children of the cache first
//                (each flag set or cleared, then OnVisible / OnInvisible), then the panel itself.
// The child cache is built once (isDirty): direct children carrying a UIPanel, each followed by its own
// descendants found the same way; a child without a UIPanel is not descended into. Panels added later are
// not in it.
// Look-ups (group, rectangle, canvas, toggle, button) are cached at first use; the setters replace them.
// Build the object inactive, set the fields, then activate it: the creation hook reads them.
#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/toggle.h"
#include "platform/engine/toggle_group.h"
#include "platform/engine/ui_rect.h"
#include "platform/tween/tween.h"

class UIPanel : public engine::Component {
public:
    bool IsPanelActive = false;
    bool DisableObjectOnDeactivation = false;
    bool isToggle = false;
    bool isButton = false;
    bool isDirty = true;
    bool isActiveOnStart = true;
    bool CheckForVisiblity = false;
    bool IsVisible = false;
    float FadeInTime = 0.2f;
    float FadeOutTime = 0.2f;
    std::vector<engine::Ref<engine::Button>> BackButtons;
    std::vector<engine::Ref<UIPanel>> ChildUIPanelCache;

    engine::CanvasGroup* GetCanvasGroup();
    engine::UiRect* GetRect();
    engine::Canvas* GetCanvas();
    engine::UiRect* GetParentRect();
    engine::Toggle* GetToggle();
    engine::Button* GetButton();
    void SetCanvasGroup(engine::CanvasGroup* group) { canvasGroup_ = group; }
    void SetRect(engine::UiRect* rect) { rectOwner_ = rect ? &rect->gameObject() : nullptr; }
    void SetParentRect(engine::UiRect* rect) { parentRectOwner_ = rect ? &rect->gameObject() : nullptr; }
    void SetToggle(engine::Toggle* toggle) { toggle_ = toggle; }
    void SetButton(engine::Button* button) { button_ = button; }
    void SetCanvas(engine::Canvas* canvas) { canvas_ = canvas; }

    void ActivatePanel();
    void DeactivatePanel();
    void ActivateControl();
    void DeactivateControl();
    virtual tween::Tween ShowAnimation();
    virtual tween::Tween HideAnimation();
    bool IsAlphaOn();
    virtual void OnVisible() {}
    virtual void OnInvisible() {}
    virtual void PressBack() {}

    std::string ActivateTag() const { return std::to_string(GetInstanceID()) + "Activate"; }
    std::string DeactivateTag() const { return std::to_string(GetInstanceID()) + "Deactivate"; }

protected:
    void OnCreate() override;
    void OnFrame(float dt) override;

private:
    void BuildCacheIfDirty();
    void CollectChildPanels(engine::GameObject* node);
    bool OverlapsCanvas();
    void CheckVisibility();

    // Rectangles have no Ref of their own (they live with their object), so the object is what is kept.
    engine::Ref<engine::CanvasGroup> canvasGroup_;
    engine::Ref<engine::GameObject> rectOwner_;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::GameObject> parentRectOwner_;
    engine::Ref<engine::Toggle> toggle_;
    engine::Ref<engine::Button> button_;
};
