/*
 * Draws a direction, a pace and a size on each start; the Animator takes the first two.
 */
#include "activities/cloud_movement.h"

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

void CloudMovement::StartAnimation() {
    DelayAnimation::StartAnimation();
    const bool right = engine::Random::Value() < 0.5f;
    const float pace = engine::Random::Range(minSpeed, maxSpeed);
    if (anim) {
        anim->speed = pace;
        anim->Play(right ? FLOATING_RIGHT : FLOATING_LEFT);
    }
    // One draw serves all three axes, so the cloud keeps its proportions.
    const float size = engine::Random::Range(minScale, maxScale);
    transform().SetLocalScale({size, size, size});
}
