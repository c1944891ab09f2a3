#include "shell/escape_listener.h"

#include "platform/engine/engine.h"
#include "shell/game_scene_changer.h"

void EscapeListener::OnFrame(float /*dt*/) {
    if (!engine::Engine::Current().input().GetBackKeyDown()) return;
    // As the navigation button: not while it is away or held (a fade, the praise popup).
    if (GameSceneChanger* changer = GameSceneChanger::Instance(); changer && changer->NavigationOpen())
        changer->Navigate();
}
