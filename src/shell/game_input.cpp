/*
 * Lets the base class handle the press first, then leaves through Home().
 */
#include "shell/game_input.h"

#include "shell/game_scene_changer.h"

void GameInput::OnEscapePress() {
    UserInput::OnEscapePress();
    WithdrawQuitGate();
    if (GameSceneChanger* changer = GameSceneChanger::Instance()) changer->Home();
}
