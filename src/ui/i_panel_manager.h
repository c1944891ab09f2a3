#pragma once
// What a popup may report to whoever stacks the panels of a scene: a list of callbacks without arguments run
// when the manager hides its panels.
#include "platform/engine/event.h"

class IPanelManager {
public:
    virtual ~IPanelManager() = default;
    virtual void AddHide(engine::Delegate<> callback) = 0;
    virtual void RemoveHide(const engine::Delegate<>& callback) = 0;
};
