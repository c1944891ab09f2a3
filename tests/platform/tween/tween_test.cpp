/*
 * Runs tweens on real game objects and on plain variables, stepping time by hand and comparing
 * values at known moments. Starting a tween registers it with the current TweenManager, whose Step
 * moves it, writes the value and runs its callbacks; the returned Tween is only a handle and may
 * be dropped. Most tests step the manager alone, while the routine test steps the whole engine to
 * check frame timing. Variables written by a tween are captured by reference, so they have to
 * outlive it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/tweens.h"

using namespace engine;
using tween::Ease;
using tween::LoopType;
using tween::RotateMode;
using tween::Tween;
using tween::TweenManager;

namespace {
constexpr float DT = 0.125f;  // exact in binary, so sample times land exactly

void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Angular distance, so 360 and 0 (or 720) read as the same orientation.
float AngleGap(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

// An empty component, there because routines and timers are started on a component.
class Host : public Component {};

// Moves, then goes on at once past an ended handle, then waits on a tween killed 0.1 s later.
Routine AwaitTweens(Ref<GameObject> obj, Ref<Host> host, Engine& e, std::vector<std::string>& log) {
    co_await tween::LocalMove(obj.Get(), {10, 0, 0}, 0.5f).SetEase(Ease::InBack);
    log.push_back("moved@" + std::to_string(e.FrameCount()) +
                  " x=" + std::to_string(obj->transform().LocalPosition().x));
    // A default handle refers to no tween, so awaiting it must not cost a frame.
    Tween finished;
    co_await finished;
    // Ten seconds is far longer than the test runs, so only the kill can end this wait.
    Tween killed = tween::Scale(obj.Get(), 2, 10);
    // The lambda holds a copy of the handle; killing through a copy ends the same tween that the
    // routine awaits.
    host->Schedule("stop", 0.1f, [killed]() mutable { killed.Kill(); });
    co_await killed;
    log.push_back("killed@" + std::to_string(e.FrameCount()));
}

class TweenTest : public ::testing::Test {
protected:
    // Steps the manager only, so engine frames do not advance. The time is rounded to whole steps:
    // 0.5 s is four of 0.125.
    void Run(float seconds, float dt = DT) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) m.Step(dt);
    }
    // Linear keeps expected values easy to work out. The variable is captured by reference and
    // must live until the tween ends.
    Tween FloatTween(float& value, float end, float duration = 1) {
        return tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    // Members are initialised in this order: the engine has to exist before Current() is asked for
    // its manager and before obj is created in it.
    Engine e;
    TweenManager& m = TweenManager::Current();
    GameObject* obj = e.CreateObject("obj");
};
}  // namespace

TEST_F(TweenTest, EachKindEasesOutQuadFromWhereItStartsToItsEnd) {
    GameObject* parent = e.CreateObject("parent");
    // The offset makes world and local positions differ, so a tween working in the wrong space
    // would miss its values.
    parent->transform().SetLocalPosition({10, 20, 0});
    obj->SetParent(parent);
    // The pivot case needs a rect.
    obj->AddRect();
    // Each case starts its tween with no ease set, which also tests that the default is OutQuad.
    struct Case {
        const char* name;
        std::function<Tween()> start;
        std::function<Vector3()> read;
        Vector3 from, to;
    };
    Transform& t = obj->transform();
    const std::vector<Case> cases = {
        {"world move", [&] { return tween::Move(obj, {110, 20, 4}, 1); }, [&] { return t.Position(); },
         {10, 20, 0}, {110, 20, 4}},
        {"local move", [&] { return tween::LocalMove(obj, {-40, 8, 0}, 1); }, [&] { return t.LocalPosition(); },
         {0, 0, 0}, {-40, 8, 0}},
        {"world rotate", [&] { return tween::Rotate(obj, {0, 0, 80}, 1); }, [&] { return t.EulerAngles(); },
         {0, 0, 0}, {0, 0, 80}},
        {"local rotate", [&] { return tween::LocalRotate(obj, {0, 0, -60}, 1); },
         [&] { return t.LocalEulerAngles(); }, {0, 0, 0}, {0, 0, -60}},
        {"scale", [&] { return tween::Scale(obj, {3, 0, 1}, 1); }, [&] { return t.LocalScale(); }, {1, 1, 1},
         {3, 0, 1}},
        {"uniform scale", [&] { return tween::Scale(obj, 5, 1); }, [&] { return t.LocalScale(); }, {1, 1, 1},
         {5, 5, 5}},
        {"pivot", [&] { return tween::Pivot(obj, {0, 1}, 1); }, [&] { return Vector3(obj->rect()->pivot); },
         {0.5f, 0.5f, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one object, so each begins from a known pose; the world move then starts
        // at the parent's {10, 20, 0}.
        t.SetLocalPosition({});
        t.SetLocalEulerAngles({});
        t.SetLocalScale(Vector3::One());
        obj->rect()->pivot = {0.5f, 0.5f};
        Tween tw = c.start();
        Run(0.5f);
        // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, so the world move's x should be 10 + 100 * 0.75
        // = 85.
        ExpectNear(c.read(), Vector3::Lerp(c.from, c.to, 0.75f));  // OutQuad at half time
        EXPECT_TRUE(tw.IsActive());
        Run(0.5f);
        ExpectNear(c.read(), c.to);
        EXPECT_FALSE(tw.IsActive());
    }
}

TEST_F(TweenTest, GetterSetterTweensDriveEveryValueType) {
    float f = 2;
    Vector2 v2{0, 10};
    Vector3 v3{1, 2, 3};
    Color c = Color::Black();
    // The handles are dropped at once; the manager keeps the tweens running.
    tween::To([&] { return f; }, [&](float v) { f = v; }, 4, 1).SetEase(Ease::Linear);
    tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{10, 0}, 1).SetEase(Ease::Linear);
    tween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 2, 1}, 1).SetEase(Ease::Linear);
    tween::To([&] { return c; }, [&](Color v) { c = v; }, Color::White().WithAlpha(0), 1).SetEase(Ease::Linear);
    Run(0.25f);
    // A quarter of the way from 2 to 4. The colour's alpha runs the other way, from 1 down to 0,
    // so it reads 0.75.
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_EQ(v2, (Vector2{2.5f, 7.5f}));
    EXPECT_EQ(v3, (Vector3{1.5f, 2, 2.5f}));
    EXPECT_EQ(c, (Color{0.25f, 0.25f, 0.25f, 0.75f}));
    Run(0.75f);
    EXPECT_FLOAT_EQ(f, 4);
    EXPECT_EQ(v2, (Vector2{10, 0}));
    EXPECT_EQ(c, Color::White().WithAlpha(0));
    EXPECT_EQ(m.ActiveCount(), 0u);
}

TEST_F(TweenTest, LoopsRepeatByTypeAndCount) {
    struct Sample {
        float at;
        float value;
    };
    struct Case {
        LoopType type;
        int count;
        std::vector<Sample> samples;  // value 0 -> 10 over 1 s, Linear
        float endTime, endValue;      // endTime < 0: never ends
    };
    // At 1.25 s the second pass is a quarter done: Restart reads 2.5, Yoyo runs back from 10 and
    // reads 7.5, and Incremental adds to the first pass and reads 12.5. Yoyo ends at 0 after an
    // even number of passes and at 10 after an odd one. A count of 0 plays once, and -1 repeats
    // until killed.
    const std::vector<Case> cases = {
        {LoopType::Restart, 2, {{0.5f, 5}, {1.25f, 2.5f}, {1.75f, 7.5f}}, 2, 10},
        {LoopType::Yoyo, 2, {{0.5f, 5}, {1.25f, 7.5f}, {1.75f, 2.5f}}, 2, 0},
        {LoopType::Yoyo, 3, {{1.75f, 2.5f}, {2.25f, 2.5f}}, 3, 10},
        {LoopType::Incremental, 3, {{0.5f, 5}, {1.25f, 12.5f}, {2.5f, 25}}, 3, 30},
        {LoopType::Restart, 0, {{0.5f, 5}}, 1, 10},
        {LoopType::Yoyo, -1, {{0.25f, 2.5f}, {41.25f, 7.5f}, {100.5f, 5}}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.count);
        float value = 0;
        int completions = 0;
        Tween tw = FloatTween(value, 10).SetLoops(c.count, c.type).OnComplete([&] { ++completions; });
        float now = 0;
        for (const Sample& s : c.samples) {
            // Samples hold absolute times, so only the difference from the last one is run.
            Run(s.at - now);
            now = s.at;
            EXPECT_NEAR(value, s.value, 1e-4) << "at " << s.at;
        }
        if (c.endTime < 0) {
            EXPECT_TRUE(tw.IsActive());
            // The endless tween writes to a variable local to this loop round, so it has to be
            // killed before the round ends.
            tw.Kill();
            continue;
        }
        // Stops one step short of the end, so that the next step alone must finish the tween and
        // call OnComplete once for the whole run, not once a loop.
        Run(c.endTime - DT - now);
        EXPECT_TRUE(tw.IsActive());
        EXPECT_EQ(completions, 0);
        m.Step(DT);
        EXPECT_NEAR(value, c.endValue, 1e-4);
        EXPECT_FALSE(tw.IsActive());
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    float value = 0;
    Tween tw = FloatTween(value, 10).SetDelay(0.75f);
    m.Step(0.5f);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(tw.IsActive());
    value = 4;      // changed while waiting: the tween starts from here
    m.Step(0.5f);   // 0.25 s of delay left, 0.25 s of tween
    // The last quarter second is a quarter of the way from 4 to 10: 4 + 6 * 0.25 = 5.5. Had the
    // start been read at creation, it would be 2.5.
    EXPECT_FLOAT_EQ(value, 5.5f);
}

TEST_F(TweenTest, KillByIdOrTargetWithOrWithoutCompleting) {
    struct Case {
        bool byTarget, complete;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.byTarget ? "target" : "id") + (c.complete ? " complete" : " plain"));
        GameObject* a = e.CreateObject("a");
        GameObject* b = e.CreateObject("b");
        int completed = 0, killed = 0;
        tween::LocalMove(a, {8, 0, 0}, 1).SetEase(Ease::Linear).SetId("pop")
            .OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
        // The same id on a second tween of the same object: both the id and the target should
        // match two tweens, while b's tween shares neither.
        tween::Scale(a, 3, 1).SetId("pop");
        Tween other = tween::LocalMove(b, {8, 0, 0}, 1).SetId("other");
        Run(0.25f);
        const size_t ended = c.byTarget ? tween::KillTarget(a, c.complete) : tween::Kill("pop", c.complete);
        EXPECT_EQ(ended, 2u);
        // A plain kill leaves the value where it was, 8 * 0.25 = 2; completing jumps to the end
        // first.
        EXPECT_FLOAT_EQ(a->transform().LocalPosition().x, c.complete ? 8 : 2);
        // OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and 1 + 2 * 0.4375 = 1.875.
        EXPECT_FLOAT_EQ(a->transform().LocalScale().x, c.complete ? 3 : 1.875f);  // OutQuad at a quarter
        // OnComplete runs only when the kill completes the tween, whereas OnKill runs once either
        // way.
        EXPECT_EQ(completed, c.complete ? 1 : 0);
        EXPECT_EQ(killed, 1);
        EXPECT_FALSE(tween::IsTweening("pop"));
        EXPECT_FALSE(tween::IsTweening(a));
        EXPECT_TRUE(tween::IsTweening(b));
        EXPECT_TRUE(tween::IsTweening("other"));
        // Long enough for b's tween to finish, which shows it was left alone, and for a second
        // OnKill to show up if there were one.
        Run(1);
        EXPECT_EQ(killed, 1);
        EXPECT_FLOAT_EQ(b->transform().LocalPosition().x, 8);
        EXPECT_FALSE(other.IsActive());
        // The objects go before the next round creates its own pair.
        DestroyImmediate(a);
        DestroyImmediate(b);
    }
}

TEST_F(TweenTest, TweenOfADestroyedTargetDropsSilently) {
    GameObject* owner = e.CreateObject("owner");
    int calls = 0;
    bool resumed = false;
    float level = 0;
    Tween move = tween::Move(obj, {5, 5, 0}, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; })
                     .OnKill([&] { ++calls; });
    // This tween writes a plain float, so SetTarget is what ties its life to the owner.
    Tween bound = FloatTween(level, 1).SetTarget(owner).OnComplete([&] { ++calls; });
    Host* waiter = e.CreateObject("waiter")->AddComponent<Host>();
    // The handle and the flag are passed as parameters, not captured: the lambda is a temporary,
    // and its captures would be gone when the routine resumes.
    waiter->StartRoutine([](Tween t, bool& flag) -> Routine {
        co_await t;
        flag = true;
    }(move, resumed));
    m.Step(DT);
    // The one call is OnUpdate from the first step. It must stay the only one, since dropping a
    // tween runs neither OnComplete nor OnKill.
    ASSERT_EQ(calls, 1);
    DestroyImmediate(obj);
    DestroyImmediate(owner);
    m.Step(DT);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_EQ(m.ActiveCount(), 0u);
    // The engine is not stepped in this test, so the waiting routine has to be resumed without an
    // engine frame.
    EXPECT_TRUE(resumed);  // nobody waits forever on a tween that can no longer end
}

TEST_F(TweenTest, RoutineAwaitsCompletionInTheEngineFrame) {
    constexpr float FRAME = 1.0f / 60.0f;
    Host* host = e.CreateObject("host")->AddComponent<Host>();
    std::vector<std::string> log;
    host->StartRoutine(AwaitTweens(obj, host, e, log));
    // One frame short of the half second, so nothing may be logged yet.
    e.RunFor(29 * FRAME, FRAME);
    EXPECT_TRUE(log.empty());
    e.Step(FRAME);  // frame 30 = 0.5 s
    e.RunFor(10 * FRAME, FRAME);
    // The kill is due 0.1 s, or six frames, after frame 30. If awaiting the ended handle had taken
    // a frame, the second entry would be later than 36.
    EXPECT_EQ(log, (std::vector<std::string>{"moved@30 x=10.000000", "killed@36"}));
}

TEST_F(TweenTest, PunchScaleSwingsAroundTheOriginalAndReturnsToIt) {
    struct Case {
        int vibrato;
        float elasticity;
    };
    for (const Case c : {Case{10, 1}, Case{5, 0}, Case{1, 0.5f}}) {
        SCOPED_TRACE(c.vibrato);
        // The scale starts at 2, not 1, so a punch that assumed a scale of one would show.
        obj->transform().SetLocalScale({2, 2, 2});
        Tween tw = tween::PunchScale(obj, {0.5f, 0.5f, 0}, 1, c.vibrato, c.elasticity);
        float lo = 2, hi = 2;
        while (tw.IsActive()) {
            // Fine steps are needed to catch the peaks of the swing, as ten vibrations share one
            // second.
            m.Step(0.001f);
            const Vector3 s = obj->transform().LocalScale();
            lo = std::min(lo, s.x);
            hi = std::max(hi, s.x);
            // The punch has no z part, so z must not change at all.
            EXPECT_EQ(s.z, 2);
            EXPECT_EQ(s.x, s.y);
        }
        // The full punch would reach 2.5; the limit leaves room for it fading before its first
        // peak.
        EXPECT_GT(hi, 2.35f);
        // With any elasticity the swing also goes below the original scale; with none it may only
        // touch it.
        if (c.elasticity > 0)
            EXPECT_LT(lo, 2 - 0.01f);
        else
            EXPECT_GE(lo, 2 - 1e-6f);
        // Compared exactly, since a small error left behind would add up over repeated punches.
        EXPECT_EQ(obj->transform().LocalScale(), (Vector3{2, 2, 2}));
    }
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessBeyond360) {
    struct Case {
        float from, to;
        RotateMode mode;
        float atHalf, atEnd;
        // Beyond360 keeps full turns, so 720 must read as 720. Shortest may end on any equal
        // angle, such as 370 for 10.
        bool exact;  // compare raw angles, not orientations
    };
    const std::vector<Case> cases = {
        {0, 720, RotateMode::Beyond360, 360, 720, true},  // two full turns
        {0, -450, RotateMode::Beyond360, -225, -450, true},
        {0, 720, RotateMode::Shortest, 0, 0, false},      // already there: no turn
        {350, 10, RotateMode::Shortest, 0, 10, false},    // +20 through 0, not -340
        {10, 350, RotateMode::Shortest, 0, 350, false},
        {0, 270, RotateMode::Shortest, -45, -90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        obj->transform().SetLocalEulerAngles({0, 0, c.from});
        tween::LocalRotate(obj, {0, 0, c.to}, 1, c.mode).SetEase(Ease::Linear);
        float maxGap = 0;
        // Four steps cover the first half, and the largest turn away from the start is recorded on
        // the way.
        for (int i = 0; i < 4; ++i) {
            m.Step(DT);
            maxGap = std::max(maxGap, AngleGap(obj->transform().LocalEulerAngles().z, c.from));
        }
        const float half = obj->transform().LocalEulerAngles().z;
        Run(0.5f);
        const float end = obj->transform().LocalEulerAngles().z;
        if (c.exact) {
            EXPECT_NEAR(half, c.atHalf, 1e-3);
            EXPECT_NEAR(end, c.atEnd, 1e-3);
        } else {
            EXPECT_LT(AngleGap(half, c.atHalf), 1e-3);
            EXPECT_LT(AngleGap(end, c.atEnd), 1e-3);
            // From 350 to 10 the gap is 20 degrees, so at half time it may be at most 10 away; the
            // long way round would already be 170 away. From 0 to 720 the gap is zero, so the
            // object may not turn at all.
            EXPECT_LE(maxGap, AngleGap(c.to, c.from) / 2 + 1e-3);  // never further round than needed
        }
    }
}

TEST_F(TweenTest, PathPassesItsWaypointsAtConstantSpeed) {
    struct Case {
        const char* name;
        std::vector<Vector3> waypoints;
        float duration;
        std::vector<std::pair<float, Vector3>> samples;  // time -> position
    };
    // The start position counts as the first point of the path. In the second case 40 units take 4
    // s, so 10 units a second: after 2 s the object is 10 units up the second leg. Equal time per
    // leg would put it at the corner by then.
    const std::vector<Case> cases = {
        {"equal legs", {{10, 0, 0}, {10, 10, 0}, {20, 10, 0}}, 3,
         {{1, {10, 0, 0}}, {2, {10, 10, 0}}, {3, {20, 10, 0}}}},
        {"legs of 10 and 30", {{10, 0, 0}, {10, 30, 0}}, 4, {{0.5f, {5, 0, 0}}, {1, {10, 0, 0}}, {2, {10, 10, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        obj->transform().SetPosition({});
        tween::MovePath(obj, c.waypoints, c.duration).SetEase(Ease::Linear);
        float now = 0;
        for (const auto& [at, where] : c.samples) {
            Run(at - now);
            now = at;
            ExpectNear(obj->transform().Position(), where);
        }
    }
}

TEST_F(TweenTest, CatmullRomPathCurvesThroughEveryWaypoint) {
    const std::vector<Vector3> waypoints = {{10, 10, 0}, {20, 0, 0}, {30, 10, 0}};
    // A second object takes the same waypoints in straight lines, as a measure of how far the
    // curve departs from them.
    GameObject* straight = e.CreateObject("straight");
    Tween curve = tween::MovePath(obj, waypoints, 1, tween::PathType::CatmullRom, 20).SetEase(Ease::Linear);
    tween::MovePath(straight, waypoints, 1, tween::PathType::Linear).SetEase(Ease::Linear);
    // Starts huge so that the first distance measured replaces it.
    std::vector<float> nearest(waypoints.size(), 1e9f);
    float apart = 0;
    // The limit is twice the tween's length in steps, so a tween that never ended would fail the
    // test rather than hang it.
    for (int i = 0; i < 2000 && curve.IsActive(); ++i) {
        m.Step(0.001f);
        const Vector3 p = obj->transform().Position();
        for (size_t k = 0; k < waypoints.size(); ++k) nearest[k] = std::min(nearest[k], Vector3::Distance(p, waypoints[k]));
        apart = std::max(apart, Vector3::Distance(p, straight->transform().Position()));
    }
    // The path is a little over 42 units long and takes about 1000 steps, so neighbouring samples
    // are some 0.04 apart. A sample should therefore fall within 0.05 of a waypoint the curve
    // really passes through.
    for (float d : nearest) EXPECT_LT(d, 0.05f);
    // Both objects are compared at the same moment; a curve that fell back to straight lines would
    // stay close to zero.
    EXPECT_GT(apart, 0.5f);
    EXPECT_FALSE(curve.IsActive());
    ExpectNear(obj->transform().Position(), waypoints.back());
}

TEST_F(TweenTest, PathRunsInWorldOrLocalSpace) {
    GameObject* parent = e.CreateObject("parent");
    parent->transform().SetLocalPosition({100, 0, 0});
    obj->SetParent(parent);
    // The same waypoints are used twice, first in the parent's space and then in the world's, so
    // only the space can explain the different ends.
    tween::LocalMovePath(obj, {{0, 10, 0}, {10, 10, 0}}, 1);
    Run(1);
    ExpectNear(obj->transform().LocalPosition(), {10, 10, 0});
    tween::MovePath(obj, {{0, 10, 0}, {10, 10, 0}}, 1);
    Run(1);
    ExpectNear(obj->transform().Position(), {10, 10, 0});
    // World x 10 under a parent at 100 is local x 10 - 100 = -90.
    ExpectNear(obj->transform().LocalPosition(), {-90, 10, 0});
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndStartTweens) {
    float a = 0, b = 0, d = 0;
    int aCompleted = 0, bKilled = 0, dCompleted = 0;
    // The handles are declared first because the callbacks capture them by reference, and tb is
    // assigned only after the callback that kills it has been set.
    Tween ta, tb;
    ta = FloatTween(a, 10).SetId("a").OnUpdate([&] {
        tb.Kill();       // not stepped yet this frame
        ta.Kill(true);   // itself, from its own callback
        ta.Kill(true);   // and again: already over
    });
    ta.OnComplete([&] {
        ++aCompleted;
        // The new tween reuses the id of the one that is completing, which must not stop it or be
        // confused with it.
        FloatTween(d, 5, 0.5f).SetId("a").OnComplete([&] { ++dCompleted; });
    });
    tb = FloatTween(b, 10).OnKill([&] { ++bKilled; });
    m.Step(DT);
    // One step would have brought it to 1.25; the 10 comes from Kill(true) inside the callback.
    EXPECT_EQ(a, 10);
    // Once, even though the callback completes the tween twice.
    EXPECT_EQ(aCompleted, 1);
    EXPECT_EQ(bKilled, 1);
    // Killed before its turn in this step, so it never wrote a value.
    EXPECT_EQ(b, 0);
    EXPECT_EQ(d, 0);  // made during the step: its first step is the next one
    EXPECT_TRUE(tween::IsTweening("a"));  // the tween started from a's OnComplete
    // Four steps of 0.125 s, exactly the length of the new tween.
    Run(0.5f);
    EXPECT_EQ(d, 5);
    EXPECT_EQ(dCompleted, 1);
    EXPECT_EQ(m.ActiveCount(), 0u);
}

TEST_F(TweenTest, HandlesOutliveTheirTweenAndTheirManager) {
    Tween stale;
    {
        // While this engine lives its manager takes new tweens, so the handle refers to something
        // destroyed with the block.
        Engine inner;
        float v = 0;
        stale = FloatTween(v, 1);
        EXPECT_TRUE(stale.IsActive());
    }
    EXPECT_FALSE(stale.IsActive());
    // Setters on an ended handle must still chain and do nothing more.
    stale.SetEase(Ease::InBack).SetLoops(3).OnComplete([] {});
    stale.Kill(true);
    // Completion counts as done, so a routine awaiting this handle would go straight on.
    EXPECT_TRUE(stale.Completion().IsCompleted());
    // A null target gives an ended handle instead of a tween.
    EXPECT_FALSE(tween::Move(nullptr, {}, 1).IsActive());
}
