#include "scenes/app_scenes.h"

#include "scenes/game_scene.h"
#include "scenes/options_showcase_scene.h"
#include "scenes/playground_scene.h"
#include "scenes/rating_showcase_scene.h"
#include "scenes/tracing_main_scene.h"
#include "scenes/ui_showcase_scene.h"
#include "shell/app_constants.h"

namespace scenes {

std::string RegisterAppScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(PLAYGROUND_SCENE, BuildPlaygroundScene);
    scenes.RegisterScene(UI_SHOWCASE_SCENE, BuildUiShowcaseScene);
    scenes.RegisterScene(RATING_SHOWCASE_SCENE, BuildRatingShowcaseScene);
    scenes.RegisterScene(OPTIONS_SHOWCASE_SCENE, BuildOptionsShowcaseScene);
    scenes.RegisterScene(SceneNames::GAME, BuildGameScene);
    scenes.RegisterScene(SceneNames::TRACING_MAIN, BuildTracingMainScene);
    // A stand-in until the category scene exists, so that leaving the table lands somewhere.
    scenes.RegisterScene(SceneNames::CATEGORIES, BuildCategoriesStandIn);
    // The first scene until the menus exist.
    return PLAYGROUND_SCENE;
}

}  // namespace scenes
