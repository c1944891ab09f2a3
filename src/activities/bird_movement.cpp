/*
 * Draws a direction and a pace each time the delayed animation starts, hands both to the Animator
 * and turns the picture to match the direction.
 */
#include "activities/bird_movement.h"

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

void BirdMovement::StartAnimation() {
    DelayAnimation::StartAnimation();
    const bool right = engine::Random::Value() < 0.5f;
    const float pace = engine::Random::Range(minSpeed, maxSpeed);
    if (anim) {
        anim->speed = pace;
        anim->Play(right ? FLOATING_RIGHT : FLOATING_LEFT);
    }
    // The picture looks left; flying right it is turned round.
    transform().SetLocalScale(right ? engine::Vector3(-1, 1, 1) : engine::Vector3(1, 1, 1));
}
