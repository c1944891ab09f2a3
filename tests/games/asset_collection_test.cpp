// The windowed random pick shared by the asset collection and the two games' loaders, and the look-up by path.
#include "games/asset_collection.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "games/random_window.h"
#include "platform/engine/random.h"

namespace {

// Checks the random pick that walks a list in windows of five, and the look-up by path. The
// entries are numbered so that a pick's path converts straight back to its index, which shows the
// window it came from. The pick keeps state between calls: a counter, held by the collection or
// passed in by the caller, decides which window comes next, so each run begins with a fresh
// counter and a fixed seed.
std::vector<Asset> Numbered(int n) {
    std::vector<Asset> out;
    for (int i = 0; i < n; ++i) out.push_back({"name" + std::to_string(i), std::to_string(i), nullptr, nullptr});
    return out;
}

TEST(WindowedPick, TwelveEntriesGiveWindowsZeroToFourThenFiveToNineAndNeverTheLastTwo) {
    for (std::uint64_t seed : {1u, 2u, 99u}) {
        engine::Random::Seed(seed);
        AssetCollection collection;
        collection.assets = Numbered(12);
        std::set<int> seen;
        for (int pick = 0; pick < 200; ++pick) {
            const auto asset = collection.GetRandomAsset();
            ASSERT_TRUE(asset);
            const int index = std::stoi(asset->path);
            // Twelve entries hold two whole windows, so the picks alternate between them: pick 0
            // gives 0 to 4, pick 1 gives 5 to 9, pick 2 is back at 0 to 4.
            const int windowStart = pick % 2 == 0 ? 0 : 5;
            EXPECT_GE(index, windowStart) << "pick " << pick << " seed " << seed;
            EXPECT_LT(index, windowStart + 5) << "pick " << pick << " seed " << seed;
            seen.insert(index);
        }
        EXPECT_EQ(seen.size(), 10u) << "every index of both windows comes in time";
        // 10 and 11 lie in a third window that is not full, and such a remainder is not dealt.
        EXPECT_FALSE(seen.count(10) || seen.count(11));
    }
}

TEST(WindowedPick, ListsOfExactlyOneWindowAndShorterStayInsideTheirEntries) {
    struct Case {
        size_t count;
        // With 7 entries just one whole window fits, so 5 and 6 stay out of reach; with 3 the
        // window shrinks to the 3 there are.
        size_t distinct;  // what 100 picks reach
    } cases[] = {{5, 5}, {4, 4}, {3, 3}, {1, 1}, {7, 5}};
    engine::Random::Seed(5);
    for (const Case& c : cases) {
        int32_t randomizer = 0;
        std::set<size_t> seen;
        for (int pick = 0; pick < 100; ++pick) {
            const auto index = PickInWindow(c.count, randomizer, 5);
            ASSERT_TRUE(index) << c.count;
            EXPECT_LT(*index, std::min<size_t>(c.count, 5)) << c.count;
            // Each pick went back to window 0 first, so the next starts there again.
            EXPECT_EQ(randomizer, 1) << c.count;
            seen.insert(*index);
        }
        EXPECT_EQ(seen.size(), c.distinct) << c.count;
    }
}

TEST(WindowedPick, AnEmptyListPicksNothingAndKeepsItsWindow) {
    // A starting value other than 0 would show a reset as well as an advance.
    int32_t randomizer = 3;
    EXPECT_FALSE(PickInWindow(0, randomizer, 5));
    EXPECT_EQ(randomizer, 3);
    AssetCollection empty;
    EXPECT_FALSE(empty.GetRandomAsset());
}

TEST(AssetCollection, GetAssetFindsTheFirstWithThatPathOnly) {
    AssetCollection collection;
    // The third entry's name is the others' path, so a look-up that compared names would be caught
    // when "animals/dog" or "cat" is asked for.
    collection.assets = {{"cat", "animals/cat", nullptr, nullptr},
                         {"cat again", "animals/cat", nullptr, nullptr},
                         {"animals/dog", "dog", nullptr, nullptr}};
    ASSERT_TRUE(collection.GetAsset("animals/cat"));
    EXPECT_EQ(collection.GetAsset("animals/cat")->Name, "cat");
    EXPECT_FALSE(collection.GetAsset("cat")) << "the name is not the path";
    EXPECT_FALSE(collection.GetAsset("animals/dog"));
    EXPECT_EQ(collection.GetAsset("dog")->Name, "animals/dog");
}

}  // namespace
