/*
 * Turns each finished scene load into calls of the registered callbacks. The surviving registry
 * subscribes Dispatch to the engine's load event; Dispatch records the name, runs the general list
 * and then the one list ListFor picks.
 */
#include "shell/scene_delegates.h"

#include "platform/engine/engine.h"
#include "shell/app_constants.h"

void SceneDelegates::OnCreate() {
    if (SceneDelegates* first = instance_.Get(); first && first != this) {
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    // Reached by the first registry only, so a later one adds no second subscription and no
    // callback runs twice for one load.
    engine::Engine::Current().Scenes().sceneLoaded.Add<&SceneDelegates::Dispatch>(this);
}

void SceneDelegates::OnSceneLoaded(const SceneLoadList& list) {
    if (!list.Empty()) list.Invoke();
}

std::string SceneDelegates::GetCurrentSceneName() const {
    return engine::Engine::Current().Scenes().ActiveSceneName();
}

SceneDelegates::SceneLoadList& SceneDelegates::ListFor(std::string_view sceneName) {
    if (sceneName == SceneNames::INTRO_SCENE) return IntroScene;
    if (sceneName == SceneNames::MAIN_SCENE) return MainScene;
    if (sceneName == SceneNames::TOWN) return TownScene;
    if (sceneName == SceneNames::PROGRESS_REPORT) return ProfileScene;
    // Tested after the four fixed names, so a name that is also in the game list still gets its
    // fixed list.
    if (AppConstants::IsGameScene(sceneName)) return GameScene;
    return ActivityScene;
}

void SceneDelegates::Dispatch(const std::string& sceneName) {
    currentScene = sceneName;
    OnSceneLoaded(AnyScene);
    // AnyScene callbacks may change scenes or destroy the registry; the choice rests on the name loaded.
    if (instance_.Get() != this) return;
    OnSceneLoaded(ListFor(sceneName));
}
