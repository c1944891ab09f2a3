/*
 * Polls the back key every frame; without a scene changer the press has no effect.
 */
#include "shell/escape_listener.h"

#include "platform/engine/engine.h"
#include "shell/game_scene_changer.h"

void EscapeListener::OnFrame(float /*dt*/) {
    if (!engine::Engine::Current().input().GetBackKeyDown()) return;
    if (GameSceneChanger* changer = GameSceneChanger::Instance()) changer->Navigate();
}
