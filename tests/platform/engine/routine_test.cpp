/*
 * Drives coroutines through the engine's frame loop in fixed steps and checks in which frame each
 * one resumes. Small routines write lines tagged with the frame count into Log, so an expected
 * entry such as half@31 states order and time at once. StartRoutine runs a routine up to its first
 * wait before it returns, and stepping the engine then moves it on; tests therefore look at
 * counters both right after starting and after stepping. Later tests follow exceptions from a
 * child to its parent or to the trace.
 */
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/trace.h"
#include "support/trace_capture.h"

using namespace engine;

namespace {
constexpr float DT = 1.0f / 60.0f;

// Has no behaviour of its own; it gives routines an owner that can be destroyed.
class Host : public Component {};

struct Log {
    std::vector<std::string> lines;
    void Add(const std::string& s, const Engine& e) { lines.push_back(s + "@" + std::to_string(e.FrameCount())); }
};

// The coroutine keeps its parameters as references, so the log and the engine must outlive every
// resumption.
Routine Waits(Log& log, Engine& e) {
    log.Add("begin", e);
    co_await NextFrame();
    log.Add("next", e);
    co_await Seconds(0.5f);
    log.Add("half", e);
    // Resumes later in the same frame, so "half" and "eof" both carry 31.
    co_await EndOfFrame();
    log.Add("eof", e);
}

Routine Child(Log& log, Engine& e) {
    log.Add("child", e);
    co_await Seconds(0.1f);
    log.Add("child-done", e);
}
Routine Parent(Log& log, Engine& e) {
    co_await Child(log, e);
    log.Add("parent", e);
}
Routine ImmediateChild(Log& log, Engine& e) {
    log.Add("quick", e);
    // Ends without ever suspending, which lets the awaiting parent carry on in the same call. The
    // co_return is also what makes this function a coroutine.
    co_return;
}
Routine ParentOfQuick(Log& log, Engine& e) {
    co_await ImmediateChild(log, e);
    log.Add("after-quick", e);
}

// Counts once when started and once per frame while it runs, so n steps leave ticks at n + 1.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

// Reports the destruction of the coroutine frame it lives in, since a suspended routine's locals
// are destroyed with its frame.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};
Routine Guarded(bool& destroyed) {
    Guard g{&destroyed};
    // Far longer than the test runs, so the guard can only fire by the frame being destroyed, not
    // by the routine ending.
    co_await Seconds(100);
}

class RoutineTest : public ::testing::Test {
protected:
    Engine e;
    // Initialised from e, which must therefore stay declared first. The engine owns the object, so
    // this pointer dangles once the object is destroyed.
    Host* host = e.CreateObject("host")->AddComponent<Host>();
    Log log;
};
}  // namespace

TEST_F(RoutineTest, FirstStepRunsAtOnceThenFrameLoopResumes) {
    host->StartRoutine(Waits(log, e));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"begin@0"}));
    e.Step(DT);
    EXPECT_EQ(log.lines.back(), "next@1");
    // 0.5 s from frame 1 is frame 31 (engine time 31/60 >= 1/60 + 0.5).
    e.RunFor(29 * DT);
    // 29 steps after frame 1 is frame 30, one too early.
    EXPECT_EQ(log.lines.back(), "next@1");
    e.Step(DT);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"begin@0", "next@1", "half@31", "eof@31"}));
}

TEST_F(RoutineTest, SecondsNeverWakesInTheFrameThatWaited) {
    int count = 0;
    // Captures live in the lambda object and not in the coroutine frame, so a capturing lambda
    // must be a named local that outlives its routine. Calling a temporary one would leave the
    // references dangling at the first resumption. The other lambdas here follow the same rule.
    auto tiny = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            ++count;
            // Much shorter than a frame, yet each wait costs a whole one: the count is 1 at the
            // start, then 2 and 3.
            co_await Seconds(0.001f);
        }
    };
    host->StartRoutine(tiny());
    EXPECT_EQ(count, 1);
    e.Step(DT);
    EXPECT_EQ(count, 2);
    e.Step(DT);
    EXPECT_EQ(count, 3);
}

TEST_F(RoutineTest, UntilIsCheckedInLaterFrames) {
    // True when the wait begins, so an early check inside StartRoutine would log at once. It is
    // false for frame 1 and true again for frame 2, hence go@2.
    bool flag = true;
    auto r = [&]() -> Routine {
        co_await Until([&] { return flag; });
        log.Add("go", e);
    };
    host->StartRoutine(r());
    EXPECT_TRUE(log.lines.empty());
    flag = false;
    e.Step(DT);
    EXPECT_TRUE(log.lines.empty());
    flag = true;
    e.Step(DT);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"go@2"}));
}

TEST_F(RoutineTest, AwaitingAChildResumesWhenItEnds) {
    host->StartRoutine(Parent(log, e));
    e.RunFor(10 * DT);
    // 0.1 s is 6 frames of 1/60 s, and the parent resumes in the very frame in which its child
    // ends.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"child@0", "child-done@6", "parent@6"}));
    log.lines.clear();
    host->StartRoutine(ParentOfQuick(log, e));
    // Frame 10 is where the first run stopped; neither the child nor its parent needed another
    // step.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"quick@10", "after-quick@10"}));
    EXPECT_EQ(e.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, OwnerDestructionDestroysSuspendedFrames) {
    bool destroyed = false;
    int ticks = 0;
    host->StartRoutine(Guarded(destroyed));
    host->StartRoutine(Forever(ticks));
    e.Step(DT);
    EXPECT_EQ(ticks, 2);
    e.Destroy(host->gameObject());
    e.Step(DT);  // still runs this frame: destruction happens at its end
    EXPECT_TRUE(destroyed);
    // Taken after the step, because the routine may still tick in the frame that destroys its
    // owner.
    int seen = ticks;
    e.RunFor(5 * DT);
    EXPECT_EQ(ticks, seen);
    EXPECT_EQ(e.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopOneOrAllAndStopSelfWhileRunning) {
    int a = 0, b = 0;
    RoutineHandle ha = host->StartRoutine(Forever(a));
    host->StartRoutine(Forever(b));
    host->StopRoutine(ha);
    e.Step(DT);
    // Just the tick from starting it; the stop came before the first step.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    host->StopAllRoutines();
    e.Step(DT);
    EXPECT_EQ(b, 2);

    RoutineHandle self;
    int steps = 0;
    auto stopper = [&]() -> Routine {
        for (;;) {
            ++steps;
            host->StopRoutine(self);  // null during the first step (not yet returned); then stops itself
            co_await NextFrame();
        }
    };
    self = host->StartRoutine(stopper());
    e.RunFor(3 * DT);
    // One step at the start and one in frame 1. Stopping itself does not cut the routine short: it
    // runs on to its co_await and is not resumed from there.
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(e.Routines().IsRunning(self));
}

TEST_F(RoutineTest, StoppingAParentStopsTheAwaitedChild) {
    RoutineHandle h = host->StartRoutine(Parent(log, e));
    // Only the parent's handle is stopped. A child left running would add child-done@6.
    host->StopRoutine(h);
    e.RunFor(10 * DT);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"child@0"}));
    EXPECT_EQ(e.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitsForCompletionTokenAndOtherRoutine) {
    CompletionToken token;
    auto waiter = [&]() -> Routine {
        co_await token;
        log.Add("token", e);
    };
    host->StartRoutine(waiter());
    e.RunFor(3 * DT);
    token.Complete();
    // No step lies between Complete and this check: completing the token resumes the waiter within
    // the call.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"token@3"}));

    RoutineHandle child = host->StartRoutine(Child(log, e));
    auto follower = [&]() -> Routine {
        co_await WaitFor(child);
        log.Add("followed", e);
    };
    host->StartRoutine(follower());
    e.RunFor(10 * DT);
    // The child starts in frame 3 and waits 6 frames, and the follower resumes in the frame in
    // which it ends.
    EXPECT_EQ(log.lines.back(), "followed@9");
}

TEST_F(RoutineTest, UncaughtExceptionIsOneErrorNamingTheOwnerAndOthersGoOn) {
    testsupport::TraceCapture trace;
    int ticks = 0;
    host->StartRoutine(Forever(ticks));
    auto bad = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    host->StartRoutine(bad());
    e.RunFor(3 * DT);
    EXPECT_EQ(trace.errors, (std::vector<std::string>{"a routine on 'host' failed: boom"}));
    EXPECT_EQ(trace.Of("error").size(), 1u);
    // The start plus three frames, including frame 2, in which the other routine fails.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(e.FrameCount(), 3u);
    EXPECT_EQ(e.Routines().RunningCount(), 1u);
}

// A child that throws at once (inside its first step) or after a wait: the parent's co_await throws the very
// same exception object, the parent catches it and carries on, and nothing is reported.
TEST_F(RoutineTest, ChildExceptionRethrowsAtTheParentsAwait) {
    for (bool waitFirst : {false, true}) {
        SCOPED_TRACE(waitFirst ? "child waits first" : "child throws at once");
        testsupport::TraceCapture trace;
        log.lines.clear();
        std::exception_ptr thrown, caught;
        auto child = [&]() -> Routine {
            // The co_await in the body makes this a coroutine even when the branch is not taken,
            // so both cases go through the same await.
            if (waitFirst) co_await NextFrame();
            try {
                throw std::runtime_error("child broke");
            } catch (...) {
                thrown = std::current_exception();
                throw;
            }
        };
        auto parent = [&]() -> Routine {
            try {
                co_await child();
                log.Add("not reached", e);
            } catch (const std::runtime_error& err) {
                caught = std::current_exception();
                log.Add(err.what(), e);
            }
            co_await NextFrame();
            log.Add("parent goes on", e);
        };
        uint64_t start = e.FrameCount();
        host->StartRoutine(parent());
        e.RunFor(3 * DT);
        // The engine keeps counting across the two passes: the first fails in frame 0, the second
        // starts at frame 3 and fails in frame 4.
        uint64_t failFrame = start + (waitFirst ? 1 : 0);
        EXPECT_EQ(log.lines, (std::vector<std::string>{"child broke@" + std::to_string(failFrame),
                                                       "parent goes on@" + std::to_string(failFrame + 1)}));
        ASSERT_TRUE(thrown);
        // Two exception pointers are equal only if they refer to the same object, so a copy with
        // the same text would fail here.
        EXPECT_EQ(caught, thrown);
        EXPECT_TRUE(trace.errors.empty());
        EXPECT_EQ(e.Routines().RunningCount(), 0u);
    }
}

// Uncaught, it ends each routine up the chain at its co_await and is reported once, at the top.
TEST_F(RoutineTest, UncaughtChildExceptionEndsTheChainAndIsReportedOnce) {
    testsupport::TraceCapture trace;
    auto leaf = []() -> Routine {
        co_await Seconds(0.1f);
        throw std::logic_error("leaf broke");
    };
    auto middle = [&]() -> Routine {
        co_await leaf();
        log.Add("middle after leaf", e);
    };
    auto top = [&]() -> Routine {
        co_await middle();
        log.Add("top after middle", e);
    };
    host->StartRoutine(top());
    e.RunFor(10 * DT);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(trace.errors, (std::vector<std::string>{"a routine on 'host' failed: leaf broke"}));
    EXPECT_EQ(e.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, UntilConditionThatThrowsRethrowsAtItsAwait) {
    testsupport::TraceCapture trace;
    auto r = [&]() -> Routine {
        try {
            co_await Until([]() -> bool { throw std::runtime_error("bad condition"); });
            log.Add("condition held", e);
        } catch (const std::runtime_error& err) {
            log.Add(err.what(), e);
        }
    };
    host->StartRoutine(r());
    e.RunFor(2 * DT);
    // The condition is first called in frame 1, not at the co_await in frame 0, so the exception
    // arrives there.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"bad condition@1"}));
    EXPECT_TRUE(trace.errors.empty());
    EXPECT_EQ(e.Routines().RunningCount(), 0u);

    // With no routine left to meet it, it is reported.
    RoutineHandle self;
    auto stopped = [&]() -> Routine {
        co_await Until([&]() -> bool {
            // self is already set here, because the condition is not called before StartRoutine
            // returns. The stop removes the one await that could have received the exception.
            host->StopRoutine(self);
            throw std::runtime_error("late");
        });
    };
    self = host->StartRoutine(stopped());
    e.Step(DT);
    EXPECT_EQ(trace.errors, (std::vector<std::string>{"the wait condition of a stopped routine failed: late"}));
    EXPECT_EQ(e.Routines().RunningCount(), 0u);
}

// The condition runs while the scheduler walks its lists: starting routines from it (which grows the slot table)
// or stopping its own routine must not pull the running condition out from under itself. The condition holds
// one pointer, so it is stored inside the slot rather than on the heap.
TEST_F(RoutineTest, UntilConditionMayStartRoutinesOrStopItsOwn) {
    struct Probe {
        Host* host;
        int ticks = 0;
        int polls = 0;
        RoutineHandle self;
        void Crowd() {
            // 200 new routines per call, to force the slot table to grow while the condition is
            // still running.
            for (int i = 0; i < 200; ++i) host->StartRoutine(Forever(ticks));
        }
    } probe{host, 0, 0, {}};
    auto r = [&]() -> Routine {
        co_await Until([p = &probe] {
            p->Crowd();
            return ++p->polls == 2;
        });
        log.Add("held", e);
    };
    host->StartRoutine(r());
    e.RunFor(3 * DT);
    // The third frame adds nothing: once the condition has held it is not called again.
    EXPECT_EQ(probe.polls, 2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"held@2"}));

    auto stopsItself = [&]() -> Routine {
        co_await Until([p = &probe] {
            p->host->StopRoutine(p->self);
            p->Crowd();
            // Reads p from the condition's own storage after both the stop and the growth, so this
            // touches freed or moved memory if the scheduler does not keep the condition alive.
            ++p->polls;
            return false;
        });
        log.Add("not reached", e);
    };
    probe.self = host->StartRoutine(stopsItself());
    e.RunFor(3 * DT);
    // One more than before: a stopped routine's condition is not called in the two remaining
    // frames.
    EXPECT_EQ(probe.polls, 3);
    EXPECT_FALSE(e.Routines().IsRunning(probe.self));
    EXPECT_EQ(log.lines.back(), "held@2");
}

TEST_F(RoutineTest, RunnerObjectSurvivesSceneLoadsAndIsHidden) {
    e.Scenes().RegisterScene("A", [] { GameObject::Create("inA"); });
    int ticks = 0;
    e.Runner().StartRoutine(Forever(ticks));
    e.Scenes().LoadNow("A");
    e.Scenes().LoadNow("A");
    e.RunFor(2 * DT);
    // One tick at the start and one for each of the two frames; the scene loads neither stop the
    // routine nor advance it.
    EXPECT_EQ(ticks, 3);
    // Its routine has just ticked, so the runner exists; Find simply does not return it.
    EXPECT_EQ(e.Find("[Runner]"), nullptr);
}
