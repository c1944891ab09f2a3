/*
 * Keeps the members as weakly checked Refs in joining order and resolves them on each query,
 * skipping those that give null. Toggles enter and leave through Register and Unregister, and the
 * group switches members off through Toggle::Apply, which bypasses the rule that protects the last
 * one on.
 */
#include "platform/engine/toggle_group.h"

#include <algorithm>

#include "platform/engine/toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : Toggles()) t->Apply(false, notify);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    Ref<Toggle> keep = toggle;
    // The loop walks a copy because a listener may add or remove members, which would invalidate
    // iterators into toggles_.
    for (auto& r : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = r.Get(); t && !(r == keep)) t->Apply(false, notify);
}

void ToggleGroup::OnStart() {
    if (allowSwitchOff) return;
    std::vector<Toggle*> on = ActiveToggles();
    if (!on.empty()) {
        // With members off, on, on, the second stays on and the third is turned off.
        NotifyToggleOn(on.front());
    } else if (Toggle* first = Toggles().empty() ? nullptr : Toggles().front()) {
        first->SetIsOn(true);
    }
}

void ToggleGroup::Register(Toggle* toggle) {
    Ref<Toggle> r = toggle;
    // Joining twice leaves one entry, in its first position.
    if (std::find(toggles_.begin(), toggles_.end(), r) == toggles_.end()) toggles_.push_back(r);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    Ref<Toggle> r = toggle;
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), r), toggles_.end());
}

}  // namespace engine
