#pragma once
// The hold-to-confirm gate's popup, built in code: a card over a dimmed backdrop with a headline, a short
// instruction, a large round "HoldButton" ringed by the fill that runs round clockwise from the top while it
// is held (and drains back when let go early), and the corner "CloseButton". The hold button is 300 reference
// pixels across, the close button 92, both well above the size a grown-up's thumb needs.
#include "platform/engine/game_object.h"
#include "ui/button_animator_handler.h"

namespace scenes {

struct HoldGateTemplate {
    static constexpr const char* TEMPLATE = "ui/HoldGate";
    static constexpr const char* GATE = "HoldGate";
    static constexpr const char* HOLD_BUTTON = "HoldButton";
    static constexpr const char* CLOSE_BUTTON = "CloseButton";
    static constexpr const char* HEADLINE = "For grown-ups";
    static constexpr const char* MESSAGE = "Press and hold the button until the ring is full";
    static constexpr float HOLD_BUTTON_SIDE = 300;
    static constexpr float HOLD_BUTTON_Y = -70;  // from the card's centre, reference pixels
};

// Registers the template (again is harmless).
void RegisterHoldGateTemplate();

// A closed gate under `parent` (best a full-screen object under the canvas, made after the scene's other
// controls so that it draws over them); it becomes ButtonAnimatorHandler::Instance().
ButtonAnimatorHandler* BuildHoldGate(engine::GameObject* parent);

}  // namespace scenes
