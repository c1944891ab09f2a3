#include "scenes/main_scene_activities.h"

#include <algorithm>
#include <memory>
#include <string>

#include "activities/bird_movement.h"
#include "activities/bubble_manager.h"
#include "activities/cloud_movement.h"
#include "activities/float_across.h"
#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "shell/app_constants.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr const char* PICTURES = "pictures/activities/";
constexpr float BUBBLE_SIDE = 128;
constexpr float BUBBLE_STEP = 140;
constexpr float MIN_BUBBLE_SIDE = 72;
constexpr float BUBBLE_Y = 108;  // above the bottom edge, when the screen is tall enough
constexpr float GAP = 10;        // kept between a bubble and the category pictures or the screen's edge
// The bottom corners the row keeps clear of: the more-apps icon and the round promo button on the left (to 318
// reference pixels), and on the right the column the options tray opens down (its 120 wide buttons 40 from the
// edge) and the rate-us button under it.
constexpr float LEFT_CORNER = 318;
constexpr float RIGHT_CORNER = 176;
constexpr float CLOUD_PASS = 60;  // seconds to cross the sky at speed 1
constexpr float BIRD_PASS = 16;
constexpr float OFF_SCREEN = 180;  // how far past the edges they go before coming round

std::shared_ptr<const engine::Sprite> Picture(const std::string& name) {
    return engine::Sprite::FromPicture(engine::Resources::LoadPicture(PICTURES + name));
}

GameObject* Placed(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetActive(false);
    engine::UiRect& rect = o->AddRect();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

std::shared_ptr<const engine::AnimatorController> SkyMotion(const char* name, float pass) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = name;
    c->AddState("Idle", 1, true);
    c->AddState(CloudMovement::FLOATING_RIGHT, pass, true);
    c->AddState(CloudMovement::FLOATING_LEFT, pass, true);
    return c;
}

// A drifting picture: an image that lets taps through, its Animator, and the drift its states make.
GameObject* Drifter(const std::string& name, GameObject* sky, Vector2 position, Vector2 size, const char* picture,
                    const std::shared_ptr<const engine::AnimatorController>& motion, float halfWidth) {
    GameObject* o = Placed(name, sky, {0.5f, 0.5f}, position, size);
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = Picture(picture);
    image->preserveAspect = true;
    image->raycastTarget = false;
    o->AddComponent<engine::Animator>(motion);
    auto* drift = o->AddComponent<FloatAcross>();
    drift->left = -halfWidth - OFF_SCREEN;
    drift->right = halfWidth + OFF_SCREEN;
    return o;
}

const char* BubblePicture(const std::string& scene) {
    if (scene == SceneNames::GAME_BLOCKS) return "bubble_blocks";
    if (scene == SceneNames::GAME_MEMORY) return "bubble_memory";
    if (scene == SceneNames::GAME_PUZZLE) return "bubble_puzzle";
    if (scene == SceneNames::GAME_TRIVIA) return "bubble_trivia";
    return "bubble_wordplay";
}

void BuildSky(GameObject* canvas) {
    GameObject* sky = GameObject::Create(MainSceneActivityNames::SKY, canvas);
    sky->AddRect().Stretch();
    sky->SetAsFirstSibling();
    const float halfWidth = canvas->rect() ? canvas->rect()->Size().x / 2 : 640;
    const auto clouds = SkyMotion("Cloud", CLOUD_PASS);
    const struct {
        Vector2 at;
        float delayFrom, delayTo;
    } cloudPlaces[] = {{{-380, 330}, 0, 2}, {{120, 290}, 1, 4}, {{460, 340}, 2, 6}};
    int n = 0;
    for (const auto& p : cloudPlaces) {
        GameObject* o = Drifter(MainSceneActivityNames::CLOUD + std::to_string(++n), sky, p.at, {200, 118}, "cloud",
                                clouds, halfWidth);
        auto* cloud = o->AddComponent<CloudMovement>();
        cloud->minDelay = p.delayFrom;
        cloud->maxDelay = p.delayTo;
        cloud->minSpeed = 0.6f;
        cloud->maxSpeed = 1.4f;
        cloud->minScale = 0.75f;
        cloud->maxScale = 1.15f;
        o->SetActive(true);
    }
    const auto birds = SkyMotion("Bird", BIRD_PASS);
    const Vector2 birdPlaces[] = {{-200, 250}, {300, 220}};
    n = 0;
    for (Vector2 at : birdPlaces) {
        GameObject* o = Drifter(MainSceneActivityNames::BIRD + std::to_string(++n), sky, at, {72, 54}, "bird_up",
                                birds, halfWidth);
        auto* bird = o->AddComponent<BirdMovement>();
        bird->minDelay = 1;
        bird->maxDelay = 8;
        bird->minSpeed = 0.8f;
        bird->maxSpeed = 1.3f;
        o->SetActive(true);
    }
}

void BuildBubbles(GameObject* canvas, float roomBelow) {
    GameObject* row = GameObject::Create(MainSceneActivityNames::BUBBLES, canvas);
    row->AddRect().Stretch();
    const int count = static_cast<int>(AppConstants::GAME_SCENES.size());
    // Centred in the room between the corners; closer together on a narrow screen, smaller and lower on a wide
    // one, where the category pictures come further down.
    const float width = canvas->rect() ? canvas->rect()->Size().x : 1280;
    const float room = width - LEFT_CORNER - RIGHT_CORNER - 2 * GAP;
    const float side = std::clamp(roomBelow - 2 * GAP, MIN_BUBBLE_SIDE, BUBBLE_SIDE);
    const float y = std::min(BUBBLE_Y, roomBelow - GAP - side / 2);
    const float step = std::min(BUBBLE_STEP * side / BUBBLE_SIDE, (room - side) / std::max(count - 1, 1));
    const float middle = LEFT_CORNER + GAP + room / 2;
    for (int i = 0; i < count; ++i) {
        const std::string scene = AppConstants::GAME_SCENES[i];
        const float x = middle + (i - (count - 1) / 2.0f) * step;
        GameObject* o = Placed(scene + MainSceneActivityNames::BUBBLE_SUFFIX, row, {0, 0}, {x, y}, {side, side});
        auto* image = o->AddComponent<engine::Image>();
        image->sprite = Picture(BubblePicture(scene));
        image->preserveAspect = true;
        auto* button = o->AddComponent<engine::Button>();
        auto* bubble = o->AddComponent<BubbleManager>();
        bubble->sceneName = scene;
        bubble->autoFadeout = true;
        bubble->image = image;
        button->onClick.Add<&WorldObject::OnInteract>(bubble);
        o->SetActive(true);
    }
}

}  // namespace

void BuildMainSceneActivities(GameObject* canvas, float roomBelow) {
    if (!canvas) return;
    BuildSky(canvas);
    BuildBubbles(canvas, roomBelow);
}

void PutSkyBehind(GameObject* canvas) {
    if (!canvas) return;
    if (GameObject* sky = canvas->FindChild(MainSceneActivityNames::SKY)) sky->SetAsFirstSibling();
}

}  // namespace scenes
