// The app-wide asset manager: one live instance, its helpers, the packaged pictures read on first use, and
// the fixed wallpaper and block faces that read it.
#include "games/asset_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "games/block.h"
#include "games/color_test.h"
#include "games/game_color_styles.h"
#include "games/game_fixture.h"
#include "platform/engine/image.h"
#include "platform/engine/random.h"
#include "scenes/persistent_objects.h"

namespace {

namespace fs = std::filesystem;
using gamestest::MiniGameScene;

// Exercises the single live asset manager and the components that show its pictures. Sprites are
// built in memory with a name, so a test can tell which one was drawn or shown without reading
// files. Wallpapers take their picture and colours from the live manager when they start, so a
// test fills the manager's lists first, then builds the wallpaper, then steps the engine. Tests
// that need packaged pictures set the content root before the lists are first asked for.
std::shared_ptr<const engine::Sprite> Named(const std::string& name) {
    auto picture = std::make_shared<engine::Picture>();
    picture->name = name;
    picture->width = picture->height = 4;
    return engine::Sprite::FromPicture(picture);
}

class AssetManagerTest : public MiniGameScene {
protected:
    // Adding the component is enough to claim the instance: the tests read Instance() right after
    // this call, with no step between.
    AssetManager* Make(const char* name = "Assets") { return e->CreateObject(name)->AddComponent<AssetManager>(); }
};

TEST_F(AssetManagerTest, TheFirstStaysTheOneInstanceAndALaterOneRemovesItself) {
    AssetManager* first = Make("First");
    EXPECT_EQ(AssetManager::Instance(), first);
    engine::GameObject* secondObject = e->CreateObject("Second");
    secondObject->AddComponent<AssetManager>();
    // The step gives the second manager a frame to take itself off; the checks after it cover both
    // halves, that the instance has not moved and that the second object carries no manager.
    e->Step(gamestest::DT);
    EXPECT_EQ(AssetManager::Instance(), first);
    EXPECT_EQ(secondObject->GetComponent<AssetManager>(), nullptr);
    EXPECT_TRUE(first->gameObject()->KeptAcrossLoads());

    // Destroying at once must also clear the instance at once, because the next manager is made
    // without a step in between and has to find the place free.
    engine::DestroyImmediate(first->gameObject());
    EXPECT_EQ(AssetManager::Instance(), nullptr);
    AssetManager* next = Make("Next");
    EXPECT_EQ(AssetManager::Instance(), next) << "once the first is gone a new one takes its place";
}

TEST_F(AssetManagerTest, HelpersKeepOrderFindByNameAndDrawEveryElementOrNoneFromAnEmptyList) {
    AssetManager* manager = Make();
    // Two entries share the name "cat" but differ in path and sprite, so the checks can tell list
    // order from a mix-up and the first match from a later one.
    manager->assets = {{"cat", "p1", nullptr, Named("c1")}, {"dog", "p2", nullptr, Named("d")},
                       {"cat", "p3", nullptr, Named("c2")}};
    const auto sprites = AssetManager::SpriteListFromAssetList(manager->assets);
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0]->name, "c1");
    EXPECT_EQ(sprites[2]->name, "c2");
    ASSERT_TRUE(manager->AssetFromAssetList("cat"));
    EXPECT_EQ(manager->AssetFromAssetList("cat")->path, "p1");
    EXPECT_FALSE(manager->AssetFromAssetList("p2"));

    // An empty draw must not stick: the same manager gets its lists filled just below and has to
    // draw from them.
    EXPECT_FALSE(manager->GetRandomMemoryTile());
    EXPECT_FALSE(manager->GetRandomForeground());
    EXPECT_FALSE(manager->GetRandomColorType());
    manager->memoryTileBackgrounds = {Named("t1"), Named("t2"), Named("t3")};
    manager->wallpaperVariants = {Named("w1"), Named("w2")};
    manager->colorStyles = GameColorStyles();
    engine::Random::Seed(11);
    std::map<std::string, int> tiles, walls;
    // A style is told apart by the red of its darker colour, so two styles with the same red would
    // count as one.
    std::set<float> styles;
    for (int i = 0; i < 300; ++i) {
        ++tiles[manager->GetRandomMemoryTile()->name];
        ++walls[manager->GetRandomForeground()->name];
        styles.insert(manager->GetRandomColorType()->darker.r);
    }
    EXPECT_EQ(tiles.size(), 3u);
    EXPECT_EQ(walls.size(), 2u);
    // 300 draws over three tiles come to about 100 each, so more than 60 shows an even spread
    // while leaving room for chance.
    for (const auto& [name, n] : tiles) EXPECT_GT(n, 60) << name;
    EXPECT_GE(styles.size(), 4u);
}

TEST_F(AssetManagerTest, PackagedPicturesAreReadOnFirstUseAndAMissingFolderIsToldOnce) {
    engine::Resources::SetContentRoot((fs::path(ABC_SOURCE_DIR) / "content").string());
    AssetManager* manager = Make();
    manager->tileFolder = "pictures/games";
    manager->wallpaperFolder = "pictures/no-wallpapers-here";
    // This reads the plain field, which loads nothing; the method of almost the same name on the
    // next line is what triggers the reading.
    EXPECT_TRUE(manager->memoryTileBackgrounds.empty()) << "nothing is read at creation";
    EXPECT_EQ(manager->MemoryTileBackgrounds().size(), static_cast<size_t>(AssetManager::TILE_COUNT));
    EXPECT_EQ(manager->MemoryTileBackgrounds()[0]->name, "tile_back_1");
    EXPECT_TRUE(trace.errors.empty());
    EXPECT_TRUE(manager->WallpaperVariants().empty());
    EXPECT_FALSE(manager->GetRandomForeground());
    // The third request that needs the wallpapers, after the direct call and the random draw. The
    // folder still gives nothing, yet the error count must stay at one.
    manager->WallpaperVariants();
    ASSERT_EQ(trace.errors.size(), 1u);
    // The message names the pictures it looked for, so whoever reads it knows which files to
    // supply.
    EXPECT_NE(trace.errors[0].find("wallpaper_1, wallpaper_2"), std::string::npos) << trace.errors[0];
}

TEST_F(AssetManagerTest, ThePersistentObjectCarriesOneWithThePackagedTilesAndColourPairs) {
    engine::Resources::SetContentRoot((fs::path(ABC_SOURCE_DIR) / "content").string());
    // The content root is set before this call so that the tiles can be read whenever they are
    // first wanted.
    scenes::BuildPersistentObjects({});
    AssetManager* manager = AssetManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->gameObject()->KeptAcrossLoads());
    EXPECT_EQ(manager->MemoryTileBackgrounds().size(), static_cast<size_t>(AssetManager::TILE_COUNT));
    EXPECT_EQ(manager->colorStyles.size(), GameColorStyles().size());
}

// Builds wallpapers out of a foreground and a background image. The two pointers refer to the
// wallpaper made last, so a test must check one before it makes the next.
class ColorTestScene : public AssetManagerTest {
protected:
    ColorTest* MakeWallpaper(int32_t bg, int32_t pallete) {
        engine::GameObject* o = e->CreateObject("Wallpaper");
        // The object stays inactive while it is put together, so the wallpaper cannot start before
        // its images and indexes are set. Switching it on is therefore the last step.
        o->SetActive(false);
        front = e->CreateObject("Foreground", o)->AddComponent<engine::Image>();
        back = e->CreateObject("Background", o)->AddComponent<engine::Image>();
        auto* wallpaper = o->AddComponent<ColorTest>();
        wallpaper->foreground = front;
        wallpaper->background = back;
        wallpaper->bgIndex = bg;
        wallpaper->palleteIndex = pallete;
        o->SetActive(true);
        return wallpaper;
    }
    engine::Image* front = nullptr;
    engine::Image* back = nullptr;
};

TEST_F(ColorTestScene, TheChosenWallpaperIsTintedDarkerOnItsLighterBackground) {
    AssetManager* manager = Make();
    manager->wallpaperVariants = {Named("w0"), Named("w1"), Named("w2")};
    manager->colorStyles = {{engine::Color(1, 0.9f, 0.8f), engine::Color(0.5f, 0.2f, 0.1f)},
                            {engine::Color(0.8f, 0.9f, 1), engine::Color(0.1f, 0.3f, 0.6f)}};
    // The two indexes are independent: {2, 1} must show w2 in the second pair's darker colour,
    // over a background in that pair's lighter one.
    struct Case {
        int32_t bg, pallete;
    } cases[] = {{0, 0}, {2, 1}, {1, 0}};
    for (const Case& c : cases) {
        MakeWallpaper(c.bg, c.pallete);
        EXPECT_EQ(front->sprite, nullptr) << "not before the screen starts";
        e->Step(gamestest::DT);
        ASSERT_TRUE(front->sprite);
        EXPECT_EQ(front->sprite->name, "w" + std::to_string(c.bg));
        EXPECT_EQ(front->color, manager->colorStyles[c.pallete].darker);
        EXPECT_EQ(back->color, manager->colorStyles[c.pallete].lighter);
    }
    EXPECT_TRUE(trace.errors.empty());
}

TEST_F(ColorTestScene, AnIndexOutOfRangeOrNoManagerIsReportedAndChangesNothing) {
    // With two wallpapers and one colour pair, bg may be 0 or 1 and pallete just 0. {2, 0} and {0,
    // 1} are each one past the end, and {7, 9} is wrong twice but must still give a single report.
    struct Case {
        int32_t bg, pallete;
    } cases[] = {{-1, 0}, {2, 0}, {0, -1}, {0, 1}, {7, 9}};
    AssetManager* manager = Make();
    manager->wallpaperVariants = {Named("w0"), Named("w1")};
    manager->colorStyles = {{engine::Color(1, 1, 0.5f), engine::Color(0.5f, 0.5f, 0)}};
    for (const Case& c : cases) {
        // Wallpapers from earlier cases stay in the scene, so the count of one also shows that
        // they do not report again in later frames.
        trace.errors.clear();
        MakeWallpaper(c.bg, c.pallete);
        e->Step(gamestest::DT);
        EXPECT_EQ(front->sprite, nullptr) << c.bg << "," << c.pallete;
        // White is the colour an image has before anything tints it, so this shows that a wrong
        // wallpaper index does not leave the colours half applied.
        EXPECT_EQ(front->color, engine::Color::White());
        EXPECT_EQ(back->color, engine::Color::White());
        EXPECT_EQ(trace.errors.size(), 1u) << c.bg << "," << c.pallete;
    }
    engine::DestroyImmediate(manager->gameObject());
    trace.errors.clear();
    // Both indexes were valid while the manager lived, which leaves its absence as the one cause
    // of the error.
    MakeWallpaper(0, 0);
    e->Step(gamestest::DT);
    EXPECT_EQ(front->sprite, nullptr);
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("no asset manager"), std::string::npos);
}

TEST_F(AssetManagerTest, ABlockShowsTheBackFaceItIsGivenAndKeepsItsFaceForNone) {
    engine::GameObject* o = e->CreateObject("Block");
    auto* block = o->AddComponent<Block>();
    auto* face = e->CreateObject("Back", o)->AddComponent<engine::Image>();
    block->blocker_BG = face;
    block->SetBackface(Named("tile"));
    ASSERT_TRUE(face->sprite);
    EXPECT_EQ(face->sprite->name, "tile");
    // Passing no sprite leaves the earlier face in place rather than blanking it.
    block->SetBackface(nullptr);
    EXPECT_EQ(face->sprite->name, "tile");
    engine::DestroyImmediate(face->gameObject());
    block->SetBackface(Named("other"));  // its face is gone: nothing to show it on
}

}  // namespace
