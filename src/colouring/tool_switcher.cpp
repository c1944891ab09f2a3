/*
 * Keeps the tool buttons, their option panels and the selection frame in step. OnStart runs one of
 * two set-ups, each of which fills ToolsContainer and subscribes ToggleOnClick. From then on
 * ToggleOnClick does the work: it finds the panel by the object name of the button that is on, and
 * records the pair in activeToggle and currentTool. Hiding, reopening and scrolling act on those
 * two fields and do nothing while the one they need is null.
 */
#include "colouring/tool_switcher.h"

#include "platform/engine/game_object.h"
#include "platform/engine/toggle_group.h"
#include "platform/tween/tweens.h"
#include "ui/component_extensions.h"

using engine::GameObject;

void ToolSwitcher::OnCreate() { Instance = this; }

void ToolSwitcher::OnDestroy() {
    for (auto& t : Tools)
        if (t) t->onValueChanged.Remove<&ToolSwitcher::ToggleOnClick>(this);
    // A newer tool bar may have taken Instance over by now, and its registration must survive.
    if (Instance.Get() == this) Instance = nullptr;
}

void ToolSwitcher::OnStart() {
    // With no canvas the bar starts in normal mode and the eraser gets NormalEraser.
    paint::PaintCanvas* canvas = LineConfig.Get();
    if (canvas && canvas->lineConfig.neonMode) StartNeon();
    else StartNormal();
    if (paint::BrushButton* eraser = EraserTool.Get())
        eraser->brush = canvas && canvas->lineConfig.advancedEraser ? AdvancedEraser : NormalEraser;
}

void ToolSwitcher::StartNormal() {
    SetBlooms(false);
    ToolsContainer.clear();
    for (GameObject* child : gameObject()->Children()) {
        for (UIPanel* old : child->GetComponents<UIPanel>()) engine::Engine::Current().DestroyImmediate(old);
        // The fields must be set before the panel's creation hook reads them, which an active object runs at once.
        const bool wasActive = child->ActiveSelf();
        child->SetActive(false);
        auto* panel = child->AddComponent<UIPanel>();
        panel->isActiveOnStart = false;
        panel->DisableObjectOnDeactivation = true;
        child->SetActive(wasActive);
        ToolsContainer.emplace_back(panel);
    }
    for (auto& t : Tools)
        if (t) t->onValueChanged.Add<&ToolSwitcher::ToggleOnClick>(this);
    // Subscribing reports nothing about the tool already on, so it is opened by hand, after
    // ToolsContainer has been filled.
    ToggleOnClick(true);
}

void ToolSwitcher::StartNeon() {
    paint::PaintCanvas* canvas = LineConfig.Get();
    if (canvas) canvas->lineConfig.brush = NeonBrush;
    // Must come before the search further down, which goes through the active children.
    if (gameObject()->ChildCount() > 0) gameObject()->GetChild(gameObject()->ChildCount() - 1)->SetActive(true);
    SetBlooms(true);

    engine::Toggle* first = Tools.empty() ? nullptr : Tools.front().Get();
    // The other tools have nothing to open in neon mode, so they go from the bar as well as from the list.
    for (size_t i = 1; i < Tools.size(); ++i)
        if (Tools[i]) Tools[i]->gameObject()->SetActive(false);
    // The hidden buttons were never subscribed in this mode, so OnDestroy has only the first one
    // to let go of.
    Tools.resize(first ? 1 : 0);
    if (first) {
        // ToggleOnClick pairs button and panel by object name, so the button must take the
        // panel's.
        first->gameObject()->name = NEON_TOOL;
        first->onValueChanged.Add<&ToolSwitcher::ToggleOnClick>(this);
        if (auto* button = first->gameObject()->GetComponent<paint::BrushButton>()) {
            // Only the colour of the button's former brush survives; the rest comes from
            // NeonBrush.
            const paint::Brush chosen = button->brush;
            button->brush = NeonBrush;
            button->brush.color = chosen.color;
        }
    }

    ToolsContainer.clear();
    for (engine::Transform* t : ComponentExtensions::GetActiveChilds(transform())) {
        GameObject* child = &t->gameObject();
        if (child->name != NEON_TOOL) continue;
        UIPanel* panel = child->GetComponent<UIPanel>();
        if (!panel) panel = child->AddComponent<UIPanel>();
        // Opened here as well as through the toggle below, so the panel shows even when there is
        // no first button.
        currentTool = panel;
        panel->ActivatePanel();
        ToolsContainer.assign(1, engine::Ref<UIPanel>(panel));
        break;
    }

    if (first) {
        // Already on (the bar starts with its first tool chosen): the group sends no change, so run it here.
        if (first->IsOn()) ToggleOnClick(true);
        else first->SetIsOn(true);
        paint::BrushButton::SetLastUsedTool(first->gameObject()->GetComponent<paint::BrushButton>());
    }
}

void ToolSwitcher::SetBlooms(bool on) {
    if (SaveBloom) SaveBloom->SetEnabled(on);
    if (ScreenCameraBloom) ScreenCameraBloom->SetEnabled(on);
}

void ToolSwitcher::SetFrame(float alpha) {
    if (selectionPanel) selectionPanel->alpha = alpha;
}

// Moves only the horizontal pivot. A panel whose object has no rect is still activated or
// deactivated by the caller, just not slid.
void ToolSwitcher::Slide(UIPanel& panel, float pivotX) {
    GameObject* o = panel.gameObject();
    if (!o->rect()) return;
    tween::Kill(SlideId(panel));
    tween::Pivot(o, {pivotX, o->rect()->pivot.y}, TweenTime).SetEase(EaseType).SetId(SlideId(panel));
}

// The argument says only that some button went on; which one is asked of the group, reached
// through the first tool. Without a first tool or a group everything stays as it was. Example:
// with panels "Pen" and "Fill", switching on the button "Fill" sends Fill's pivot to 1 and Pen's
// to 0.
void ToolSwitcher::ToggleOnClick(bool value) {
    if (!value) return;
    engine::Toggle* first = Tools.empty() ? nullptr : Tools.front().Get();
    engine::ToggleGroup* group = first ? first->Group() : nullptr;
    if (!group) return;

    engine::Toggle* on = ComponentExtensions::GetActiveToggle(group);
    activeToggle = on;
    currentTool = nullptr;
    const std::string name = on ? on->gameObject()->name : std::string();
    // The first panel with the button's name wins; a second one of that name would be neither
    // opened here nor closed by the last loop.
    if (on)
        for (auto& p : ToolsContainer)
            if (p && p->gameObject()->name == name) {
                currentTool = p;
                break;
            }

    if (UIPanel* panel = currentTool.Get()) {
        // Fade and slide share TweenTime, so they take equally long.
        panel->FadeInTime = panel->FadeOutTime = TweenTime;
        panel->ActivatePanel();
        Slide(*panel, 1);
        // The tool takes up the option chosen in its panel again (its colour, its size).
        GameObject* holder = panel->gameObject()->ChildCount() > 0 ? panel->gameObject()->GetChild(0) : nullptr;
        GameObject* options = holder && holder->ChildCount() > 0 ? holder->GetChild(0) : nullptr;
        // The option is already on, so setting it again would send no change; invoking its event
        // makes ToolOption write its value to the canvas once more.
        if (auto* optionGroup = options ? options->GetComponent<engine::ToggleGroup>() : nullptr)
            if (engine::Toggle* option = ComponentExtensions::GetActiveToggle(optionGroup))
                option->onValueChanged.Invoke(true);
        SetFrame(1);
    } else {
        SetFrame(0);
    }

    for (auto& ref : ToolsContainer) {
        UIPanel* p = ref.Get();
        // With no button on, the name test is skipped and every panel closes.
        if (!p || (on && p->gameObject()->name == name)) continue;
        p->FadeInTime = p->FadeOutTime = TweenTime;
        p->DeactivatePanel();
        Slide(*p, 0);
    }
}

void ToolSwitcher::ActivateTool() {
    engine::Toggle* t = activeToggle.Get();
    if (!t) return;
    // Still on after HideCurrentTool: turning it on again would send no change, so reopen its panel directly.
    if (t->IsOn()) ToggleOnClick(true);
    else t->SetIsOn(true);
}

// Leaves the button on, activeToggle set and the panel's pivot where it is, which is what lets
// ActivateTool reopen the same tool.
void ToolSwitcher::HideCurrentTool() {
    UIPanel* panel = currentTool.Get();
    if (!panel) return;
    panel->DeactivatePanel();
    currentTool = nullptr;
    SetFrame(0);
}

engine::ScrollRect* ToolSwitcher::CurrentScroll() const {
    UIPanel* panel = currentTool.Get();
    if (!panel) return nullptr;
    if (auto* s = panel->gameObject()->GetComponent<engine::ScrollRect>()) return s;
    return panel->gameObject()->GetComponentInChildren<engine::ScrollRect>(true);
}

void ToolSwitcher::Scroll(float step) {
    if (!currentTool) return;
    tween::Kill(SCROLL_TWEEN_ID);
    engine::ScrollRect* scroll = CurrentScroll();
    if (!scroll) return;
    const float at = scroll->VerticalNormalizedPosition();
    // Tests where the view stands, not where the step would end: from 0.98 a step up aims at 1.03,
    // while a view already at 1.03 is refused. The negated form refuses a NaN position too.
    if (step > 0 ? !(at <= 1) : !(at >= 0)) return;
    // The tween outlives this call, so it holds a Ref: if the view is destroyed meanwhile, the
    // getter yields 0 and the setter does nothing.
    engine::Ref<engine::ScrollRect> view = scroll;
    tween::To([view] { return view ? view->VerticalNormalizedPosition() : 0.0f; },
              [view](float v) {
                  if (!view) return;
                  // Speed left over from a drag would otherwise keep moving the view against the
                  // tween.
                  view->StopMovement();
                  view->SetVerticalNormalizedPosition(v);
              },
              at + step, SCROLL_TIME)
        .SetTarget(scroll)
        .SetId(SCROLL_TWEEN_ID);
}

void ToolSwitcher::ScrollUp() { Scroll(SCROLL_STEP); }
void ToolSwitcher::ScrollDown() { Scroll(-SCROLL_STEP); }
