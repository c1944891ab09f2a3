/*
 * Polls the distance to the awaited object each frame and reports its arrival once.
 */
#include "tracing/target.h"

#include "tracing/i_target_listener.h"

namespace ABC::Tracing {

void Target::OnFrame(float) {
    if (!_targetEnabled) return;
    engine::GameObject* traveller = correct.Get();
    if (!traveller) return;
    const engine::Vector3 here = transform().Position();
    const engine::Vector3 there = traveller->transform().Position();
    if (engine::Vector2::Distance({here.x, here.y}, {there.x, there.y}) > targetDistance) return;
    // Cleared before the call, so a listener that enables the target again inside TargetReached is
    // not overridden afterwards.
    _targetEnabled = false;
    if (engine::GameObject* listenerObject = listenerGO.Get())
        if (auto* listener = listenerObject->GetComponent<ITargetListener>())
            listener->TargetReached(gameObject(), traveller);
}

}  // namespace ABC::Tracing
