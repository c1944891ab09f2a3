// The blocks round's rules: a block counts once on its own picture, a wrong picture is only wrong, and the round
// completes once.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "games/blocks_round.h"

namespace {

// Checks the rules of a round with no scene around it. A deal of three pairs is followed by calls
// that say which block reached which target, both by index, and a block belongs on the target with
// its own index. The round remembers which blocks are placed, so the answer to a call depends on
// the calls before it.
BlocksRound Dealt() {
    BlocksRound round;
    round.Deal({{"A", "pictures/words/apple", ""}, {"B", "pictures/words/ball", ""}, {"C", "pictures/words/cat", ""}});
    return round;
}

TEST(BlocksRoundTest, SequencesOfReachesGiveTheirAnswers) {
    using R = BlockDrop;
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> reaches;  // block, target
        std::vector<R> expected;
        int placed;
    };
    const std::vector<Case> cases = {
        {"each on its own", {{0, 0}, {1, 1}, {2, 2}}, {R::Placed, R::Placed, R::Completed}, 3},
        {"the same block held on its picture frame after frame", {{1, 1}, {1, 1}, {1, 1}},
         {R::Placed, R::Ignored, R::Ignored}, 1},
        {"wrong, then right", {{0, 2}, {0, 1}, {0, 0}}, {R::Wrong, R::Wrong, R::Placed}, 1},
        {"a placed block cannot go wrong", {{2, 2}, {2, 0}}, {R::Placed, R::Ignored}, 1},
        {"onto a filled picture is still wrong", {{0, 0}, {1, 0}}, {R::Placed, R::Wrong}, 1},
        {"nothing after completion", {{2, 2}, {0, 0}, {1, 1}, {1, 1}, {0, 1}},
         {R::Placed, R::Placed, R::Completed, R::Ignored, R::Ignored}, 3},
        {"unknown blocks and targets", {{-1, 0}, {3, 3}, {0, 3}, {0, -1}},
         {R::Ignored, R::Ignored, R::Ignored, R::Ignored}, 0},
    };
    for (const Case& c : cases) {
        // Each sequence needs a fresh round, since placed blocks stay placed until the next deal.
        BlocksRound round = Dealt();
        std::vector<R> got;
        // In "wrong, then right" block 0 tries targets 2, 1 and 0 and gets Wrong, Wrong, Placed: a
        // wrong answer leaves the block free to try again.
        for (auto [block, target] : c.reaches) got.push_back(round.Reach(block, target));
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_EQ(round.PlacedCount(), c.placed) << c.name;
        EXPECT_EQ(round.IsComplete(), c.placed == BlocksRound::BLOCKS) << c.name;
    }
}

TEST(BlocksRoundTest, PlacedIsPerBlockAndANewDealClearsIt) {
    BlocksRound round = Dealt();
    round.Reach(1, 1);
    EXPECT_FALSE(round.IsPlaced(0));
    EXPECT_TRUE(round.IsPlaced(1));
    // An index outside the deal answers false.
    EXPECT_FALSE(round.IsPlaced(7));
    round.Reach(0, 0);
    round.Reach(2, 2);
    ASSERT_TRUE(round.IsComplete());
    round.Deal({{"D", "pictures/words/dog", ""}, {"E", "pictures/words/egg", ""}, {"F", "pictures/words/fish", ""}});
    EXPECT_FALSE(round.IsComplete());
    EXPECT_EQ(round.PlacedCount(), 0);
    // Block 1 was placed in the deal before; had its mark survived, the answer would be Ignored.
    EXPECT_EQ(round.Reach(1, 1), BlockDrop::Placed);
}

TEST(BlocksRoundTest, NothingDealtIsNeverComplete) {
    BlocksRound round;
    EXPECT_FALSE(round.IsComplete());
    // The indexes match, yet without a deal there is no pair to place.
    EXPECT_EQ(round.Reach(0, 0), BlockDrop::Ignored);
}

}  // namespace
