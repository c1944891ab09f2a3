/*
 * Ties the tracing scenes' banner and back key to the scene hooks. A finished load reaches
 * OnSceneLoaded through the AnyScene list from OnStart until OnDestroy, while a press reaches
 * OnEscapePress through the base class.
 */
#include "shell/tracing_game_input.h"

#include "platform/engine/engine.h"
#include "services/ads/banner_service.h"
#include "shell/app_constants.h"
#include "shell/game_scene_changer.h"
#include "shell/scene_delegates.h"

namespace ABC::Tracing {

void GameInput::OnStart() {
    qmk::ads::BannerService::SetBannerActive(true);
    if (SceneDelegates* hooks = SceneDelegates::Instance())
        hooks->AnyScene.Add(engine::Delegate<>::Bind<&GameInput::OnSceneLoaded>(this));
}

void GameInput::OnDestroy() {
    // The registry may be gone by now. A delegate built again from the same method and object
    // matches the entry added in OnStart.
    if (SceneDelegates* hooks = SceneDelegates::Instance())
        hooks->AnyScene.Remove(engine::Delegate<>::Bind<&GameInput::OnSceneLoaded>(this));
    // The base teardown must still run: it clears Instance() and the quit button's slot.
    UserInput::OnDestroy();
}

void GameInput::OnSceneLoaded() {
    const std::string& scene = engine::Engine::Current().Scenes().ActiveSceneName();
    if (scene == SceneNames::TRACING_MAIN || scene == SceneNames::CATEGORIES)
        qmk::ads::BannerService::SetBannerActive(false);
}

void GameInput::OnEscapePress() {
    QuitGateStep(false);  // the mini-games and the tracing screens have no gate of their own
    WithdrawQuitGate();
    GameSceneChanger* changer = GameSceneChanger::Instance();
    if (!changer) return;
    const std::string scene = engine::Engine::Current().Scenes().ActiveSceneName();
    if (scene == SceneNames::TRACING_MAIN)
        changer->Home();
    else if (scene == SceneNames::GAME)
        changer->Back();
    else
        changer->ChangeScene(SceneNames::TRACING_MAIN, true);
}

}  // namespace ABC::Tracing
