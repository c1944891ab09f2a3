#include "scenes/promo_parental_template.h"

#include <memory>
#include <string>

#include "platform/engine/image.h"
#include "platform/engine/sprite.h"
#include "scenes/ui_kit.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenes {
namespace {

constexpr Vector2 CARD_SIZE{560, 470};
constexpr float RING_THICKNESS = 40;
constexpr float FACE_SIDE = 170;

const Color TRACK = Color::FromBytes(225, 215, 240);
const Color FILL = Color::FromBytes(46, 160, 67);
const Color FACE = Color::FromBytes(126, 87, 194);

engine::Image* Shape(GameObject* o, std::shared_ptr<const engine::Sprite> sprite, Color colour, bool hit) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = colour;
    image->raycastTarget = hit;
    return image;
}

}  // namespace

PromoParental* BuildPromoParental(GameObject* parent, Vector2 centre, float speed) {
    const float side = PromoParentalTemplate::HOLD_BUTTON_SIDE;
    GameObject* root = kit::Box(PromoParentalTemplate::GATE, parent, centre, CARD_SIZE);
    root->SetActive(false);  // configured before the gate's own hooks run
    auto* gate = root->AddComponent<PromoParental>();
    gate->speed = speed;

    GameObject* shown = kit::FramedCard(root, CARD_SIZE, "PromoParental");
    shown->name = PromoParentalTemplate::SHOWN;
    kit::Label(shown, "Wording", {0, 170}, {500, 70}, 44, kit::HEADLINE, PromoParentalTemplate::WORDING);

    // The whole disc takes the press; the ring and the face only show.
    GameObject* hold = kit::Box(PromoParentalTemplate::HOLD_BUTTON, shown, {0, -40}, {side, side});
    Shape(hold, engine::Sprite::Circle("PromoHoldButton disc", side / 2), TRACK, true);
    GameObject* ring = kit::Box(PromoParentalTemplate::TIMER, hold, {}, {side, side});
    engine::Image* timer =
        Shape(ring, engine::Sprite::Arc("PromoHoldButton ring", side / 2 - RING_THICKNESS / 2, RING_THICKNESS, 0, 360),
              FILL, false);
    timer->type = engine::ImageType::Filled;
    timer->fillMethod = engine::FillMethod::Radial360;
    timer->SetFillOrigin(2);  // the top
    timer->fillClockwise = true;
    timer->SetFillAmount(0);
    GameObject* face = kit::Box("Face", hold, {}, {FACE_SIDE, FACE_SIDE});
    Shape(face, engine::Sprite::Circle("PromoHoldButton face", FACE_SIDE / 2), FACE, false);
    kit::Label(face, "Label", {}, {FACE_SIDE - 30, 70}, 46, kit::WHITE, "Hold");
    hold->AddComponent<PromoParentalButton>()->gate = gate;

    gate->timer = timer;
    gate->thing = shown;
    root->SetActive(true);  // empties the timer and hides the card until Show
    return gate;
}

}  // namespace scenes
