#pragma once
// Toggle: a Selectable with an on/off state that a click flips. `graphic` (the check mark) is enabled
// exactly while the toggle is on. In an enabled ToggleGroup the toggle is exclusive: turning it on turns the
// group's other toggles off (their onValueChanged first, then this one's), and unless the group allows
// switching off, the last toggle that is on stays on.
// SetIsOn(v, notify=false) changes the state without calling onValueChanged (the group still acts).
#include "platform/engine/event.h"
#include "platform/engine/graphic.h"
#include "platform/engine/pointer_event.h"
#include "platform/engine/ref.h"
#include "platform/engine/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value, bool notify = true);

    ToggleGroup* Group() const { return group_.Get(); }
    // Joins a group (nullptr: leaves it). Joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    // The state change itself, without the group's rules.
    void Apply(bool value, bool notify);
    void ShowCheckMark();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
