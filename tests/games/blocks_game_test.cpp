// The blocks game in its scene: the deal, a block placed on its own picture (once, however long it is held
// there), a wrong picture and the spring back, a whole round with its popup and the next deal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "games/blocks_game.h"
#include "games/memory_fixture.h"
#include "scenes/blocks_game_scene.h"

namespace minigametest {
namespace {

using S = scenes::BlocksGameScene;

// Plays the blocks game in its own scene with simulated drags, and judges it by where objects
// stand, what the round holds and which lines the game logs. A test opens the scene, drags a block
// to a slot and lets time run so that the game can react and animate. Block i and slot i belong
// together because both follow the order of the round's pairs, wherever they stand on the screen.
class BlocksScene : public MiniGameScene {
protected:
    // Hides the base class's Open, hence the qualified call inside. The half second lets the scene
    // load and deal before the game is looked up.
    BlocksGame* Open() {
        MiniGameScene::Open(SceneNames::GAME_BLOCKS);
        Run(0.5);
        return e.FindObjectOfType<BlocksGame>();
    }
    // Object names count from 1 while the round counts from 0, so Block(0) ends in "1".
    static std::string Block(int i) { return S::BLOCK_PREFIX + std::to_string(i + 1); }
    static std::string Slot(int i) { return S::SLOT_PREFIX + std::to_string(i + 1); }
    engine::GameObject* Object(const std::string& name) { return e.Find(name); }
    static float Distance(engine::Vector2 a, engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
    void PlaceAll() {
        for (int i = 0; i < 3; ++i) {
            // Positions are read at the moment of each drag, so this works for any deal, including
            // the second one.
            Drag(At(Block(i)), At(Slot(i)), 0.3f);
            Run(0.1);
        }
    }
};

TEST_F(BlocksScene, TheDealPutsThreeLetterBlocksUnderThreePicturesNoneAboveItsOwnBlock) {
    BlocksGame* game = Open();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->round.Pairs().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::string letter = game->round.Pairs()[i].letter;
        engine::GameObject* block = Object(Block(i));
        ASSERT_NE(block, nullptr);
        EXPECT_NE(block->FindDeep(letter), nullptr) << Block(i) << " does not show " << letter;
        engine::GameObject* target = Object(S::TARGET_PREFIX + std::to_string(i + 1));
        ASSERT_NE(target, nullptr);
        EXPECT_NE(target->FindDeep("Picture")->GetComponent<engine::Image>()->sprite, nullptr);
        EXPECT_NE(At(Slot(i)).x, At(Block(i)).x) << "the picture stands above its own block";
        // y grows upwards here, so a larger y means the picture stands above the block.
        EXPECT_GT(At(Slot(i)).y, At(Block(i)).y + 100);
        EXPECT_GT(At(Block(i)).y - 70, 100) << "a block in the banner strip";
        EXPECT_LT(At(S::TARGET_PREFIX + std::to_string(i + 1)).y + 160, 800);
    }
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
}

TEST_F(BlocksScene, ABlockOnItsOwnPictureSnapsThereAndCountsOnceHoweverLongItIsHeld) {
    BlocksGame* game = Open();
    const engine::Vector2 slot = At(Slot(1));
    // The drag ends 25 units off the slot's centre and keeps the pointer down, so finishing within
    // 1 unit of the slot can only come from the snap.
    Drag(At(Block(1)), slot + engine::Vector2{20, -15}, 0.4f, true);
    Run(0.5);  // held over the slot
    e.input().ReportPointerUp(slot);
    Run(0.5);
    // The block stayed over its slot for half a second of frames, and just the first of them may
    // count.
    ASSERT_EQ(Lines("blocks", "placed").size(), 1u);
    EXPECT_EQ(Lines("blocks", "placed")[0]["letter"], game->round.Pairs()[1].letter);
    EXPECT_EQ(game->round.PlacedCount(), 1);
    EXPECT_EQ(Object(Block(1))->Parent(), Object(Slot(1))) << "snapped into the slot";
    EXPECT_LT(Distance(At(Block(1)), slot), 1.0f);
    // A placed block stays put.
    Drag(At(Block(1)), {640, 200}, 0.3f);
    Run(0.5);
    EXPECT_LT(Distance(At(Block(1)), slot), 1.0f);
    EXPECT_EQ(Lines("blocks", "placed").size(), 1u);
    EXPECT_TRUE(Lines("blocks", "wrong").empty());
}

TEST_F(BlocksScene, ABlockLetGoOnAnotherPictureIsWrongOnceAndSpringsBack) {
    BlocksGame* game = Open();
    const engine::Vector2 home = At(Block(0));
    Drag(home, At(Slot(2)), 0.4f);
    // Short enough to catch the block on its way: it must still be more than 50 from home, where a
    // jump would already have ended.
    Run(0.05);
    EXPECT_GT(Distance(At(Block(0)), home), 50) << "it glides, it does not jump";
    Run(1.5);
    ASSERT_EQ(Lines("blocks", "wrong").size(), 1u);
    EXPECT_EQ(Lines("blocks", "wrong")[0]["letter"], game->round.Pairs()[0].letter);
    EXPECT_EQ(game->incorrects, 1);
    EXPECT_EQ(game->round.PlacedCount(), 0);
    EXPECT_LT(Distance(At(Block(0)), home), 1.0f) << "back where it was picked up";
    EXPECT_EQ(Object(Block(0))->Parent(), Object(S::BOARD));
    // Let go over nothing (between two blocks, well below every picture): no wrong answer, just home again.
    const engine::Vector2 between = (home + At(Block(1))) * 0.5f;
    Drag(home, between, 0.3f);
    Run(1.5);
    EXPECT_EQ(Lines("blocks", "wrong").size(), 1u);
    EXPECT_LT(Distance(At(Block(0)), home), 1.0f);
    // And it still goes where it belongs.
    Drag(home, At(Slot(0)), 0.3f);
    Run(0.2);
    EXPECT_EQ(game->round.PlacedCount(), 1);
}

TEST_F(BlocksScene, AllThreePlacedCompleteOnceThenThePopupAndTheNextDeal) {
    BlocksGame* game = Open();
    // A copy, because the next deal replaces the round's pairs and the two deals are compared
    // below.
    const std::vector<BlockPair> first = game->round.Pairs();
    PlaceAll();
    // The first "deal" line dates from opening the scene, so the second marks the new round.
    ASSERT_TRUE(RunUntil([&] { return Lines("blocks", "deal").size() == 2; }, 12));
    Run(0.5);
    ASSERT_EQ(Lines("blocks", "complete").size(), 1u);
    ASSERT_EQ(Lines("popup", "open").size(), 1u);
    EXPECT_NEAR(Lines("popup", "open")[0]["t"].get<double>(), Lines("blocks", "complete")[0]["t"].get<double>(),
                1e-6);
    // More than four seconds must pass between the popup's opening and the next deal, so the new
    // blocks do not appear the moment it opens.
    EXPECT_GT(Lines("blocks", "deal")[1]["t"].get<double>(), Lines("popup", "open")[0]["t"].get<double>() + 4);
    EXPECT_EQ(game->round.PlacedCount(), 0);
    EXPECT_NE(game->round.Pairs(), first) << "the windowed pick moved on";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Object(Block(i))->Parent(), Object(S::BOARD)) << "fresh blocks";
    // Playing the second deal as well shows that the fresh blocks can be dragged and that
    // completion is armed again.
    PlaceAll();
    Run(0.5);
    EXPECT_EQ(Lines("blocks", "complete").size(), 1u) << "not yet: the last clip first";
    // Completion is logged some time after the last block is placed, so the test waits for the
    // line instead of checking at once.
    ASSERT_TRUE(RunUntil([&] { return Lines("blocks", "complete").size() == 2; }, 5));
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
}

TEST_F(BlocksScene, WhileAnAdvertCoversTheGameBlocksDoNotMove) {
    BlocksGame* game = Open();
    const engine::Vector2 home = At(Block(2));
    game->PauseGame();
    // The pointer stays down over the slot, so a block that followed it despite the pause would
    // show up far from home.
    Drag(home, At(Slot(2)), 0.3f, true);
    EXPECT_LT(Distance(At(Block(2)), home), 1.0f);
    // The release is reported back at the block's home, so letting go cannot itself count as a
    // drop on the slot.
    e.input().ReportPointerUp(home);
    Run(0.2);
    EXPECT_EQ(game->round.PlacedCount(), 0);
    game->ResumeGame();
    // The same drag now succeeds, which shows that the pause left nothing stuck behind.
    Drag(home, At(Slot(2)), 0.3f);
    Run(0.2);
    EXPECT_EQ(game->round.PlacedCount(), 1);
}

}  // namespace
}  // namespace minigametest
