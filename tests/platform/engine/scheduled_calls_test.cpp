/*
 * Checks delayed and repeating calls that a component schedules under a string key. Time moves
 * only through Step and RunFor, so each test counts frames and compares what has run so far. Calls
 * belong to the component that scheduled them and go away with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"

using namespace engine;

namespace {
constexpr float DT = 1.0f / 60.0f;
class Host : public Component {};
}  // namespace

TEST(ScheduledCallsTest, RunsOnEngineTimeAndCancelsByKey) {
    Engine e;
    auto* host = e.CreateObject("h")->AddComponent<Host>();
    std::vector<std::string> calls;
    host->Schedule("hand", 0.2f, [&] { calls.push_back("hand"); });
    // A key may be used twice: both calls stay pending, and one Cancel removes whatever is left
    // under that key.
    host->Schedule("hand", 0.3f, [&] { calls.push_back("hand2"); });
    host->Schedule("other", 0.25f, [&] { calls.push_back("other"); });
    EXPECT_TRUE(host->IsScheduled("hand"));
    e.RunFor(11 * DT);
    EXPECT_TRUE(calls.empty());
    e.Step(DT);  // 12/60 = 0.2
    EXPECT_EQ(calls, (std::vector<std::string>{"hand"}));
    // The 0.2 s call has already run, so this drops the 0.3 s one and hand2 never appears.
    host->Cancel("hand");
    EXPECT_FALSE(host->IsScheduled("hand"));
    e.RunFor(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"hand", "other"}));
}

TEST(ScheduledCallsTest, CancelAllRepeatingAndOwnerDeath) {
    Engine e;
    auto* host = e.CreateObject("h")->AddComponent<Host>();
    int ticks = 0, late = 0;
    host->ScheduleRepeating("spin", 0.5f, 0.5f, [&] { ++ticks; });
    // Ticks fall at 0.5, 1.0, 1.5 and 2.0 s; the spare 0.05 s keeps rounding from losing the last.
    e.RunFor(2.05f);
    EXPECT_EQ(ticks, 4);
    host->CancelAll();
    e.RunFor(1);
    EXPECT_EQ(ticks, 4);
    host->Schedule("late", 0.1f, [&] { ++late; });
    e.Destroy(host->gameObject());
    e.RunFor(1);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(e.Calls().PendingCount(), 0u);
}

TEST(ScheduledCallsTest, ZeroDelayWaitsForTheNextFrameAndCallsMayCancelOthers) {
    Engine e;
    auto* host = e.CreateObject("h")->AddComponent<Host>();
    std::vector<std::string> calls;
    host->Schedule("a", 0.1f, [&] {
        calls.push_back("a");
        host->Cancel("b");
        // Scheduled while frame 6 is running its calls, so even with no delay it waits for frame
        // 7.
        host->Schedule("c", 0, [&] { calls.push_back("c"); });
    });
    host->Schedule("b", 0.1f, [&] { calls.push_back("b"); });
    e.RunFor(6 * DT);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    e.Step(DT);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}
