/*
 * Builds a press-and-hold gate from ui_kit pieces and returns its component. The root carries the
 * gate, a card under it holds the wording and the disc, and the disc's button component points
 * back at the gate. The root stays inactive until speed, timer and card are all set, because the
 * gate's hooks work on them.
 */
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
// The arc's radius is 130 - 20 = 110, the middle of its band, so the ring reaches from 90 to 130:
// flush with the disc's edge and just outside the face, whose radius is 85.
constexpr float RING_THICKNESS = 40;
constexpr float FACE_SIDE = 170;


}  // namespace

PromoParental* BuildPromoParental(GameObject* parent, Vector2 centre, float speed) {
    const float side = PromoParentalTemplate::HOLD_BUTTON_SIDE;
    GameObject* root = kit::Box(PromoParentalTemplate::GATE, parent, centre, CARD_SIZE);
    root->SetActive(false);  // configured before the gate's own hooks run
    auto* gate = root->AddComponent<PromoParental>();
    // Fill per second: at the default 0.66 a full ring takes 1 / 0.66, about 1.5 s.
    gate->speed = speed;

    GameObject* shown = kit::FramedCard(root, CARD_SIZE, "PromoParental");
    shown->name = PromoParentalTemplate::SHOWN;
    kit::Label(shown, "Wording", {0, 170}, {500, 70}, 44, kit::HEADLINE, PromoParentalTemplate::WORDING);

    // The whole disc takes the press; the ring and the face only show.
    GameObject* hold = kit::Box(PromoParentalTemplate::HOLD_BUTTON, shown, {0, -40}, {side, side});
    kit::SpriteImage(hold, engine::Sprite::Circle("PromoHoldButton disc", side / 2), kit::GATE_TRACK, true);
    GameObject* ring = kit::Box(PromoParentalTemplate::TIMER, hold, {}, {side, side});
    engine::Image* timer =
        kit::SpriteImage(ring, engine::Sprite::Arc("PromoHoldButton ring", side / 2 - RING_THICKNESS / 2, RING_THICKNESS, 0, 360),
              kit::GATE_FILL, false);
    timer->type = engine::ImageType::Filled;
    timer->fillMethod = engine::FillMethod::Radial360;
    timer->SetFillOrigin(2);  // the top
    timer->fillClockwise = true;
    // 0 draws nothing of the ring and 1 the full turn.
    timer->SetFillAmount(0);
    GameObject* face = kit::Box("Face", hold, {}, {FACE_SIDE, FACE_SIDE});
    kit::SpriteImage(face, engine::Sprite::Circle("PromoHoldButton face", FACE_SIDE / 2), kit::GATE_FACE, false);
    kit::Label(face, "Label", {}, {FACE_SIDE - 30, 70}, 46, kit::WHITE, "Hold");
    hold->AddComponent<PromoParentalButton>()->gate = gate;

    gate->timer = timer;
    gate->thing = shown;
    root->SetActive(true);  // empties the timer and hides the card until Show
    return gate;
}

}  // namespace scenes
