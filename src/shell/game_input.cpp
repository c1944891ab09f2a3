#include "shell/game_input.h"

#include "shell/game_scene_changer.h"

void GameInput::OnEscapePress() {
    QuitGateStep(false);  // the mini-games and the tracing screens have no gate of their own
    WithdrawQuitGate();
    if (GameSceneChanger* changer = GameSceneChanger::Instance()) changer->Home();
}
