/*
 * Enables the animator by two routes, a frame after each enable and once more after a random
 * delay, both through the virtual StartAnimation.
 */
#include "ui/delay_animation.h"

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

void DelayAnimation::OnCreate() { anim = gameObject()->GetComponent<engine::Animator>(); }

void DelayAnimation::OnEnable() {
    if (anim) anim->Rebind();
    StartRoutine(StartNextFrame());
}

engine::Routine DelayAnimation::StartNextFrame() {
    co_await engine::NextFrame();
    StartAnimation();
}

void DelayAnimation::OnStart() {
    delay_ = engine::Random::Range(minDelay, maxDelay);
    Schedule(START_KEY, delay_, [this] { StartAnimation(); });
}

// After this the animator stays off on re-enabling until StartNextFrame runs.
void DelayAnimation::OnDisable() {
    if (anim) anim->SetEnabled(false);
}

void DelayAnimation::StartAnimation() {
    if (anim) anim->SetEnabled(true);
}
