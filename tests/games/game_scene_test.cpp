// A mini-game in a scene of its own, with the app's persistent objects: entering fades the screen in and makes
// the navigation button the home button, which leads back to the main menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "games/game_fixture.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/image.h"
#include "scenes/persistent_objects.h"
#include "shell/game_scene_changer.h"

namespace {

using gamestest::MiniGameScene;
using gamestest::TinyGame;

class GameInScene : public MiniGameScene {
protected:
    GameInScene() {
        engine::Resources::SetContentRoot((std::filesystem::path(ABC_SOURCE_DIR) / "content").string());
        e->Scenes().RegisterScene("MainScene", [] { scenes::BuildPersistentObjects({}); });
        e->Scenes().RegisterScene("GameTiny", [this] {
            scenes::BuildPersistentObjects({});
            game = MakeGame();
        });
    }
    TinyGame* game = nullptr;
};

TEST_F(GameInScene, EnteringFadesInAndTurnsTheNavigationButtonHome) {
    e->Scenes().LoadNow("GameTiny");
    GameSceneChanger* changer = GameSceneChanger::Instance();
    ASSERT_NE(changer, nullptr);
    changer->SetBack();  // as the scene before left it
    ASSERT_EQ(changer->navButton->sprite, changer->navBack);
    changer->cg->alpha = 1;
    e->Step(gamestest::DT);
    EXPECT_EQ(game->rounds, 1);
    EXPECT_EQ(changer->navButton->sprite, changer->navHome);
    EXPECT_TRUE(changer->navButton->gameObject()->ActiveSelf());
    Run(1);
    EXPECT_EQ(changer->cg->alpha, 0) << "the screen has faded in";

    engine::Ref<TinyGame> live = game;
    changer->Navigate();
    Run(1.5f);
    EXPECT_EQ(e->Scenes().ActiveSceneName(), "MainScene");
    EXPECT_FALSE(live.Get()) << "the game went with its scene";
}

}  // namespace
