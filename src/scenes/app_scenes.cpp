#include "scenes/app_scenes.h"

#include "scenes/playground_scene.h"

namespace scenes {

std::string RegisterAppScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(PLAYGROUND_SCENE, BuildPlaygroundScene);
    // The first scene until the menus exist.
    return PLAYGROUND_SCENE;
}

}  // namespace scenes
