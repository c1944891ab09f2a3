/*
 * Starts the main scene's background load and arranges its welcome.
 */
#include "shell/main_scene_launcher.h"

#include "audio/talker.h"
#include "platform/engine/engine.h"
#include "shell/app_constants.h"
#include "shell/local_storage.h"
#include "shell/scene_delegates.h"

void MainSceneLauncher::OnStart() {
    // Added before the load is started, so Init is already listed whenever the scene finishes
    // loading.
    if (SceneDelegates* hooks = SceneDelegates::Instance())
        hooks->MainScene.Add(SceneDelegates::OnSceneLoad::Function(&MainSceneLauncher::Init));
    LocalStorage::SetCounter(LocalStorage::GAME_VERSION_KEY, LocalStorage::GAME_VERSION);
    async = engine::Engine::Current().Scenes().LoadSceneAsync(SceneNames::MAIN_SCENE);
}

void MainSceneLauncher::Init() {
    if (SceneDelegates* hooks = SceneDelegates::Instance())
        hooks->MainScene.Remove(SceneDelegates::OnSceneLoad::Function(&MainSceneLauncher::Init));
    if (Talker* voice = Talker::Instance()) voice->PlayOnMainSceneOpened();
}
