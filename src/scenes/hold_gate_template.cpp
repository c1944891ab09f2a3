/*
 * Builds the hold-to-confirm popup as an inactive tree of objects and hands its backdrop, two
 * rings and animators to the ButtonAnimatorHandler on the root. BuildHoldGate registers the
 * builder, instantiates it by name, switches the root on and then parks it off-screen. Whatever
 * the handler refers to is assigned before that activation, because its creation hook counts on
 * finding it in place.
 */
#include "scenes/hold_gate_template.h"

#include <memory>
#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text.h"
#include "scenes/ui_kit.h"
#include "ui/button_animator.h"
#include "ui/button_animator_callback.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenes {
namespace {

using kit::Box;
using kit::Label;

constexpr Vector2 CARD_SIZE{860, 600};
constexpr float RING_THICKNESS = 44;
constexpr float FACE_SIDE = 196;

const Color DRAIN = Color::FromBytes(165, 214, 167);

// A ring filled clockwise from the top by its fill amount.
engine::Image* Ring(GameObject* parent, const std::string& name, Color colour, float fill) {
    const float side = HoldGateTemplate::HOLD_BUTTON_SIDE;
    GameObject* o = Box(name, parent, {}, {side, side});
    // The radius runs to the middle of the band: 300 / 2 - 44 / 2 = 128, so the ring covers 106 to
    // 150 and ends flush with the disc. The face, 98 in radius, leaves 8 pixels of track showing
    // inside the ring.
    const float radius = side / 2 - RING_THICKNESS / 2;
    engine::Image* ring =
        kit::SpriteImage(o, engine::Sprite::Arc(name + " ring", radius, RING_THICKNESS, 0, 360), colour, false);
    ring->type = engine::ImageType::Filled;
    ring->fillMethod = engine::FillMethod::Radial360;
    ring->SetFillOrigin(2);
    ring->fillClockwise = true;
    ring->SetFillAmount(fill);
    return ring;
}

std::shared_ptr<const engine::AnimatorController> GateMotion() {
    // Made on the first call and shared by every gate built after it.
    static const auto controller = kit::CardMotion("HoldGate");
    return controller;
}

GameObject* BuildGate(GameObject* parent) {
    GameObject* root = GameObject::Create(HoldGateTemplate::GATE, parent);
    root->SetActive(false);  // configured before its creation hook runs
    root->AddRect().Stretch();
    auto* gate = root->AddComponent<ButtonAnimatorHandler>();

    GameObject* dim = GameObject::Create("Background", root);
    dim->AddRect().Stretch();
    gate->m_background = kit::SpriteImage(dim, nullptr, gate->backgroundColor, true);

    GameObject* body = kit::FramedCard(root, CARD_SIZE, "HoldGate");
    gate->animator = body->AddComponent<engine::Animator>(GateMotion());
    Label(body, "Headline", {0, 226}, {700, 84}, 58, kit::HEADLINE, HoldGateTemplate::HEADLINE);
    Label(body, "Message", {0, 150}, {760, 60}, 38, kit::MESSAGE, HoldGateTemplate::MESSAGE);

    // The hold button: the whole ringed disc catches the press; the pieces on it only show.
    const float side = HoldGateTemplate::HOLD_BUTTON_SIDE;
    // Centred 70 below the card's middle, the button spans 80 down to -220: 40 clear of the
    // message box, which ends at 120, and 80 clear of the card's edge at -300.
    GameObject* hold = Box(HoldGateTemplate::HOLD_BUTTON, body, {0, HoldGateTemplate::HOLD_BUTTON_Y}, {side, side});
    kit::SpriteImage(hold, engine::Sprite::Circle("HoldButton disc", side / 2), kit::GATE_TRACK, true);
    // Both rings start empty and have the same size and place. Later siblings draw on top, so the
    // fill must be made after the drain ring to cover it.
    gate->drainImg = Ring(hold, "Drain", DRAIN, 0);
    gate->fillingImg = Ring(hold, "Fill", kit::GATE_FILL, 0);
    GameObject* face = Box("Face", hold, {}, {FACE_SIDE, FACE_SIDE});
    kit::SpriteImage(face, engine::Sprite::Circle("HoldButton face", FACE_SIDE / 2), kit::GATE_FACE, false);
    Label(face, "Label", {}, {FACE_SIDE - 30, 80}, 52, kit::WHITE, "Hold");
    gate->buttonAnim = hold->AddComponent<engine::Animator>(ButtonAnimatorHandler::HoldController());
    hold->AddComponent<ButtonAnimator>();
    hold->AddComponent<ButtonAnimatorCallback>();

    kit::CloseDisc(body, HoldGateTemplate::CLOSE_BUTTON, CARD_SIZE, "HoldGate close")->onClick.Add(
        engine::Delegate<>::Owned(gate, [gate] { gate->Close(); }));
    // Left inactive: the caller activates it where it belongs.
    return root;
}

}  // namespace

void RegisterHoldGateTemplate() { engine::Resources::RegisterTemplate(HoldGateTemplate::TEMPLATE, BuildGate); }

ButtonAnimatorHandler* BuildHoldGate(GameObject* parent) {
    RegisterHoldGateTemplate();
    GameObject* root = engine::Resources::Instantiate(HoldGateTemplate::TEMPLATE, parent);
    // Callers have to allow for null, as the advert builder does.
    if (!root) return nullptr;
    root->SetActive(true);
    // Closed until opened: parked off-screen.
    root->rect()->SetOffsetMin(SlidePopup::PARKED_OFFSET);
    // The same offset on both corners moves the stretched rect as a whole, so it keeps its
    // parent's size while parked.
    root->rect()->SetOffsetMax(SlidePopup::PARKED_OFFSET);
    return root->GetComponent<ButtonAnimatorHandler>();
}

}  // namespace scenes
