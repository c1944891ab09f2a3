#include "scenes/app_scenes.h"

#include "scenes/options_showcase_scene.h"
#include "scenes/playground_scene.h"
#include "scenes/rating_showcase_scene.h"
#include "scenes/ui_showcase_scene.h"

namespace scenes {

std::string RegisterAppScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(PLAYGROUND_SCENE, BuildPlaygroundScene);
    scenes.RegisterScene(UI_SHOWCASE_SCENE, BuildUiShowcaseScene);
    scenes.RegisterScene(RATING_SHOWCASE_SCENE, BuildRatingShowcaseScene);
    scenes.RegisterScene(OPTIONS_SHOWCASE_SCENE, BuildOptionsShowcaseScene);
    // The first scene until the menus exist.
    return PLAYGROUND_SCENE;
}

}  // namespace scenes
