/*
 * Builds the table from scene name to build function and names the scene a run begins with.
 * RegisterAppScenesFor goes through the same registration first, then decides from the requested
 * name whether FirstScript's start-up work has to run here. The builders are passed as functions,
 * so listing a scene does not itself build it.
 */
#include "scenes/app_scenes.h"

#include "scenes/blocks_game_scene.h"
#include "scenes/coming_soon_scene.h"
#include "scenes/game_scene.h"
#include "scenes/memory_game_scene.h"
#include "scenes/menu_scenes.h"
#include "scenes/options_showcase_scene.h"
#include "scenes/playground_scene.h"
#include "scenes/progress_report_scene.h"
#include "scenes/rating_showcase_scene.h"
#include "scenes/tracing_main_scene.h"
#include "scenes/ui_showcase_scene.h"
#include "scenes/worksheets_scene.h"
#include "shell/app_constants.h"
#include "shell/first_script.h"

namespace scenes {

std::string RegisterAppScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(START_SCENE, BuildStartScene);
    scenes.RegisterScene(LAUNCHER_SCENE, BuildLauncherScene);
    scenes.RegisterScene(SceneNames::MAIN_SCENE, BuildMainScene);
    scenes.RegisterScene(SceneNames::CATEGORIES, BuildCategoriesScene);
    scenes.RegisterScene(SceneNames::WORKSHEETS, BuildWorksheetsScene);
    scenes.RegisterScene(PLAYGROUND_SCENE, BuildPlaygroundScene);
    scenes.RegisterScene(UI_SHOWCASE_SCENE, BuildUiShowcaseScene);
    scenes.RegisterScene(RATING_SHOWCASE_SCENE, BuildRatingShowcaseScene);
    scenes.RegisterScene(OPTIONS_SHOWCASE_SCENE, BuildOptionsShowcaseScene);
    scenes.RegisterScene(SceneNames::GAME, BuildGameScene);
    scenes.RegisterScene(SceneNames::GAME_MEMORY, BuildMemoryGameScene);
    scenes.RegisterScene(SceneNames::GAME_BLOCKS, BuildBlocksGameScene);
    scenes.RegisterScene(SceneNames::PROGRESS_REPORT, BuildProgressReportScene);
    // The selection table with the menus' sub-category check.
    scenes.RegisterScene(SceneNames::TRACING_MAIN, [] { BuildTracingMainWith(BuildTracingMainScene); });
    // Games still being made: a friendly stand-in that leads back home.
    for (const char* game : {SceneNames::GAME_PUZZLE, SceneNames::GAME_TRIVIA, SceneNames::GAME_WORDPLAY})
        scenes.RegisterScene(game, BuildComingSoonScene);
    return START_SCENE;
}

std::string RegisterAppScenesFor(engine::SceneManager& scenes, const std::string& sceneAsked) {
    std::string first = RegisterAppScenes(scenes);
    // Registration has to come before this test, since HasScene can only know the names already
    // entered. An empty name, the start-up scene itself or an unregistered name skips the
    // sequence; a registered one such as PLAYGROUND_SCENE runs it. The result is the start-up
    // scene's name in every case, so the caller still has to open the scene asked for.
    if (!sceneAsked.empty() && sceneAsked != first && scenes.HasScene(sceneAsked)) FirstScript::RunStartUpSequence();
    return first;
}

}  // namespace scenes
