/*
 * Builds the camera, background, hand and glow as separate game objects and hands each one back to
 * the caller, which moves them and switches the hand and glow on. A component on the background
 * refits it to the main camera's view at the start and again every frame, so it follows a resized
 * window. The builders can run in any order, because the background looks the camera up each time
 * and does nothing while there is none.
 */
#include "scenes/tracing_scene_parts.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_renderer.h"
#include "tracing/tracing_names.h"

namespace scenes {
namespace {

using engine::GameObject;

constexpr float BACKDROP_Z = 5;
constexpr float CURSOR_PIXELS_PER_UNIT = ABC::Tracing::Names::HAND_PIXELS_PER_UNIT;
constexpr engine::Vector2 CURSOR_FINGERTIP_PIXELS = ABC::Tracing::Names::HAND_FINGERTIP_PIXELS;
constexpr float CURSOR_WORLD_HEIGHT = TracingSceneParts::CURSOR_WORLD_HEIGHT;
const engine::Color SKY_COLOUR = engine::Color::FromBytes(214, 238, 252);  // behind the picture, if it is missing

// Keeps the background picture covering the camera's whole view, whatever the window's shape.
class Backdrop final : public engine::Component {
protected:
    void OnStart() override { Fit(); }
    void OnFrame(float) override { Fit(); }

private:
    void Fit() {
        const engine::Camera* camera = engine::Camera::Main();
        auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
        if (!camera || !renderer || !renderer->sprite) return;
        const engine::Vector2 size = renderer->sprite->Size() / renderer->sprite->pixelsPerUnit;
        // Negated tests turn away NaN as well as zero and negative sizes, which would spoil the
        // divisions below.
        if (!(size.x > 0) || !(size.y > 0)) return;
        const engine::Rect view = camera->WorldViewRect();
        // The larger ratio wins, so the picture fills the view both ways and the surplus hangs
        // over the edges. A 16 by 10 picture in a 20 by 10 view gives max(1.25, 1) = 1.25: it is
        // drawn 20 by 12.5, with 1.25 cut off above and below.
        const float scale = std::max(view.width / size.x, view.height / size.y);
        transform().SetPosition({view.x + view.width / 2, view.y + view.height / 2, BACKDROP_Z});
        transform().SetLocalScale({scale, scale, 1});
    }
};

// A short soft halo under the finger rather than a long trail.
void TuneGlow(engine::ParticleSystem& glow) {
    // 40 particles a second living 0.25 s each keep about 10 alive at once; raising either value
    // lengthens or thickens the halo.
    glow.startLifetime = 0.25f;
    glow.startSize = 0.9f;
    glow.rate = 40;
    glow.startColors = {engine::Color::FromBytes(255, 248, 200, 110)};
}

}  // namespace

GameObject* TracingSceneParts::MakeCamera() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = engine::Camera::MAIN_CAMERA_TAG;
    cameraObject->transform().SetPosition({0, 0, CAMERA_Z});
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = SKY_COLOUR;
    return cameraObject;
}

GameObject* TracingSceneParts::MakeBackdrop() {
    GameObject* backdrop = GameObject::Create("Background");
    auto* renderer = backdrop->AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = ABC::Tracing::Names::BACKDROP_ORDER;
    // Without the picture the sprite stays null and Fit() returns early, leaving the camera's
    // clear colour in view.
    if (auto picture = engine::Resources::LoadPicture(BACKGROUND_PICTURE))
        renderer->sprite = engine::Sprite::FromPicture(picture);
    backdrop->AddComponent<Backdrop>();
    return backdrop;
}

GameObject* TracingSceneParts::MakeGlow() {
    GameObject* glow = GameObject::Create("BrightEffect");
    auto* particles = glow->AddComponent<engine::ParticleSystem>(engine::ParticleKind::Glow);
    particles->loop = true;
    particles->sortingOrder = ABC::Tracing::Names::GLOW_ORDER;
    particles->SetEmission(false);
    TuneGlow(*particles);
    return glow;
}

GameObject* TracingSceneParts::MakeCursor() {
    GameObject* hand = GameObject::Create("Hand");
    // The picture sits on a child, so callers place "Hand" itself and the child's fixed offset
    // does the rest. Only the child's renderer is disabled; both objects stay active.
    GameObject* sprite = GameObject::Create("Cursor", hand);
    auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = ABC::Tracing::Names::CURSOR_HAND_ORDER;
    renderer->SetEnabled(false);
    engine::Vector2 size{128, 128};
    if (auto picture = engine::Resources::LoadPicture(ABC::Tracing::Names::HAND_PICTURE)) {
        renderer->sprite = engine::Sprite::FromPicture(picture);
        size = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
    }
    const float scale = CURSOR_WORLD_HEIGHT / (size.y / CURSOR_PIXELS_PER_UNIT);
    // Fingertip pixels count from the picture's top left. In a 128-pixel square with the tip at
    // (40, 10), the picture moves 24 pixels right and 54 down before scaling, which brings the tip
    // to the parent's origin.
    sprite->transform().SetLocalScale({scale, scale, 1});
    // The fingertip, not the picture's centre, sits on the pointer.
    sprite->transform().SetLocalPosition({(size.x / 2 - CURSOR_FINGERTIP_PIXELS.x) / CURSOR_PIXELS_PER_UNIT * scale,
                                          (CURSOR_FINGERTIP_PIXELS.y - size.y / 2) / CURSOR_PIXELS_PER_UNIT * scale,
                                          -1});
    return hand;
}

}  // namespace scenes
