#include "scenes/hint_templates.h"

#include <memory>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_renderer.h"
#include "tracing/tracing_names.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Names = ABC::Tracing::Names;

constexpr float POINTER_SIDE = 120;          // reference pixels: big enough to read as a hand at a glance
constexpr float HAND_PICTURE_SIDE = 128;     // pixels of hand_cursor.png
constexpr float TAP_SECONDS = 0.9f;
constexpr float TAP_PULSE = 0.14f;
constexpr float STARS_SECONDS = 0.35f;
const engine::Color GLOW_COLOUR{1, 0.95f, 0.6f, 0.75f};
const engine::Color STAR_COLOUR = engine::Color::FromBytes(255, 206, 64);

std::shared_ptr<const engine::Sprite> PictureSprite(const char* path, float pixelsPerUnit = 100) {
    auto picture = engine::Resources::LoadPicture(path);
    if (!picture) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = picture->name;
    sprite->picture = std::move(picture);
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// The fingertip as a pivot of the hand picture (from its bottom-left).
Vector2 FingertipPivot() {
    return {Names::HAND_FINGERTIP_PIXELS.x / HAND_PICTURE_SIDE, 1 - Names::HAND_FINGERTIP_PIXELS.y / HAND_PICTURE_SIDE};
}

// Flashes the stars at the end of every tap while the hand's animator runs (the hints hide them otherwise).
class HintStarsOnTap final : public engine::Component {
public:
    engine::Ref<GameObject> stars;

protected:
    void OnCreate() override {
        if (auto* animator = gameObject()->GetComponent<engine::Animator>())
            animator->onStateEnd.Add<&HintStarsOnTap::OnTapEnd>(this);
    }
    void OnDestroy() override {
        if (auto* animator = gameObject()->GetComponent<engine::Animator>())
            animator->onStateEnd.Remove<&HintStarsOnTap::OnTapEnd>(this);
    }

private:
    void OnTapEnd(const std::string& state) {
        if (state != HintNames::TAP_STATE || !stars) return;
        stars->SetActive(true);
        Schedule("stars", STARS_SECONDS, [this] {
            if (stars) stars->SetActive(false);
        });
    }
};

// Clears the registry's list of hints on screen whenever a scene has loaded.
class HintsOnSceneLoad final : public engine::Component {
protected:
    void OnCreate() override { engine::Engine::Current().Scenes().sceneLoaded.Add<&HintsOnSceneLoad::Loaded>(this); }
    void OnDestroy() override {
        engine::Engine::Current().Scenes().sceneLoaded.Remove<&HintsOnSceneLoad::Loaded>(this);
    }

private:
    void Loaded(const std::string&) {
        if (auto* manager = gameObject()->GetComponent<ABC::Tracing::HelperManager>()) manager->HideWhenSceneLoads();
    }
};

}  // namespace

ABC::Tracing::HelperManager* EnsureHelperManager() {
    if (ABC::Tracing::HelperManager* kept = ABC::Tracing::HelperManager::Instance()) return kept;
    GameObject* o = GameObject::Create(HintNames::MANAGER);
    engine::DontDestroyOnLoad(o);
    auto* manager = o->AddComponent<ABC::Tracing::HelperManager>();
    o->AddComponent<HintsOnSceneLoad>();
    return manager;
}

ABC::Tracing::Helper2D* BuildHelper2D(GameObject* host, GameObject* target, Vector2 offset) {
    GameObject* pointer = GameObject::Create(HintNames::POINTER, target ? target->Parent() : host);
    engine::UiRect& rect = pointer->AddRect();
    rect.sizeDelta = {POINTER_SIDE, POINTER_SIDE};
    rect.pivot = FingertipPivot();
    if (target && target->rect()) {
        rect.anchorMin = target->rect()->anchorMin;
        rect.anchorMax = target->rect()->anchorMax;
        // Rest off to the side of the target, then glide so the fingertip lands on its centre.
        pointer->transform().SetLocalPosition(target->transform().LocalPosition() + Vector3{offset.x, offset.y, 0});
    }
    GameObject* glow = GameObject::Create("Glow", pointer);
    engine::UiRect& glowRect = glow->AddRect();
    glowRect.anchorMin = glowRect.anchorMax = rect.pivot;
    glowRect.anchoredPosition = {0, 0};  // on the fingertip, whatever the rect took over when it was added
    glowRect.sizeDelta = {POINTER_SIDE * 0.7f, POINTER_SIDE * 0.7f};
    auto* glowImage = glow->AddComponent<engine::Image>();
    glowImage->sprite = PictureSprite("pictures/glow");
    glowImage->color = GLOW_COLOUR;
    glowImage->raycastTarget = false;
    GameObject* picture = GameObject::Create("Hand", pointer);
    picture->AddRect().Stretch();
    auto* image = picture->AddComponent<engine::Image>();
    image->sprite = PictureSprite(Names::HAND_PICTURE);
    image->raycastTarget = false;  // a hint never takes the child's tap from what it points at
    pointer->SetActive(false);

    GameObject* holder = GameObject::Create(HintNames::HELPER_2D, host);
    holder->SetActive(false);
    auto* helper = holder->AddComponent<ABC::Tracing::Helper2D>();
    helper->helperTransform = pointer;
    helper->targetTransform = target;
    holder->SetActive(true);
    return helper;
}

ABC::Tracing::Helper3D* BuildHelper3D(GameObject* parent, int sortingOrder) {
    GameObject* holder = GameObject::Create(HintNames::HELPER_3D, parent);
    holder->SetActive(false);
    GameObject* hand = GameObject::Create(HintNames::HAND, holder);

    // Stars come first under the hand: the hint takes the first sprite below it as its stars.
    GameObject* stars = GameObject::Create(HintNames::STARS, hand);
    auto starSprite = PictureSprite("pictures/star", 160);
    const Vector3 starSpots[] = {{0, 0.18f, 0.01f}, {-0.42f, 0.05f, 0.01f}, {0.4f, 0.1f, 0.01f}};
    const float starScales[] = {1.0f, 0.6f, 0.7f};
    auto* bigStar = stars->AddComponent<engine::SpriteRenderer>();
    bigStar->sprite = starSprite;
    bigStar->color = STAR_COLOUR;
    bigStar->sortingOrder = sortingOrder - 1;
    stars->transform().SetLocalPosition(starSpots[0]);
    for (int i = 1; i < 3; ++i) {
        GameObject* small = GameObject::Create("Star", stars);
        auto* renderer = small->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = starSprite;
        renderer->color = STAR_COLOUR;
        renderer->sortingOrder = sortingOrder - 1;
        small->transform().SetLocalPosition(starSpots[i] - starSpots[0]);
        small->transform().SetLocalScale({starScales[i], starScales[i], 1});
    }
    stars->SetActive(false);

    GameObject* finger = GameObject::Create(HintNames::FINGER, hand);
    auto* renderer = finger->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = PictureSprite(Names::HAND_PICTURE, Names::HAND_PIXELS_PER_UNIT);
    renderer->sortingOrder = sortingOrder;
    // The picture is drawn round its centre; shift it so the fingertip sits on the hand's origin.
    const float half = HAND_PICTURE_SIDE / 2;
    finger->transform().SetLocalPosition({(half - Names::HAND_FINGERTIP_PIXELS.x) / Names::HAND_PIXELS_PER_UNIT,
                                          -(half - Names::HAND_FINGERTIP_PIXELS.y) / Names::HAND_PIXELS_PER_UNIT, 0});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "HintHand";
    controller->AddState(HintNames::TAP_STATE, TAP_SECONDS, true, {engine::AnimatorEffectKind::Pulse, TAP_PULSE, {}});
    finger->AddComponent<engine::Animator>(controller);
    finger->AddComponent<HintStarsOnTap>()->stars = stars;
    hand->SetActive(false);

    auto* helper = holder->AddComponent<ABC::Tracing::Helper3D>();
    helper->helperObj = hand;
    holder->SetActive(true);
    return helper;
}

}  // namespace scenes
