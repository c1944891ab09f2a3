#pragma once
// A proximity trigger: each frame while enabled, when the awaited object comes within targetDistance of this
// object in the x/y plane, the trigger disables itself and tells the listener on listenerGO, if it has one.
// It fires once until enabled again.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace ABC::Tracing {

class Target final : public engine::Component {
public:
    float targetDistance = 1;
    engine::Ref<engine::GameObject> correct;     // the object whose arrival is awaited
    engine::Ref<engine::GameObject> listenerGO;  // the object whose ITargetListener is told
    bool _targetEnabled = true;

    void EnableTarget() { _targetEnabled = true; }
    void DisableTarget() { _targetEnabled = false; }

protected:
    void OnFrame(float dt) override;
};

}  // namespace ABC::Tracing
