#pragma once
// ToggleGroup: makes its toggles exclusive (see toggle.h); toggles join with Toggle::SetGroup. The rules
// hold while the group is enabled and active. On its first frame a group that does not allow switching off
// makes sure exactly one toggle is on: the first that is on (others are turned off), else the first.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;  // the ones that are on
    std::vector<Toggle*> Toggles() const;        // every member, in joining order
    // Turns every member off, whatever allowSwitchOff says.
    void SetAllTogglesOff(bool notify = true);
    // Turns every member but `toggle` off.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);

protected:
    void OnStart() override;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
