/*
 * Turns the Animator's normalized time into sideways movement: each frame the time passed since
 * the last one, scaled by the width, is added to x and the result wrapped into the range.
 */
#include "activities/float_across.h"

#include <cmath>

#include "platform/engine/game_object.h"

void FloatAcross::OnCreate() {
    if (!anim) anim = gameObject()->GetComponent<engine::Animator>();
}

void FloatAcross::OnFrame(float) {
    engine::Animator* a = anim.Get();
    if (!a || !a->IsActiveAndEnabled()) return;
    const std::string& now = a->CurrentStateName();
    const float time = a->NormalizedTime();
    // A new state, or the same one played again from its start: count from 0.
    const float passed = (now == state_ && time >= lastTime_) ? time - lastTime_ : time;
    state_ = now;
    lastTime_ = time;
    const float sign = now == FLOATING_RIGHT ? 1.0f : now == FLOATING_LEFT ? -1.0f : 0.0f;
    const float span = right - left;
    if (sign == 0 || !(span > 0) || !std::isfinite(passed)) return;
    engine::Vector3 p = transform().LocalPosition();
    p.x += sign * passed * span;
    // The inner fmod can be negative, so span is added and the remainder taken again: with left -5
    // and right 5, x = -6 gives -1, then 9, and ends at 4.
    p.x = left + std::fmod(std::fmod(p.x - left, span) + span, span);
    transform().SetLocalPosition(p);
}
