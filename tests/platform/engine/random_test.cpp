/*
 * Exercises the engine's random source through its static functions: seeding, int and float
 * ranges, and shuffling. The seed outlives a single test, so the fixture puts the default one back
 * after each. Tests that compare sequences reseed right before drawing, because a draw in between
 * would shift everything that follows.
 */
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>
#include <vector>

namespace {

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Random::Seed(engine::Random::DEFAULT_SEED); }
};

// Mixes the three kinds of draw, 60 values in all, so the comparison also fails if the seed misses
// one kind.
std::vector<double> Draws() {
    std::vector<double> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(engine::Random::Range(0, 1000));
        out.push_back(engine::Random::Range(-5.0f, 5.0f));
        out.push_back(engine::Random::Value());
    }
    return out;
}

TEST_F(RandomTest, SameSeedRepeatsTheSequenceAndAnotherSeedDoesNot) {
    engine::Random::Seed(42);
    auto first = Draws();
    engine::Random::Seed(42);
    EXPECT_EQ(Draws(), first);
    EXPECT_EQ(engine::Random::CurrentSeed(), 42u);
    engine::Random::Seed(43);
    EXPECT_NE(Draws(), first);
}

TEST_F(RandomTest, IntRangeStaysInBoundsAndReachesEveryValue) {
    struct Case {
        int min, max;
    };
    // The maximum is exclusive: {-3, 4} must give the 7 values -3 to 3.
    for (Case c : {Case{0, 1}, Case{-3, 4}, Case{10, 13}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = engine::Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
    // This span is 2^32 - 1, which overflows an int if computed as max - min.
    for (int i = 0; i < 200; ++i) {
        int v = engine::Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST_F(RandomTest, EmptyIntRangeGivesItsMinimum) {
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // Reversed int bounds count as empty, while the float overload still draws between them.
    EXPECT_EQ(engine::Random::Range(5, 2), 5);
}

TEST_F(RandomTest, FloatsStayWithinInclusiveBounds) {
    for (int i = 0; i < 5000; ++i) {
        float v = engine::Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = engine::Random::Range(0.1f, 0.3f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
        float swapped = engine::Random::Range(2.0f, -2.0f);
        ASSERT_GE(swapped, -2.0f);
        ASSERT_LE(swapped, 2.0f);
    }
    EXPECT_EQ(engine::Random::Range(1.5f, 1.5f), 1.5f);
}

TEST_F(RandomTest, ShuffleKeepsTheItemsAndIsReproducible) {
    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 0);
    engine::Random::Seed(7);
    auto a = items;
    engine::Random::Shuffle(a);
    engine::Random::Seed(7);
    auto b = items;
    // The container and iterator forms must use the same draws in the same order.
    engine::Random::Shuffle(b.begin(), b.end());
    EXPECT_EQ(a, b);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), items.begin()));
    EXPECT_NE(a, items);
}

}  // namespace
