/*
 * Connects a Button's click to a virtual handler.
 */
#include "ui/custom_button.h"

#include "platform/engine/game_object.h"
#include "ui/ui_sounds.h"

void CustomButton::OnCreate() {
    engine::Button* b = gameObject()->GetComponent<engine::Button>();
    if (!b) b = gameObject()->AddComponent<engine::Button>();
    button_ = b;
    // The handler is virtual, so a subclass override receives the click without binding again.
    b->onClick.Add(engine::Delegate<>::Bind<&CustomButton::OnClickHandle>(this));
}

void CustomButton::OnClickHandle() { UiSounds::PlayButtonClick(); }
