// The break counter the tracing game shares with the worksheets: with a limit of 2, the 3rd, 5th, 7th break asks
// for an advert.
#include <gtest/gtest.h>

#include "services/ads/counter.h"

namespace {

using qmk::ads::Counter;

TEST(CounterTest, ChecksFalseUntilTheLimitThenTrueAndStartsOver) {
    Counter c(2);
    EXPECT_FALSE(c.CheckCounter());
    c.IncrementCounter();
    EXPECT_FALSE(c.CheckCounter());
    c.IncrementCounter();
    EXPECT_TRUE(c.IsCounterReached());
    EXPECT_EQ(c.GetCurrentIndex(), 2) << "asking whether it is reached changes nothing";
    EXPECT_TRUE(c.CheckCounter());
    EXPECT_EQ(c.GetCurrentIndex(), 0);
    c.IncrementCounter();
    c.IncrementCounter();
    c.IncrementCounter();
    EXPECT_EQ(c.GetCurrentIndex(), 3) << "no upper bound";
    c.ResetCounter();
    EXPECT_EQ(c.GetCurrentIndex(), 0);
}

TEST(CounterTest, TheTracingRuleShowsAtTheThirdFifthAndSeventhBreak) {
    Counter c(2);
    std::vector<int> adverts;
    for (int brk = 1; brk <= 8; ++brk) {
        if (c.IsCounterReached()) {
            c.ResetCounter();
            adverts.push_back(brk);
        }
        c.IncrementCounter();
    }
    EXPECT_EQ(adverts, (std::vector<int>{3, 5, 7}));
}

}  // namespace
