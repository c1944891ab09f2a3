/*
 * Builds two praise popups around the same card of glows, sun and stars. BuildWinPopup fills in a
 * Win object and leaves its popup inactive, fading as a whole on the root's animator while the
 * card pops on its own. BuildWinPopUp returns an active popup parked off-screen, with a ribbon, a
 * caption and two side bursts, animated on its body only. Pictures are loaded by path, and a
 * missing one is replaced by a fallback or not drawn at all.
 */
#include "scenes/win_popup_template.h"

#include <memory>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text.h"
#include "scenes/ui_kit.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenes {
namespace paint {
namespace {

// Everything painted here lets taps through. The sprite may be null; Picture allows that and then
// disables the image.
engine::Image* Painted(GameObject* o, std::shared_ptr<const engine::Sprite> sprite, Color colour) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

}  // namespace

// A group has no size of its own; it only gives its children a common centre and one object to
// animate.
GameObject* Group(GameObject* parent, const std::string& name, Vector2 centre) {
    return kit::Box(name, parent, centre, {0, 0});
}

engine::Image* Box(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, float corner,
                   Color colour, float degrees) {
    GameObject* o = kit::Box(name, parent, centre, size);
    // Turns the box around the z axis, in the plane of the screen. The ribbon passes no angle and
    // relies on the default.
    o->transform().SetLocalEulerAngles({0, 0, degrees});
    return Painted(o, engine::Sprite::RoundedRect(name, size.x, size.y, corner), colour);
}

// Tries the picture first, then the fallback, and with neither keeps the object but draws nothing.
// Callers can therefore add an animator or position it without checking whether the picture was
// found.
engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& picture, Vector2 centre,
                       Vector2 size, std::shared_ptr<const engine::Sprite> fallback) {
    GameObject* o = kit::Box(name, parent, centre, size);
    std::shared_ptr<const engine::Sprite> sprite;
    if (auto loaded = engine::Resources::LoadPicture(picture)) sprite = engine::Sprite::FromPicture(loaded);
    // White leaves the picture's own colours unchanged. It applies to a fallback too, so a caller
    // who wants that tinted must do so afterwards.
    engine::Image* image = Painted(o, sprite ? sprite : std::move(fallback), Color::White());
    image->preserveAspect = true;
    // An image without a sprite draws as a plain rectangle, so a missing halo would otherwise be a
    // white square 424 wide.
    if (!image->sprite) image->SetEnabled(false);
    return image;
}

}  // namespace paint

namespace {

using paint::Box;
using paint::Group;

const Color BACKDROP{0.039215688f, 0.039215688f, 0.039215688f, 0.6f};
using kit::CARD;
const Color RIBBON = Color::FromBytes(236, 64, 122);
const Color CAPTION_COLOUR = Color::White();  // on the ribbon

// Where the card picture lies (tools/gen_win_pictures.py paints it to this box): frame, card and the sun above.
constexpr Vector2 CARD_PICTURE_SIZE{740, 548};
constexpr float CARD_PICTURE_TOP = 236;
// Half a card height above the card's centre, so the glows are centred on its top edge, behind the
// sun.
constexpr float SUN_Y = WinPopupTemplate::CARD_CENTRE_Y + WinPopupTemplate::CARD_SIZE.y / 2;
constexpr Vector2 HALO_SIZE{424, 424};
constexpr Vector2 RAYS_SIZE{462, 462};
constexpr Vector2 BURST_SIZE{120, 270};
constexpr float BURST_DROP = 25;  // the burst picture's centre below its anchor
// Under the stars, near the card's lower edge.
constexpr float RIBBON_Y = WinPopupTemplate::CARD_CENTRE_Y - WinPopupTemplate::CARD_SIZE.y / 2 + 40;

// One animator state that breathes for ever; each glow gets its own pace.
std::shared_ptr<const engine::AnimatorController> Breathing(const char* name, float seconds, float amount) {
    // A new controller for each call, unlike the static ones below, because the name, pace and
    // strength differ for each glow and burst.
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = name;
    c->AddState("Breathe", seconds, true, {engine::AnimatorEffectKind::Pulse, amount, {}});
    return c;
}

// Opens by itself, holds in the shown state, and closes on a trigger. Nothing leads out of Close,
// so the popup stays faded until it is deactivated or played again.
std::shared_ptr<const engine::AnimatorController> PopupMotion() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "WinPopup";
        c->AddState(WinPopupTemplate::OPEN_STATE, WinPopupTemplate::OPEN_SECONDS, false,
                    {engine::AnimatorEffectKind::Fade, 1, {}});
        // Has no effect and loops, so the popup rests here for as long as the player leaves it
        // open.
        c->AddState(WinPopupTemplate::SHOWN_STATE, 1, true);
        c->AddState(WinPopupTemplate::CLOSE_STATE, WinPopupTemplate::CLOSE_SECONDS, false,
                    {engine::AnimatorEffectKind::Fade, 0, {}});
        c->AddTrigger(ABC::Tracing::Win::CLOSE_TRIGGER);
        c->AddTransition(WinPopupTemplate::OPEN_STATE, WinPopupTemplate::SHOWN_STATE).ExitTime(1);
        // From any state, so a close that comes during the opening fade works without waiting for
        // it to finish.
        c->AddTransition(engine::AnimatorTransition::ANY_STATE, WinPopupTemplate::CLOSE_STATE)
            .When(engine::AnimatorConditionMode::If, ABC::Tracing::Win::CLOSE_TRIGGER);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// The card pops in a moment after the backdrop dims.
std::shared_ptr<const engine::AnimatorController> CardMotion() {
    // Has no trigger and no closing state: the card only pops once and then rests, while the
    // fade-out is left to the root's animator.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "WinCard";
        c->AddState("Pop", 0.6f, false, {engine::AnimatorEffectKind::Pop, 0.12f, {}});
        c->AddState("Rest", 1, true);
        c->AddTransition("Pop", "Rest").ExitTime(1);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// The slide-in variant's body: hidden until "Open" (a pop), fading out on "Close".
std::shared_ptr<const engine::AnimatorController> SlideMotion() {
    // There are no transitions or triggers here, so Open and Close have to be played by name.
    // Closed takes no time and keeps the body faded until then.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "WinPopUp";
        c->AddState("Closed", 0, false, {engine::AnimatorEffectKind::Fade, 0, {}});
        c->AddState(SlidePopup::OPEN_STATE, 0.5f, false, {engine::AnimatorEffectKind::Pop, 0.12f, {}});
        c->AddState(SlidePopup::CLOSE_STATE, SlidePopup::CLOSE_DURATION, false,
                    {engine::AnimatorEffectKind::Fade, 0, {}});
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

GameObject* Glow(GameObject* body, const char* name, const char* picture, Vector2 size, float seconds,
                 float amount) {
    // No fallback is passed, so without its picture a glow simply isn't drawn. The name serves
    // both the object and its controller.
    GameObject* glow = paint::Picture(body, name, picture, {0, SUN_Y}, size, nullptr)->gameObject();
    glow->AddComponent<engine::Animator>(Breathing(name, seconds, amount));
    return glow;
}

// The whole praise card under `body`: the glows first (children 0 and 1), then the card with its sun and stars.
void PraiseCard(GameObject* body) {
    // The glows are made before the card so that it is drawn over them. Their paces differ, 1.8
    // and 1.2 seconds, so they drift in and out of step.
    Glow(body, WinPopupTemplate::HALO, "pictures/win/halo", HALO_SIZE, 1.8f, 0.07f);
    Glow(body, WinPopupTemplate::RAYS, "pictures/win/rays", RAYS_SIZE, 1.2f, 0.08f);
    // The picture is placed by its top edge: 236 - 548 / 2 gives a centre of -38, so it runs from
    // 236 down to -312.
    const float centreY = CARD_PICTURE_TOP - CARD_PICTURE_SIZE.y / 2;
    // Without its picture the card is at least a plain card.
    auto plain = engine::Sprite::RoundedRect("Card", CARD_PICTURE_SIZE.x, CARD_PICTURE_SIZE.y, 54);
    engine::Image* card = paint::Picture(body, "Card", "pictures/win/card", {0, centreY}, CARD_PICTURE_SIZE, plain);
    // Comparing the pointers tells whether the fallback was used. Only then is the card colour
    // applied, as it would tint the real picture.
    if (card->sprite == plain) card->color = CARD;
}

// Side must be -1 or 1, since it both picks the edge of the card and mirrors the picture. The
// burst's centre lies 70 outside that edge.
GameObject* Burst(GameObject* body, const std::string& name, float side) {
    const float x = side * (WinPopupTemplate::CARD_SIZE.x / 2 + 70);
    GameObject* burst = paint::Picture(body, name, "pictures/win/burst",
                                       {x, WinPopupTemplate::CARD_CENTRE_Y - BURST_DROP}, BURST_SIZE, nullptr)
                            ->gameObject();
    burst->transform().SetLocalScale({side, 1, 1});  // the picture is the right one
    burst->AddComponent<engine::Animator>(Breathing(name.c_str(), 0.9f, 0.15f));
    // Hidden for now; the popup receives both bursts as radicalLeft and radicalRight so they can
    // be switched on later.
    burst->SetActive(false);
    return burst;
}

}  // namespace

// The name differs from BuildWinPopUp only in one capital, but the result does not behave the
// same: this root is returned inactive, and showing it is left to the owner of win.popup.
GameObject* BuildWinPopup(GameObject* canvas, ABC::Tracing::Win& win, ConfettiParticleController* particleManagr) {
    GameObject* root = GameObject::Create(WinPopupTemplate::POPUP, canvas);
    root->SetActive(false);
    root->AddRect().Stretch();
    // The dim is on the root itself, so the root's animator fades it together with the card.
    root->AddComponent<engine::Image>()->color = BACKDROP;
    GameObject* body = Group(root, WinPopupTemplate::BODY, {0, 0});
    PraiseCard(body);
    body->AddComponent<engine::Animator>(CardMotion());
    win.popup = root;
    win.winpopup = root->AddComponent<engine::Animator>(PopupMotion());
    // A null controller leaves whatever win already holds, so a scene without confetti doesn't
    // erase an earlier setting.
    if (particleManagr) win.particleManagr = particleManagr;
    return root;
}

// The component's fields are set while the root is inactive, as its creation hook may read them.
// The backdrop is a separate object here, because the animator on the body would not reach it.
ABC::Tracing::WinPopUp* BuildWinPopUp(GameObject* parent) {
    GameObject* root = GameObject::Create(WinPopupTemplate::SLIDE_POPUP, parent);
    root->SetActive(false);
    root->AddRect().Stretch();
    auto* popup = root->AddComponent<ABC::Tracing::WinPopUp>();
    GameObject* backdrop = GameObject::Create("Background", root);
    backdrop->AddRect().Stretch();
    popup->m_background = backdrop->AddComponent<engine::Image>();
    popup->m_background->color = BACKDROP;
    GameObject* body = Group(root, WinPopupTemplate::BODY, {0, 0});
    PraiseCard(body);
    // The corner of 28 is half the height, which rounds the ends. The ribbon must come after the
    // praise card and before the caption, so that it covers the first and lies under the second.
    Box(body, "Ribbon", {0, RIBBON_Y}, {WinPopupTemplate::CARD_SIZE.x - 120, 56}, 28, RIBBON);
    popup->radicalLeft = Burst(body, "RadicalLeft", -1);
    popup->radicalRight = Burst(body, "RadicalRight", 1);
    GameObject* caption = GameObject::Create(WinPopupTemplate::CAPTION, body);
    engine::UiRect& r = caption->AddRect();
    // The caption is 40 narrower than the ribbon, which leaves 20 free at each end, and 4 lower in
    // height.
    r.sizeDelta = {WinPopupTemplate::CARD_SIZE.x - 160, 52};
    r.anchoredPosition = {0, RIBBON_Y};
    auto* text = caption->AddComponent<engine::Text>();
    text->fontSize = 44;
    text->color = CAPTION_COLOUR;
    text->alignment = engine::TextAlignment::MiddleCenter;
    text->bestFit = true;
    // Long praise shrinks from 44 down to 22 at most, so it stays on the ribbon as far as that
    // allows.
    text->minFontSize = 22;
    text->raycastTarget = false;
    popup->winText = text;
    popup->animator = body->AddComponent<engine::Animator>(SlideMotion());
    root->SetActive(true);
    // The popup stays active but is moved away by the same offset on both corners, so it keeps its
    // size. It covers nothing until it is opened.
    root->rect()->SetOffsetMin(SlidePopup::PARKED_OFFSET);
    root->rect()->SetOffsetMax(SlidePopup::PARKED_OFFSET);
    return popup;
}

}  // namespace scenes
