/*
 * Builds the whole tutorial as one tree under the canvas: a masked panel holding a strip of
 * picture pages, a row of dots with a ring, and three buttons. It then gives a script on the root
 * the objects it has to move or hide and ties the buttons' clicks to that script. The root stays
 * inactive until everything is connected and is switched on as the last step. Positions are mostly
 * anchors given as fractions, so pages and dots follow the size of their parents.
 */
#include "scenes/tutorial_template.h"

#include <memory>
#include <string>

#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_mask.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;

// Must not exceed the number of entries in TUTORIAL_PAGES, which the page loop indexes, and must
// be at least 2, because the dots are spaced by dividing by SCREENS - 1.
constexpr int SCREENS = 3;
constexpr float SLIDE_SPEED = 8;           // a page slides in about a second
constexpr Vector2 PICTURE_SIZE{960, 600};  // reference pixels, the pictures' own aspect
constexpr float PICTURE_RAISE = 30;        // leaves room for the dots below
constexpr float DOTS_SPAN = 120;           // centre of the first dot to centre of the last
constexpr float DOTS_BOTTOM = 56;
constexpr float DOT_SIDE = 26;
constexpr float RING_SIDE = 46;
constexpr float RING_THICKNESS = 7;
constexpr float BUTTON_SIDE = 130;
constexpr float BUTTON_MARGIN = 40;
constexpr float CLOSE_SIDE = 96;
const engine::Color BACKDROP = engine::Color::FromBytes(255, 244, 214);
const engine::Color DOT = engine::Color::FromBytes(255, 196, 130);
const engine::Color RING = engine::Color::FromBytes(245, 124, 0);

std::shared_ptr<const engine::Sprite> PictureSprite(const std::string& path) {
    return engine::Sprite::FromPicture(engine::Resources::LoadPicture(path));
}

GameObject* MakeImage(const char* name, GameObject* parent, std::shared_ptr<const engine::Sprite> sprite,
                      engine::Color colour = engine::Color::White()) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddRect();
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = colour;
    image->preserveAspect = true;
    return o;
}

// Both anchors meet in one corner of the parent, and `at` leads from there to the button's centre.
// It therefore has to point inwards: positive from the left or bottom edge, negative from the
// right or top.
GameObject* MakeButton(const char* name, GameObject* parent, const std::string& picture, Vector2 anchor,
                       Vector2 at, float side) {
    GameObject* o = MakeImage(name, parent, PictureSprite(picture));
    engine::UiRect& rect = *o->rect();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = at;
    rect.sizeDelta = {side, side};
    o->AddComponent<engine::Button>();
    return o;
}

}  // namespace

ABC::Tracing::TutorialScript* BuildTutorial(GameObject* canvas, GameObject* ads, GameObject* promo) {
    GameObject* root = GameObject::Create(TutorialNames::ROOT, canvas);
    root->AddRect().Stretch();
    // Inactive while it is being built, so no part of the tutorial is live before the script has
    // its fields and the buttons their handlers.
    root->SetActive(false);

    // The panel is one page wide (the whole screen) and hides the pages beside it.
    GameObject* panel = MakeImage(TutorialNames::PANEL, root, nullptr, BACKDROP);
    panel->rect()->Stretch();
    panel->AddComponent<engine::RectMask>();

    GameObject* strip = GameObject::Create(TutorialNames::SCREENS, panel);
    engine::UiRect& stripRect = strip->AddRect();
    // Pinned to the panel's left edge at full height, with no width of its own yet. The pivot on
    // the left edge makes the strip grow to the right when it is widened, keeping the first page
    // in place.
    stripRect.anchorMin = {0, 0};
    stripRect.anchorMax = {0, 1};
    stripRect.pivot = {0, 0.5f};
    stripRect.sizeDelta = {0, 0};
    for (int i = 0; i < SCREENS; ++i) {
        GameObject* page = GameObject::Create("TutorialScreen" + std::to_string(i + 1), strip);
        engine::UiRect& pageRect = page->AddRect();
        // Each page takes an equal fraction of the strip, whatever its width. On a strip 3840
        // wide, the second page runs from 1280 to 2560.
        pageRect.anchorMin = {static_cast<float>(i) / SCREENS, 0};
        pageRect.anchorMax = {static_cast<float>(i + 1) / SCREENS, 1};
        pageRect.sizeDelta = {0, 0};
        pageRect.anchoredPosition = {0, 0};
        GameObject* picture = MakeImage("Picture", page, PictureSprite(TUTORIAL_PAGES[i]));
        picture->rect()->sizeDelta = PICTURE_SIZE;
        // On a canvas 800 high the picture's lower edge lies at 400 + 30 - 300 = 130, clear of the
        // ring, whose top is at 56 + 23 = 79.
        picture->rect()->anchoredPosition = {0, PICTURE_RAISE};
        picture->GetComponent<engine::Image>()->raycastTarget = false;
    }

    GameObject* circles = GameObject::Create(TutorialNames::CIRCLES, panel);
    engine::UiRect& circlesRect = circles->AddRect();
    circlesRect.anchorMin = circlesRect.anchorMax = {0.5f, 0};
    circlesRect.anchoredPosition = {0, DOTS_BOTTOM};
    circlesRect.sizeDelta = {DOTS_SPAN, RING_SIDE};
    // One circle sprite is shared by all the dots; their colour comes from the image.
    auto dot = engine::Sprite::Circle("tutorial dot", DOT_SIDE / 2);
    for (int i = 0; i < SCREENS; ++i) {
        GameObject* d = MakeImage(("TutorialCircle" + std::to_string(i + 1)).c_str(), circles, dot, DOT);
        // The anchors fall at 0, 0.5 and 1 of the row, so with a span of 120 the dot centres lie
        // 0, 60 and 120 from its left end.
        d->rect()->anchorMin = d->rect()->anchorMax = {static_cast<float>(i) / (SCREENS - 1), 0.5f};
        d->rect()->sizeDelta = {DOT_SIDE, DOT_SIDE};
        d->rect()->anchoredPosition = {0, 0};
    }
    // The ring is measured from the first dot, so its way to the last is the indicator's width.
    GameObject* ring = MakeImage(TutorialNames::RING, circles,
                                 engine::Sprite::Arc("tutorial ring", (RING_SIDE - RING_THICKNESS) / 2,
                                                     RING_THICKNESS, 90, 360),
                                 RING);
    // Same anchor as the first dot, so a zero offset centres the ring on it. Its radius of 19.5
    // plus half the thickness of 7 makes 23, half of RING_SIDE, and the hole of radius 16 leaves
    // the dot of radius 13 visible.
    ring->rect()->anchorMin = ring->rect()->anchorMax = {0, 0.5f};
    ring->rect()->sizeDelta = {RING_SIDE, RING_SIDE};
    ring->rect()->anchoredPosition = {0, 0};

    // The offset is the margin plus half the side, 40 + 65 = 105, so the button covers 40 to 170
    // from both edges of its corner.
    GameObject* previous = MakeButton(TutorialNames::PREVIOUS, panel, "pictures/tutorial/previous", {0, 0},
                                      {BUTTON_MARGIN + BUTTON_SIDE / 2, BUTTON_MARGIN + BUTTON_SIDE / 2},
                                      BUTTON_SIDE);
    GameObject* next = MakeButton(TutorialNames::NEXT, panel, "pictures/tutorial/next", {1, 0},
                                  {-BUTTON_MARGIN - BUTTON_SIDE / 2, BUTTON_MARGIN + BUTTON_SIDE / 2}, BUTTON_SIDE);
    GameObject* close = MakeButton(TutorialNames::CLOSE, panel, "pictures/tutorial/close", {1, 1},
                                   {-BUTTON_MARGIN - CLOSE_SIDE / 2, -BUTTON_MARGIN - CLOSE_SIDE / 2}, CLOSE_SIDE);

    auto* script = root->AddComponent<ABC::Tracing::TutorialScript>();
    script->tutorialPanel = panel;
    script->parentPanel = strip;
    script->circlesPanel = circles;
    script->ring = ring;
    script->previousButton = previous;
    script->ads = ads;
    script->promo = promo;
    script->speed = SLIDE_SPEED;
    // The same count that divided the strip and spaced the dots; a different number here would no
    // longer match the layout.
    script->totalScreens = SCREENS;
    // The handlers hold a plain pointer to the script. It sits on the root above these buttons, so
    // the two belong to one tree.
    next->GetComponent<engine::Button>()->onClick.Add<&ABC::Tracing::TutorialScript::ClickNext>(script);
    previous->GetComponent<engine::Button>()->onClick.Add<&ABC::Tracing::TutorialScript::ClickPrevious>(script);
    close->GetComponent<engine::Button>()->onClick.Add<&ABC::Tracing::TutorialScript::HideTutorial>(script);
    root->SetActive(true);
    return script;
}

}  // namespace scenes
