// The break counter the tracing game shares with the worksheets, and the interstitial seam: with a limit of 2,
// the 3rd, 5th, 7th break asks for an advert; the seam completes at once.
#include <gtest/gtest.h>

#include "services/ads/counter.h"
#include "services/ads/interestial_service.h"
#include "support/trace_capture.h"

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

TEST(InterestialServiceTest, CompletesAtOnceAndTracesTheRequest) {
    testsupport::TraceCapture trace;
    int completed = 0;
    qmk::ads::InterestialService::ShowAdIfApplicable([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(trace.Of("ad").size(), 1u);
    EXPECT_EQ(trace.Of("ad")[0]["kind"], "interstitial");
    qmk::ads::InterestialService::ShowAdIfApplicable(nullptr);  // no completion given: nothing to call
    EXPECT_EQ(trace.Of("ad").size(), 2u);
}

}  // namespace
