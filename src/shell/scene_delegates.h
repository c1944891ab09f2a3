#pragma once
// The scene-hook registry: code that runs when a scene has finished loading, chosen by the kind of scene.
// For every load: currentScene is set, then AnyScene runs, then exactly one list picked by the scene's name
// (exact, case-sensitive): "IntroScene" IntroScene, "MainScene" MainScene, "Town" TownScene,
// "Progress Report" ProfileScene, a mini-game of AppConstants::GAME_SCENES GameScene, any other ActivityScene.
//
// Lists follow engine::Event: ordered, a callback added twice runs twice, Remove takes the last matching entry,
// and a list runs on a snapshot, so a callback may remove itself (or add another) while its list runs; the
// change counts from the next load. A member callback of a destroyed component is skipped.
//
// First-wins singleton: the first registry created is Instance() and listens to scene loads for the rest of
// the process; a later one removes itself (the component only) and never dispatches. Main thread only.
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"

class SceneDelegates final : public engine::Component {
public:
    using OnSceneLoad = engine::Delegate<>;
    using SceneLoadList = engine::Event<>;

    SceneLoadList AnyScene;
    SceneLoadList MainScene;
    SceneLoadList GameScene;
    SceneLoadList ActivityScene;
    SceneLoadList IntroScene;
    SceneLoadList ProfileScene;
    SceneLoadList TownScene;

    // The scene that finished loading last.
    std::string currentScene;

    static SceneDelegates* Instance() { return instance_.Get(); }

    // Runs the list unless it is empty.
    void OnSceneLoaded(const SceneLoadList& list);
    // The name of the active scene.
    std::string GetCurrentSceneName() const;
    // The list, besides AnyScene, that a loaded scene of this name runs.
    SceneLoadList& ListFor(std::string_view sceneName);

protected:
    void OnCreate() override;

private:
    void Dispatch(const std::string& sceneName);

    static inline engine::Ref<SceneDelegates> instance_;
};
