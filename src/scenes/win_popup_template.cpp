#include "scenes/win_popup_template.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/fill_geometry.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenes {
namespace paint {
namespace {

constexpr float PI = 3.14159265358979f;

GameObject* Placed(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    engine::UiRect& r = o->AddRect();
    r.sizeDelta = size;
    r.anchoredPosition = centre;
    return o;
}

engine::Image* Painted(GameObject* o, std::shared_ptr<const engine::Sprite> sprite, Color colour) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

Vector2 Polar(float radius, float degrees) {
    const float a = degrees * PI / 180;
    return {radius * std::cos(a), radius * std::sin(a)};
}

}  // namespace

GameObject* Group(GameObject* parent, const std::string& name, Vector2 centre) {
    return Placed(parent, name, centre, {0, 0});
}

engine::Image* Disc(GameObject* parent, const std::string& name, Vector2 centre, float radius, Color colour) {
    GameObject* o = Placed(parent, name, centre, {2 * radius, 2 * radius});
    return Painted(o, engine::Sprite::Circle(name, radius), colour);
}

engine::Image* Box(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, float corner,
                   Color colour, float degrees) {
    GameObject* o = Placed(parent, name, centre, size);
    o->transform().SetLocalEulerAngles({0, 0, degrees});
    return Painted(o, engine::Sprite::RoundedRect(name, size.x, size.y, corner), colour);
}

engine::Image* Arc(GameObject* parent, const std::string& name, Vector2 centre, float radius, float thickness,
                   float startAngle, float sweep, Color colour) {
    const float side = 2 * radius + thickness;
    GameObject* o = Placed(parent, name, centre, {side, side});
    return Painted(o, engine::Sprite::Arc(name, radius, thickness, startAngle, sweep, true), colour);
}

GameObject* Triangle(GameObject* parent, const std::string& name, Vector2 a, Vector2 b, Vector2 c, Color colour) {
    // The half of a unit square that a half-way quarter-turn fill covers, wherever its corners lie.
    static const std::vector<Vector2> fan = engine::FillFan(engine::FillMethod::Radial90, 0, true, 0.5f);
    const Vector2 u0 = fan.front(), u1 = fan[1], u2 = fan.back();
    // M takes (u1 - u0, u2 - u0) to (b - a, c - a).
    const Vector2 p = u1 - u0, q = u2 - u0, s = b - a, t = c - a;
    const float det = p.x * q.y - q.x * p.y;
    const float m00 = (s.x * q.y - t.x * p.y) / det, m01 = (t.x * p.x - s.x * q.x) / det;
    const float m10 = (s.y * q.y - t.y * p.y) / det, m11 = (t.y * p.x - s.y * q.x) / det;
    // M = rotation(phi) * stretch(sx, sy) * rotation(theta).
    const float e = (m00 + m11) / 2, f = (m00 - m11) / 2, g = (m10 + m01) / 2, h = (m10 - m01) / 2;
    const float qq = std::sqrt(e * e + h * h), rr = std::sqrt(f * f + g * g);
    const float a1 = std::atan2(g, f), a2 = std::atan2(h, e);
    const float theta = (a2 - a1) / 2, phi = (a2 + a1) / 2;
    const Vector2 origin{a.x - (m00 * u0.x + m01 * u0.y), a.y - (m10 * u0.x + m11 * u0.y)};

    GameObject* outer = GameObject::Create(name, parent);
    outer->transform().SetLocalPosition({origin.x, origin.y, 0});
    outer->transform().SetLocalEulerAngles({0, 0, phi * 180 / PI});
    GameObject* stretch = GameObject::Create("Stretch", outer);
    stretch->transform().SetLocalScale({qq + rr, qq - rr, 1});
    GameObject* turn = GameObject::Create("Fill", stretch);
    turn->transform().SetLocalEulerAngles({0, 0, theta * 180 / PI});
    engine::UiRect& r = turn->AddRect();
    r.pivot = {0, 0};
    r.sizeDelta = {1, 1};
    auto* image = Painted(turn, nullptr, colour);
    image->type = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Radial90;
    image->SetFillOrigin(0);
    image->fillClockwise = true;
    image->SetFillAmount(0.5f);
    return outer;
}

GameObject* Star(GameObject* parent, const std::string& name, Vector2 centre, float radius, Color colour,
                 float degrees) {
    GameObject* star = Group(parent, name, centre);
    star->transform().SetLocalEulerAngles({0, 0, degrees});
    const float inner = radius * 0.45f;
    for (int k = 0; k < 5; ++k) {
        const float tip = 90 + 72.0f * static_cast<float>(k);
        const Vector2 point = Polar(radius, tip), left = Polar(inner, tip + 36), right = Polar(inner, tip - 36);
        Triangle(star, "Point", point, left, right, colour);
        Triangle(star, "Core", {0, 0}, right, left, colour);
    }
    return star;
}

}  // namespace paint

namespace {

using paint::Box;
using paint::Disc;
using paint::Group;

const Color BACKDROP{0.039215688f, 0.039215688f, 0.039215688f, 0.6f};
const Color CARD = Color::FromBytes(255, 251, 242);
const Color FRAME = Color::FromBytes(126, 87, 194);
const Color RIBBON = Color::FromBytes(236, 64, 122);
const Color SUN = Color::FromBytes(255, 193, 7);
const Color SUN_FACE = Color::FromBytes(255, 214, 64);
const Color FACE_LINE = Color::FromBytes(121, 65, 35);
const Color CHEEK = Color::FromBytes(255, 128, 118);
const Color GOLD = Color::FromBytes(255, 202, 40);
const Color GOLD_EDGE = Color::FromBytes(245, 127, 23);
const Color HALO = Color::FromBytes(255, 243, 170);
const Color RAY = Color::FromBytes(255, 213, 79);
const Color CAPTION_COLOUR = Color::White();  // on the ribbon
const std::vector<Color> SPARKLES = {Color::FromBytes(79, 195, 247), Color::FromBytes(240, 98, 146),
                                     Color::FromBytes(129, 199, 132), Color::FromBytes(255, 183, 77)};

constexpr float SUN_Y = WinPopupTemplate::CARD_CENTRE_Y + WinPopupTemplate::CARD_SIZE.y / 2;

// Two animator states that breathe for ever; each glow gets its own pace.
std::shared_ptr<const engine::AnimatorController> Breathing(const char* name, float seconds, float amount) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = name;
    c->AddState("Breathe", seconds, true, {engine::AnimatorEffectKind::Pulse, amount, {}});
    return c;
}

std::shared_ptr<const engine::AnimatorController> PopupMotion() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "WinPopup";
        c->AddState(WinPopupTemplate::OPEN_STATE, WinPopupTemplate::OPEN_SECONDS, false,
                    {engine::AnimatorEffectKind::Fade, 1, {}});
        c->AddState(WinPopupTemplate::SHOWN_STATE, 1, true);
        c->AddState(WinPopupTemplate::CLOSE_STATE, WinPopupTemplate::CLOSE_SECONDS, false,
                    {engine::AnimatorEffectKind::Fade, 0, {}});
        c->AddTrigger(ABC::Tracing::Win::CLOSE_TRIGGER);
        c->AddTransition(WinPopupTemplate::OPEN_STATE, WinPopupTemplate::SHOWN_STATE).ExitTime(1);
        c->AddTransition(engine::AnimatorTransition::ANY_STATE, WinPopupTemplate::CLOSE_STATE)
            .When(engine::AnimatorConditionMode::If, ABC::Tracing::Win::CLOSE_TRIGGER);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// The card pops in a moment after the backdrop dims.
std::shared_ptr<const engine::AnimatorController> CardMotion() {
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

GameObject* Halo(GameObject* body) {
    GameObject* halo = Group(body, WinPopupTemplate::HALO, {0, SUN_Y});
    const float r = WinPopupTemplate::SUN_RADIUS;
    Disc(halo, "Outer", {}, r * 1.7f, HALO.WithAlpha(0.65f));
    Disc(halo, "Inner", {}, r * 1.3f, HALO.WithAlpha(0.9f));
    halo->AddComponent<engine::Animator>(Breathing("Halo", 1.8f, 0.07f));
    return halo;
}

GameObject* Rays(GameObject* body) {
    GameObject* rays = Group(body, WinPopupTemplate::RAYS, {0, SUN_Y});
    const float r = WinPopupTemplate::SUN_RADIUS;
    for (int k = 0; k < 16; ++k) {
        const float angle = 22.5f * static_cast<float>(k);
        const float length = k % 2 ? r * 0.5f : r * 0.72f;
        const Vector2 at = paint::Polar(r * 1.12f + length / 2, angle);
        Box(rays, "Ray", at, {length, 26}, 13, RAY, angle);
    }
    rays->AddComponent<engine::Animator>(Breathing("Rays", 1.2f, 0.08f));
    return rays;
}

void SunFace(GameObject* body) {
    const float r = WinPopupTemplate::SUN_RADIUS;
    GameObject* sun = Group(body, "Sun", {0, SUN_Y});
    Disc(sun, "Edge", {}, r, SUN);
    Disc(sun, "Face", {0, 4}, r * 0.86f, SUN_FACE);
    for (float side : {-1.0f, 1.0f}) {
        Disc(sun, "Eye", {side * 36, 22}, 14, FACE_LINE);
        Disc(sun, "Shine", {side * 36 + 5, 28}, 5, Color::White());
        Disc(sun, "Cheek", {side * 66, -16}, 17, CHEEK.WithAlpha(0.75f));
    }
    paint::Arc(sun, "Smile", {0, -4}, 46, 12, 205, 130, FACE_LINE);
}

void Card(GameObject* body) {
    const Vector2 size = WinPopupTemplate::CARD_SIZE;
    const Vector2 centre{0, WinPopupTemplate::CARD_CENTRE_Y};
    Box(body, "Frame", centre, {size.x + 20, size.y + 20}, 54, FRAME);
    Box(body, "Card", centre, size, 44, CARD);
}

// The strip the slide-in variant writes its caption on.
void Ribbon(GameObject* body) {
    const float y = WinPopupTemplate::CARD_CENTRE_Y - WinPopupTemplate::CARD_SIZE.y / 2 + 50;
    Box(body, "Ribbon", {0, y}, {WinPopupTemplate::CARD_SIZE.x - 120, 64}, 32, RIBBON);
}

// `y` is the middle of the row; the middle star sits a little lower.
void Stars(GameObject* body, float y) {
    struct Placed {
        Vector2 at;
        float radius, degrees;
    };
    const Placed stars[] = {{{-210, y + 10}, 78, 12}, {{0, y - 20}, 96, 0}, {{210, y + 10}, 78, -12}};
    for (const Placed& s : stars) {
        paint::Star(body, "StarEdge", s.at, s.radius + 12, GOLD_EDGE, s.degrees);
        paint::Star(body, "Star", s.at, s.radius, GOLD, s.degrees);
        Disc(body, "StarShine", {s.at.x - s.radius * 0.18f, s.at.y + s.radius * 0.22f}, s.radius * 0.12f,
             Color::White().WithAlpha(0.8f));
    }
}

// A four-pointed twinkle.
void Sparkle(GameObject* parent, Vector2 at, float radius, Color colour) {
    const float w = radius * 0.28f;
    paint::Triangle(parent, "Twinkle", {at.x, at.y + radius}, {at.x - w, at.y}, {at.x + w, at.y}, colour);
    paint::Triangle(parent, "Twinkle", {at.x, at.y - radius}, {at.x + w, at.y}, {at.x - w, at.y}, colour);
    paint::Triangle(parent, "Twinkle", {at.x + radius, at.y}, {at.x, at.y + w}, {at.x, at.y - w}, colour);
    paint::Triangle(parent, "Twinkle", {at.x - radius, at.y}, {at.x, at.y - w}, {at.x, at.y + w}, colour);
}

void Twinkles(GameObject* body) {
    const float y = WinPopupTemplate::CARD_CENTRE_Y;
    const Vector2 spots[] = {{-300, y + 120}, {300, y + 120}, {-320, y - 100}, {320, y - 100},
                             {-175, y + 150}, {175, y + 150}};
    for (size_t i = 0; i < std::size(spots); ++i)
        Sparkle(body, spots[i], i < 2 ? 34.0f : 24.0f, SPARKLES[i % SPARKLES.size()]);
}

// The whole praise card under `body`: glows first (children 0 and 1), then card, sun, stars and twinkles.
// With a caption the stars move up to leave it room.
void PraiseCard(GameObject* body, bool captioned) {
    Halo(body);
    Rays(body);
    Card(body);
    SunFace(body);
    Stars(body, WinPopupTemplate::CARD_CENTRE_Y + (captioned ? 10.0f : -30.0f));
    Twinkles(body);
}

GameObject* Burst(GameObject* body, const std::string& name, float side) {
    const float x = side * (WinPopupTemplate::CARD_SIZE.x / 2 + 70);
    GameObject* burst = Group(body, name, {x, WinPopupTemplate::CARD_CENTRE_Y});
    Sparkle(burst, {0, 60}, 44, SPARKLES[0]);
    Sparkle(burst, {side * 30, -40}, 30, SPARKLES[1]);
    Sparkle(burst, {-side * 20, -130}, 22, SPARKLES[2]);
    burst->AddComponent<engine::Animator>(Breathing(name.c_str(), 0.9f, 0.15f));
    burst->SetActive(false);
    return burst;
}

}  // namespace

GameObject* BuildWinPopup(GameObject* canvas, ABC::Tracing::Win& win, ConfettiParticleController* particleManagr) {
    GameObject* root = GameObject::Create(WinPopupTemplate::POPUP, canvas);
    root->SetActive(false);
    root->AddRect().Stretch();
    root->AddComponent<engine::Image>()->color = BACKDROP;
    GameObject* body = Group(root, WinPopupTemplate::BODY, {0, 0});
    PraiseCard(body, false);
    body->AddComponent<engine::Animator>(CardMotion());
    win.popup = root;
    win.winpopup = root->AddComponent<engine::Animator>(PopupMotion());
    if (particleManagr) win.particleManagr = particleManagr;
    return root;
}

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
    PraiseCard(body, true);
    Ribbon(body);
    popup->radicalLeft = Burst(body, "RadicalLeft", -1);
    popup->radicalRight = Burst(body, "RadicalRight", 1);
    GameObject* caption = GameObject::Create(WinPopupTemplate::CAPTION, body);
    engine::UiRect& r = caption->AddRect();
    r.sizeDelta = {WinPopupTemplate::CARD_SIZE.x - 160, 60};
    r.anchoredPosition = {0, WinPopupTemplate::CARD_CENTRE_Y - WinPopupTemplate::CARD_SIZE.y / 2 + 50};
    auto* text = caption->AddComponent<engine::Text>();
    text->fontSize = 44;
    text->color = CAPTION_COLOUR;
    text->alignment = engine::TextAlignment::MiddleCenter;
    text->bestFit = true;
    text->minFontSize = 22;
    text->raycastTarget = false;
    popup->winText = text;
    popup->animator = body->AddComponent<engine::Animator>(SlideMotion());
    root->SetActive(true);
    root->rect()->SetOffsetMin(SlidePopup::PARKED_OFFSET);
    root->rect()->SetOffsetMax(SlidePopup::PARKED_OFFSET);
    return popup;
}

}  // namespace scenes
