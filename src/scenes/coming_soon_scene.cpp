/*
 * Builds a single screen that needs no input of its own: the shared objects, the camera and
 * backdrop, then a canvas with a picture and its caption. The picture object carries both its
 * looped motion and the component that plays the greeting sound, so the two start together with
 * the scene. Leaving is left to the shared scene changer and the back key's listener.
 */
#include "scenes/coming_soon_scene.h"

#include <memory>

#include "audio/other_audio_sources.h"
#include "platform/engine/animator.h"
#include "platform/engine/canvas.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "scenes/persistent_objects.h"
#include "scenes/tracing_scene_parts.h"
#include "scenes/ui_kit.h"
#include "shell/escape_listener.h"
#include "shell/game_scene_changer.h"

namespace scenes {
namespace {

using engine::GameObject;

constexpr const char* PICTURE_PATH = "pictures/activities/coming_soon";
constexpr float PICTURE_SIDE = 480;

// The chime that greets the child as the sun pops in.
class ComingSoonCue final : public engine::Component {
protected:
    // With no sound pool in place the picture simply appears in silence.
    void OnStart() override {
        if (OtherAudioSources* pool = OtherAudioSources::Instance()) pool->PlayMagicalSound();
    }
};

// Built on the first call and shared by later visits. The pop plays once for 0.6 seconds;
// ExitTime(1) lets it run to its end before the 2.4-second pulse takes over and loops.
std::shared_ptr<const engine::AnimatorController> SunMotion() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "ComingSoon";
        c->AddState(ComingSoonNames::POP_IN, 0.6f, false, {engine::AnimatorEffectKind::Pop, 0.12f, {}});
        c->AddState(ComingSoonNames::IDLE, 2.4f, true, {engine::AnimatorEffectKind::Pulse, 0.04f, {}});
        c->AddTransition(ComingSoonNames::POP_IN, ComingSoonNames::IDLE).ExitTime(1);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

}  // namespace

void BuildComingSoonScene() {
    BuildPersistentObjects();
    TracingSceneParts::MakeCamera();
    TracingSceneParts::MakeBackdrop();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();

    GameObject* sun = GameObject::Create(ComingSoonNames::PICTURE, canvas);
    engine::UiRect& rect = sun->AddRect();
    rect.anchoredPosition = {0, 10};
    rect.sizeDelta = {PICTURE_SIDE, PICTURE_SIDE};
    auto* image = sun->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::FromPicture(engine::Resources::LoadPicture(PICTURE_PATH));
    image->preserveAspect = true;
    // The picture is no button, so it must not catch taps.
    image->raycastTarget = false;
    sun->AddComponent<engine::Animator>(SunMotion());
    sun->AddComponent<ComingSoonCue>();
    kit::Label(canvas, ComingSoonNames::CAPTION, {0, -275}, {640, 72}, 56, engine::Color::FromBytes(94, 53, 177),
               ComingSoonNames::TEXT);

    // Home, by the button or the back key.
    GameObject::Create(ComingSoonNames::INPUT)->AddComponent<EscapeListener>();
    // Turns the navigation button into the house, once the shared objects have been built above.
    if (GameSceneChanger* changer = GameSceneChanger::Instance()) changer->SetHome();
}

}  // namespace scenes
