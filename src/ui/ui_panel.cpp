/*
 * Fades a panel in through its canvas group, switches its input on when the fade ends, and can
 * watch whether the panel overlaps its canvas. The getters find the components on first use and
 * keep them, and the other methods go through the getters instead of the stored references. Fades
 * are tagged with the instance id, so a later call can stop one without holding its handle. The
 * per-frame check acts only when visibility changes, and tells the cached child panels before the
 * panel itself.
 */
#include "ui/ui_panel.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/tween/widget_tweens.h"

using engine::GameObject;

void UIPanel::OnCreate() {
    if (isActiveOnStart) {
        ActivatePanel();
    } else {
        GetCanvasGroup()->alpha = 0;
        DeactivatePanel();
    }
    if (!BackButtons.empty()) {
        for (auto& b : BackButtons) {
            if (!b) continue;
            b->onClick.Clear();
            // PressBack is virtual, so a subclass's override is what a click runs.
            b->onClick.Add(engine::Delegate<>::Bind<&UIPanel::PressBack>(this));
        }
    }
}

// Adds a group when the object has none; callers use the result without testing it for null.
engine::CanvasGroup* UIPanel::GetCanvasGroup() {
    if (!canvasGroup_) {
        engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
        canvasGroup_ = group ? group : gameObject()->AddComponent<engine::CanvasGroup>();
    }
    return canvasGroup_.Get();
}

engine::UiRect* UIPanel::GetRect() {
    if (!rectOwner_ && gameObject()->rect()) rectOwner_ = gameObject();
    return rectOwner_ ? rectOwner_->rect() : nullptr;
}

engine::Canvas* UIPanel::GetCanvas() {
    if (!canvas_) {
        // The search starts at the root of the hierarchy, not among the panel's own parents. A
        // panel that belongs to another canvas needs SetCanvas before the first measurement.
        GameObject* root = gameObject()->Root();
        engine::Canvas* canvas = root->GetComponent<engine::Canvas>();
        if (!canvas) canvas = root->GetComponentInChildren<engine::Canvas>(true);
        canvas_ = canvas;
    }
    return canvas_.Get();
}

engine::UiRect* UIPanel::GetParentRect() {
    // Once this is filled, SetCanvas no longer changes the rectangle measured against;
    // SetParentRect does.
    if (!parentRectOwner_)
        if (engine::Canvas* canvas = GetCanvas())
            if (canvas->gameObject()->rect()) parentRectOwner_ = canvas->gameObject();
    return parentRectOwner_ ? parentRectOwner_->rect() : nullptr;
}

engine::Toggle* UIPanel::GetToggle() {
    // A toggle is looked up or added only when isToggle is set. Otherwise the result is null
    // unless SetToggle supplied one; GetButton follows the same rule with isButton.
    if (!toggle_ && isToggle) {
        engine::Toggle* toggle = gameObject()->GetComponent<engine::Toggle>();
        toggle_ = toggle ? toggle : gameObject()->AddComponent<engine::Toggle>();
    }
    return toggle_.Get();
}

engine::Button* UIPanel::GetButton() {
    if (!button_ && isButton) {
        engine::Button* button = gameObject()->GetComponent<engine::Button>();
        button_ = button ? button : gameObject()->AddComponent<engine::Button>();
    }
    return button_.Get();
}

void UIPanel::ActivatePanel() {
    gameObject()->SetActive(true);
    BuildCacheIfDirty();
    tween::Kill(DeactivateTag(), false);
    // The panel may be destroyed before the fade ends, so the callback holds a Ref it can test
    // instead of a bare pointer.
    engine::Ref<UIPanel> self = this;
    // Whatever tween an override of ShowAnimation returns gets the completion step and the tag
    // here, so the override need not add them.
    ShowAnimation()
        .OnComplete([self] {
            if (!self) return;
            self->IsVisible = true;
            self->ActivateControl();
        })
        .SetId(ActivateTag());
}

void UIPanel::DeactivatePanel() {
    BuildCacheIfDirty();
    tween::Kill(ActivateTag(), false);
}

void UIPanel::ActivateControl() {
    engine::CanvasGroup* group = GetCanvasGroup();
    group->interactable = true;
    group->blocksRaycasts = true;
    IsPanelActive = true;
}

void UIPanel::DeactivateControl() {
    engine::CanvasGroup* group = GetCanvasGroup();
    group->interactable = false;
    group->blocksRaycasts = false;
    IsPanelActive = false;
    // Input is already off by now, so an object activated again through ActivatePanel takes none
    // until its fade completes.
    if (DisableObjectOnDeactivation) gameObject()->SetActive(false);
}

tween::Tween UIPanel::ShowAnimation() { return tween::Fade(GetCanvasGroup(), 1, FadeInTime); }

tween::Tween UIPanel::HideAnimation() { return tween::Fade(GetCanvasGroup(), 0, FadeOutTime); }

bool UIPanel::IsAlphaOn() { return GetCanvasGroup()->alpha > 0; }

void UIPanel::BuildCacheIfDirty() {
    if (!isDirty) return;
    ChildUIPanelCache.clear();
    CollectChildPanels(gameObject());
    isDirty = false;
}

void UIPanel::CollectChildPanels(GameObject* node) {
    for (GameObject* child : node->Children()) {
        UIPanel* panel = child->GetComponent<UIPanel>();
        if (!panel) continue;
        ChildUIPanelCache.emplace_back(panel);
        CollectChildPanels(child);
    }
}

bool UIPanel::OverlapsCanvas() {
    engine::UiRect* canvasRect = GetParentRect();
    engine::UiRect* own = GetRect();
    // With nothing to compare, the panel counts as outside, and CheckVisibility treats it as
    // invisible.
    if (!canvasRect || !own) return false;
    const engine::Rect area = canvasRect->GetRect();
    const engine::Vector2 areaMin = area.Min(), areaMax = area.Max();
    // The panel's corners in the canvas's own space.
    engine::Vector3 corners[4];
    own->GetWorldCorners(corners);
    const engine::Transform& space = canvasRect->gameObject().transform();
    // The bounds start inside out so that the first corner replaces both. Taking all four corners
    // keeps them right for a rotated panel too.
    engine::Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const engine::Vector3& c : corners) {
        const engine::Vector3 p = space.InverseTransformPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Take a canvas reaching from -960 to 960 across and a panel level with it: a left edge at 960
    // still overlaps, one at 961 does not.
    return hi.x >= areaMin.x && lo.x <= areaMax.x && lo.y <= areaMax.y && hi.y >= areaMin.y;
}

void UIPanel::CheckVisibility() {
    if (OverlapsCanvas() && IsAlphaOn()) {
        if (IsVisible) return;
        IsVisible = true;
        BuildCacheIfDirty();
        const auto children = ChildUIPanelCache;  // a listener may change the list
        for (const auto& child : children) {
            if (!child) continue;
            // Children take over this panel's result without a test of their own bounds or
            // opacity; a child with CheckForVisiblity set tests itself in its own OnFrame.
            child->IsVisible = true;
            child->OnVisible();
        }
        OnVisible();
    } else {
        if (!IsVisible) return;
        IsVisible = false;
        const auto children = ChildUIPanelCache;
        for (const auto& child : children) {
            if (!child) continue;
            child->IsVisible = false;
            child->OnInvisible();
        }
        OnInvisible();
    }
}

void UIPanel::OnFrame(float /*dt*/) {
    if (CheckForVisiblity) CheckVisibility();
}
