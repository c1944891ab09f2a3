/*
 * Passes the control's scene name to the live scene changer, or reports the name and stays when
 * there is none.
 */
#include "shell/change_scene.h"

#include "platform/engine/trace.h"
#include "shell/game_scene_changer.h"

void ChangeScene::LoadScene() {
    GameSceneChanger* changer = GameSceneChanger::Instance();
    if (!changer) {
        engine::Trace::Error("no scene changer to take the scene control to \"" + sceneName + "\"");
        return;
    }
    changer->ChangeScene(sceneName, autoFadeOut);
}
