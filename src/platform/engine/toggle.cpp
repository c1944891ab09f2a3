/*
 * Separates the request to change state from the change itself. SetIsOn applies the group's rules
 * and then calls Apply, while the group calls Apply directly on its members, so switching them off
 * does not run the rules again.
 */
#include "platform/engine/toggle.h"

#include "platform/engine/toggle_group.h"

namespace engine {

void Toggle::SetIsOn(bool value, bool notify) {
    if (value == isOn_) return;
    ToggleGroup* g = group_.Get();
    bool grouped = g && g->IsActiveAndEnabled();
    // The toggle is on at this point, so a count of one means it is the last, and the request is
    // dropped.
    if (grouped && !value && !g->allowSwitchOff && g->ActiveToggles().size() <= 1) return;  // the last one on
    if (grouped && value) g->NotifyToggleOn(this, notify);
    Apply(value, notify);
}

void Toggle::Apply(bool value, bool notify) {
    // Checked again because listeners called by the group may already have changed this toggle.
    if (value == isOn_) return;
    isOn_ = value;
    ShowCheckMark();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheckMark() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    // The old group is left and the new one stored before registering, so the toggle is a listed
    // member by the time exclusivity is enforced.
    group_ = group;
    if (!group) return;
    group->Register(this);
    if (isOn_ && group->IsActiveAndEnabled()) group->NotifyToggleOn(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnCreate() { ShowCheckMark(); }

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

}  // namespace engine
