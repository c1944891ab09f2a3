#include "effects/sparkle_rect.h"

#include "effects/magical_sound.h"
#include "effects/sparkle_effect.h"
#include "platform/engine/camera.h"

void SparkleRect::OnCreate() { instance_ = this; }

void SparkleRect::OnPointerDown(engine::PointerEventData& data) {
    if (isBalloonPoppingTime) return;
    // Without a camera or a sparkle in the scene there is nowhere to put the star; the sound still answers.
    engine::Camera* camera = engine::Camera::Main();
    SparkleEffect* sparkle = SparkleEffect::Instance();
    if (camera && sparkle) sparkle->ClickStar(camera->ScreenToWorldPoint({data.position.x, data.position.y, 0}));
    MagicalSound::Play();
}
