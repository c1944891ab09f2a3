#include "activities/rotate_sprite.h"

#include <cmath>

#include "platform/engine/game_object.h"

void RotateSprite::OnFrame(float dt) {
    engine::Vector3 e = transform().LocalEulerAngles() + speed * dt;
    // Kept within a turn, so a sprite that spins all day does not lose precision.
    e = {std::fmod(e.x, 360.0f), std::fmod(e.y, 360.0f), std::fmod(e.z, 360.0f)};
    transform().SetLocalEulerAngles(e);
}
