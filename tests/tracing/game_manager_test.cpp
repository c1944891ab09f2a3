/*
 * Plays the tracing game through a simulated pointer and checks the fill image, the stroke the
 * controller holds, and the trace. Setup builds a shape, its strokes and a CountingController and
 * runs the first frame; Down, Move and Up then act as the finger, in world coordinates. Tests that
 * loop over cases call Teardown after each one and empty paths before the next Setup.
 * GameManager::compoundShape is static and shared by all tests, so the fixture clears it at the
 * end.
 */
#include "tracing/game_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/audio_source.h"
#include "platform/engine/particle_system.h"
#include "shell/my_user_settings.h"
#include "tracing/compound_shape.h"
#include "tracing_fixture.h"

namespace tracingtest {
namespace {

using ABC::Tracing::FillMethod;

// Counts the hand-overs of a finished shape and, in a compound, takes up the next member.
class CountingController : public GameManager {
public:
    int completions = 0;
    // Only switches shape; it does not start the next member, so a test calls StartAutoTracing
    // itself. Without a compound, or after its last member, shape stays as it is.
    void OnShapeComplete() override {
        ++completions;
        if (auto* compound = compoundShape.Get(); compound && !compound->IsCompleted())
            shape = compound->shapes[compound->GetCurrentShapeIndex()];
    }
};

class GameManagerTest : public ::testing::Test {
protected:
    // The pointer is static and would otherwise still name an object of this test's scene when the
    // next test starts.
    ~GameManagerTest() override { GameManager::compoundShape = nullptr; }

    // One shape, its strokes, a controller holding it; the first frame starts everything.
    Path* Setup(std::vector<StrokeSetup> setups) {
        // Strokes are appended to paths, and the first entry is returned. A second Setup in one
        // test therefore needs paths.clear() before it, or the result would be a stroke of the
        // destroyed shape. At least one stroke must be given.
        shape = scene.MakeShape("A-upper");
        for (const StrokeSetup& s : setups) paths.push_back(scene.AddStroke(shape, s));
        gm = scene.MakeController<CountingController>(shape);
        GameObject* effects = scene.e.CreateObject("Effects");
        gm->effectsAudioSource = effects->AddComponent<AudioSource>();
        gm->correctSFX = std::make_shared<AudioClip>("stroke_complete", 0.25f);
        scene.Frames(1);
        return paths.front();
    }
    // Lifts the finger and removes the shape and controller, for the next case.
    void Teardown() {
        // The finger is lifted while the controller still exists, so the release is handled before
        // the objects go. Afterwards shape, gm and the entries of paths must not be used until
        // they are set again.
        scene.Up();
        engine::DestroyImmediate(shape->gameObject());
        engine::DestroyImmediate(gm->gameObject());
    }
    static Image* Fill(const Path* p) { return p->gameObject()->FindChild("Fill")->GetComponent<Image>(); }
    // An unrotated 4 by 4 square whose start lies on the ring at the fill origin, so pressing
    // there takes the stroke.
    static StrokeSetup Radial(int origin, bool clockwise) {
        StrokeSetup s;
        s.method = FillMethod::Radial;
        s.rotationZ = 0;
        s.rectSize = {4, 4};
        s.fillOrigin = origin;
        s.clockwise = clockwise;
        s.start = OnRing(OriginAngle(origin));
        return s;
    }
    // Origins 0 to 3 are bottom, right, top and left, as angles counted counter-clockwise from the
    // right. Other values would read outside the array.
    static float OriginAngle(int origin) { return std::array<float, 4>{270, 0, 90, 180}[origin]; }
    static Vector2 OnRing(float mathDegrees, float radius = 1.5f) {
        const float a = mathDegrees * DEG2RAD;
        return {radius * std::cos(a), radius * std::sin(a)};
    }
    int OneShots() const {
        int n = 0;
        for (const auto& l : scene.Lines("audio"))
            if (l["source"] == "oneshot" && l["clip"] == "stroke_complete") ++n;
        return n;
    }

    TracingScene scene;
    Shape* shape = nullptr;
    std::vector<Path*> paths;
    CountingController* gm = nullptr;
};

// The fill is the angle from the origin to the pointer in the fill direction, less
// radialAngleOffset, over 360. From the bottom (270) to 225 it is 315 degrees counter-clockwise,
// or 0.875, but 45 clockwise, or 0.125. With an offset of 30, the 90 degrees from 270 to 0 count
// as 60.
TEST_F(GameManagerTest, RadialFillIsTheAngleTravelledFromTheFillOrigin) {
    struct Case {
        int origin;
        bool clockwise;
        float radialAngleOffset;
        float pointer;  // math degrees around the centre
        float fill;
        float angleOffset;
    };
    const Case cases[] = {
        {0, true, 0, 180, 0.25f, 0},      {0, false, 0, 0, 0.25f, 0},      {1, true, 0, 270, 0.25f, 90},
        {1, false, 0, 90, 0.25f, -90},    {2, false, 0, 180, 0.25f, -180}, {2, true, 0, 270, 0.5f, -180},
        {3, false, 0, 270, 0.25f, 90},    {0, false, 30, 0, 60 / 360.f, 0}, {0, false, 0, 225, 0.875f, 0},
        {0, true, 0, 225, 0.125f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << (c.clockwise ? " cw" : " ccw") << " at " << c.pointer);
        paths.clear();
        Path* p = Setup({Radial(c.origin, c.clockwise)});
        // The cases jump to their angle in one move, which the quarter restriction would refuse
        // for the larger ones.
        p->quarterRestriction = false;
        p->radialAngleOffset = c.radialAngleOffset;
        p->completeOffset = 2;  // never completes: the raw value stays
        scene.Down(OnRing(OriginAngle(c.origin)));
        ASSERT_EQ(gm->path.Get(), p);
        scene.Move(OnRing(c.pointer));
        EXPECT_NEAR(Fill(p)->FillAmount(), c.fill, 1e-4f);
        EXPECT_NEAR(gm->fillAmount, c.fill, 1e-4f);
        EXPECT_FLOAT_EQ(gm->angleOffset, c.angleOffset);
        EXPECT_FLOAT_EQ(gm->clockWiseSign, c.clockwise ? 1.0f : -1.0f);
        Teardown();
    }
}

// targetQuarter is the largest angle accepted next. In the second run the bound is 90 when the
// pointer jumps to 270, so the image shows 0 and the bound stays; 30 and 60 are then accepted, and
// 60 raises it to 180. Falling back to 20 lowers it to 90 again. The first run ends at 300
// degrees, or 0.833, which is still short of completion.
TEST_F(GameManagerTest, TheQuarterRestrictionAcceptsOnlyTheNextQuarter) {
    struct Step {
        float travelled;  // degrees counter-clockwise from the bottom
        float fill;       // shown on the image
        float targetQuarter;
    };
    const std::vector<std::pair<const char*, std::vector<Step>>> runs = {
        {"in order", {{10, 10 / 360.f, 90}, {60, 60 / 360.f, 180}, {120, 120 / 360.f, 270}, {180, 0.5f, 360},
                      {240, 240 / 360.f, 360}, {300, 300 / 360.f, 360}}},
        {"jump to three quarters", {{10, 10 / 360.f, 90}, {270, 0, 90}, {30, 30 / 360.f, 90}, {60, 60 / 360.f, 180}}},
        {"back below 45", {{60, 60 / 360.f, 180}, {120, 120 / 360.f, 270}, {20, 20 / 360.f, 90}}},
    };
    for (const auto& [name, steps] : runs) {
        SCOPED_TRACE(name);
        paths.clear();
        Path* p = Setup({Radial(0, false)});
        scene.Down(OnRing(270));
        for (const Step& s : steps) {
            scene.Move(OnRing(270 + s.travelled));
            EXPECT_NEAR(Fill(p)->FillAmount(), s.fill, 1e-4f) << "at " << s.travelled;
            EXPECT_FLOAT_EQ(gm->targetQuarter, s.targetQuarter) << "at " << s.travelled;
        }
        EXPECT_FALSE(p->completed);
        Teardown();
    }
}

// 320 degrees would be a fill of 0.889, enough to complete the stroke, but the bound is still 90.
// The image drops to 0 while gm->fillAmount keeps the 30 / 360 of the last accepted step, so the
// two may differ.
TEST_F(GameManagerTest, ARejectedRadialStepLeavesTheLastFillAmountAndTestsNoCompletion) {
    Path* p = Setup({Radial(0, false)});
    scene.Down(OnRing(270));
    scene.Move(OnRing(270 + 30));
    scene.Move(OnRing(270 + 320));  // beyond the bound: shows 0
    EXPECT_FLOAT_EQ(Fill(p)->FillAmount(), 0);
    EXPECT_NEAR(gm->fillAmount, 30 / 360.f, 1e-4f);
    EXPECT_FALSE(p->completed);
}

TEST_F(GameManagerTest, TracingARadialStrokeRoundInOrderCompletesIt) {
    Path* p = Setup({Radial(0, false)});
    scene.Down(OnRing(270));
    // Steps of 20 degrees let the quarter bound rise ahead of the finger. The loop stops at
    // completion, because by then the controller has let go of the stroke.
    for (float a = 20; a <= 320 && !p->completed; a += 20) scene.Move(OnRing(270 + a));
    EXPECT_TRUE(p->completed);
    scene.Frames(20);
    EXPECT_FLOAT_EQ(Fill(p)->FillAmount(), 1);
}

// The stroke runs from x = -2 to x = 2, so a pointer at 1.2 gives (1.2 + 2) / 4 = 0.8. With flip
// the distance counts from the other end: (2 - 1) / 4 = 0.25. The pointer is first moved onto the
// stroke's axis and held between its ends.
TEST_F(GameManagerTest, LinearFillIsTheClampedDistanceFromTheStartEnd) {
    struct Row {
        Vector2 pointer;
        float fill;
        Vector2 clamped;
    };
    const std::pair<bool, std::vector<Row>> runs[] = {
        {false, {{{-2, 0}, 0, {-2, 0}}, {{0, 0}, 0.5f, {0, 0}}, {{1, 0.5f}, 0.75f, {1, 0}},
                 {{-3, 0.2f}, 0, {-2, 0}}, {{1.2f, -0.3f}, 0.8f, {1.2f, 0}}}},
        {true, {{{2, 0}, 0, {2, 0}}, {{1, 0}, 0.25f, {1, 0}}, {{-1, 0.4f}, 0.75f, {-1, 0}}, {{3, 0}, 0, {2, 0}}}},
    };
    for (const auto& [flip, rows] : runs) {
        SCOPED_TRACE(flip ? "flip" : "no flip");
        paths.clear();
        StrokeSetup setup;
        setup.start = flip ? Vector2{2, 0} : Vector2{-2, 0};
        // Wide enough that the points beyond the ends, such as (-3, 0.2), still touch the body;
        // otherwise the stroke would be released instead of clamped.
        setup.bodyRadius = 3.5f;
        Path* p = Setup({setup});
        p->flip = flip;
        scene.Down(setup.start);
        for (const Row& r : rows) {
            scene.Move(r.pointer);
            EXPECT_NEAR(Fill(p)->FillAmount(), r.fill, 1e-4f) << r.pointer.x << "," << r.pointer.y;
            EXPECT_NEAR(gm->_clickPostion.x, r.clamped.x, 1e-4f);
            EXPECT_NEAR(gm->_clickPostion.y, r.clamped.y, 1e-4f);
        }
        Teardown();
    }
}

// The two moves lie on either side of the threshold: (1.36 + 2) / 4 = 0.84 does not complete and
// (1.44 + 2) / 4 = 0.86 does. With a second stroke still to trace, the stroke sound plays and the
// shape is not handed over.
TEST_F(GameManagerTest, AStrokeCompletesAtItsThresholdFillsOnAndOpensTheNext) {
    StrokeSetup second;
    second.name = "Path2";
    second.position = {0, 2};
    second.start = {-2, 2};
    second.bodyRadius = 1;
    Path* p = Setup({StrokeSetup{}, second});
    scene.Down({-2, 0});
    scene.Move({1.36f, 0});  // 0.84
    EXPECT_FALSE(p->completed);
    EXPECT_EQ(OneShots(), 0);
    scene.Move({1.44f, 0});  // 0.86
    EXPECT_TRUE(p->completed);
    EXPECT_EQ(gm->path.Get(), nullptr);
    EXPECT_FALSE(p->gameObject()->FindChild("Numbers")->FindChild("Number")->ActiveSelf());
    EXPECT_TRUE(paths[1]->gameObject()->FindChild("Start")->GetComponent<Collider2D>()->enabled());
    EXPECT_FALSE(p->gameObject()->FindChild("Start")->GetComponent<Collider2D>()->enabled());
    EXPECT_EQ(OneShots(), 1);
    EXPECT_EQ(gm->completions, 0);
    // The image is not full at completion; it fills the remaining 0.14 over the following frames.
    scene.Frames(8);
    EXPECT_FLOAT_EQ(Fill(p)->FillAmount(), 1);
}

// A point stroke needs no movement, only one more frame with the finger down. The path is empty in
// both cases, so completed is what tells finishing from letting go.
TEST_F(GameManagerTest, APointStrokeCompletesTheFrameAfterItIsTakenUnlessTheFingerLifts) {
    StrokeSetup dot;
    dot.method = FillMethod::Point;
    dot.start = {0, 0};
    dot.bodyRadius = 0.5f;
    for (bool lift : {false, true}) {
        SCOPED_TRACE(lift ? "lifted" : "held");
        paths.clear();
        Path* p = Setup({dot});
        scene.Down({0, 0});
        EXPECT_EQ(gm->path.Get(), p);
        EXPECT_FALSE(p->completed);
        if (lift)
            scene.Up();
        else
            scene.Frames(1);
        EXPECT_EQ(p->completed, !lift);
        EXPECT_EQ(gm->path.Get(), nullptr);
        Teardown();
    }
}

TEST_F(GameManagerTest, ATapPressedAndLiftedInOneFrameLetsGoOfTheStrokeInThatFrame) {
    StrokeSetup dot;
    dot.method = FillMethod::Point;
    dot.start = {0, 0};
    dot.bodyRadius = 0.5f;
    const std::pair<const char*, StrokeSetup> cases[] = {{"linear", StrokeSetup{}}, {"point", dot}};
    for (const auto& [name, setup] : cases) {
        SCOPED_TRACE(name);
        paths.clear();
        Path* p = Setup({setup});
        GameObject* glow = scene.e.CreateObject("BrightEffect");
        auto* particles = glow->AddComponent<ParticleSystem>(ParticleKind::Glow);
        gm->brightEffect = glow;
        // A touchpad's tap-to-click: both events before one frame.
        scene.e.input().ReportPointerDown(TracingScene::Screen(setup.start));
        scene.e.input().ReportPointerUp(TracingScene::Screen(setup.start));
        // This one frame sees both events. The release must be handled after the press has taken
        // the stroke, or the stroke would stay held with no button down.
        scene.Frames(1);
        EXPECT_EQ(gm->path.Get(), nullptr);
        EXPECT_FALSE(scene.CursorShown(*gm));
        EXPECT_FALSE(particles->EmissionEnabled());
        // Moving with no button down must not fill (or complete) anything.
        scene.Move({2, 0});
        // A held point stroke completes one frame after it is taken, so two frames are enough to
        // expose one that was not let go.
        scene.Frames(2);
        EXPECT_FALSE(p->completed);
        EXPECT_FLOAT_EQ(Fill(p)->FillAmount(), 0);
        engine::DestroyImmediate(glow);
        Teardown();
    }
}

// The drain takes 0.02 a frame, and the frame of the lift already counts: 0.6 becomes 0.58, and
// five more frames leave 0.48. Taking the stroke again does not reset the fill; only the next move
// does, here to (-1 + 2) / 4 = 0.25.
TEST_F(GameManagerTest, LiftingDrainsTheStrokeUntilItsStartIsTouchedAgain) {
    Path* p = Setup({StrokeSetup{}});
    scene.Down({-2, 0});
    scene.Move({0.4f, 0});
    ASSERT_NEAR(Fill(p)->FillAmount(), 0.6f, 1e-4f);
    scene.Up();
    EXPECT_EQ(gm->path.Get(), nullptr);
    EXPECT_NEAR(Fill(p)->FillAmount(), 0.58f, 1e-4f);
    scene.Frames(5);
    EXPECT_NEAR(Fill(p)->FillAmount(), 0.48f, 1e-4f);
    scene.Down({-2, 0});
    EXPECT_EQ(gm->path.Get(), p);
    EXPECT_NEAR(Fill(p)->FillAmount(), 0.48f, 1e-4f) << "the drain stops where it is";
    scene.Move({-1, 0});
    EXPECT_NEAR(Fill(p)->FillAmount(), 0.25f, 1e-4f) << "the next move sets the fill from the pointer";
}

TEST_F(GameManagerTest, LeavingEveryColliderReleasesTheStroke) {
    Path* p = Setup({StrokeSetup{}});
    scene.Down({-2, 0});
    scene.Move({0, 0});
    scene.Move({0, 3});  // off the body
    EXPECT_EQ(gm->path.Get(), nullptr);
    EXPECT_FLOAT_EQ(gm->targetQuarter, 90);
    // Draining from 0.5 at 0.02 a frame takes 25 frames, so 30 reach the bottom.
    scene.Frames(30);
    EXPECT_FLOAT_EQ(Fill(p)->FillAmount(), 0);
}

// A touch on the body shows the cursor but takes no stroke, so moving on from there fills nothing.
TEST_F(GameManagerTest, TouchingTheBodyOrAStrokeThatIsNotDueTakesNothing) {
    StrokeSetup second;
    second.name = "Path2";
    second.position = {0, 3};
    second.start = {-2, 3};
    second.bodyRadius = 0.5f;
    Path* first = Setup({StrokeSetup{}, second});
    scene.Down({0, 0.5f});  // the body of the due stroke
    EXPECT_TRUE(scene.CursorShown(*gm));
    EXPECT_EQ(gm->path.Get(), nullptr);
    scene.Move({1, 0});
    EXPECT_FLOAT_EQ(Fill(first)->FillAmount(), 0);
    scene.Up();
    EXPECT_FALSE(scene.CursorShown(*gm));

    paths[1]->EnableStartCollider();  // open it by hand: the first stroke is still due
    scene.Down({-2, 3});
    // The start was hit, so the refusal comes from the stroke order and not from a missed
    // collider. The fill image must stay empty too, so that no stroke is left half taken.
    EXPECT_EQ(gm->hit2d.tag, "Start");
    EXPECT_EQ(gm->path.Get(), nullptr);
    EXPECT_EQ(gm->pathFillImage.Get(), nullptr);
}

TEST_F(GameManagerTest, TheNextStrokeIsTakenWithoutLiftingWhenTheFingerRestsOnItsStart) {
    StrokeSetup up;  // from (2, 0) up to (2, 3)
    up.name = "Path2";
    up.position = {2, 1.5f};
    up.rotationZ = 180;
    up.rectSize = {0.2f, 3};
    up.start = {2, 0};
    up.bodyRadius = 1.6f;
    Path* first = Setup({StrokeSetup{}, up});
    gm->currentPencil = scene.e.CreateObject("Pencil")->AddComponent<ABC::Tracing::Pencil>();
    gm->currentPencil->value = Color{0, 0, 1, 1};
    scene.Down({-2, 0});
    scene.Move({0, 0});
    // This single move fills the first stroke to 3.9 / 4 = 0.975, which completes it and opens the
    // second. The pointer is then 0.1 from the second start, so that stroke is taken without a new
    // press.
    scene.Move({1.9f, 0});
    EXPECT_TRUE(first->completed);
    EXPECT_EQ(gm->path.Get(), paths[1]);
    EXPECT_EQ(Fill(paths[1])->color, (Color{0, 0, 1, 1})) << "takes the pencil's colour";
    scene.Move({2, 1.5f});
    EXPECT_NEAR(Fill(paths[1])->FillAmount(), 0.5f, 1e-4f);
}

TEST_F(GameManagerTest, TheLastStrokeHandsTheShapeOverAndTracesIt) {
    Path* p = Setup({StrokeSetup{}});
    scene.Down({-2, 0});
    scene.Move({2, 0});
    EXPECT_TRUE(p->completed);
    EXPECT_TRUE(shape->completed);
    EXPECT_EQ(gm->completions, 1);
    EXPECT_EQ(OneShots(), 0) << "the shape's own completion takes the place of the stroke sound";
    const auto lines = scene.Lines("shape");
    ASSERT_EQ(lines.size(), 1u);
    // The time is copied from the line itself, so its value is not checked, but any further key
    // would make the comparison fail.
    EXPECT_EQ(lines[0], (nlohmann::json{{"ev", "shape"}, {"name", "A-upper"}, {"action", "complete"}, {"t", lines[0]["t"]}}));
}

// Completing a makes CountingController move shape on to b, and completing b completes the
// compound. Its line must follow b's, and only that line has "compound" set to true.
TEST_F(GameManagerTest, ACompoundShapeAddsItsOwnLineAfterItsLastMember) {
    GameObject* group = scene.e.CreateObject("ab-word");
    auto* compound = group->AddComponent<ABC::Tracing::CompoundShape>();
    GameManager::compoundShape = compound;
    Shape* a = scene.MakeShape("a-lower");
    Shape* b = scene.MakeShape("b-lower");
    StrokeSetup low;
    StrokeSetup high;
    high.position = {0, 3};
    high.start = {-2, 3};
    scene.AddStroke(a, low);
    scene.AddStroke(b, high);
    compound->shapes = {a, b};
    gm = scene.MakeController<CountingController>(a);
    gm->StartAutoTracing(a);
    scene.Frames(1);
    scene.Down({-2, 0});
    scene.Move({2, 0});
    scene.Up();
    EXPECT_EQ(gm->shape.Get(), b);
    gm->StartAutoTracing(b);
    scene.Down({-2, 3});
    scene.Move({2, 3});
    std::vector<std::string> names;
    for (const auto& l : scene.Lines("shape"))
        names.push_back(l["name"].get<std::string>() + (l.value("compound", false) ? " (compound)" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"a-lower", "b-lower", "ab-word (compound)"}));
}

// At 60 frames a second, 55 frames after the lift (0.92 s) the hand is still hidden and after 65
// (1.08 s) it is back.
TEST_F(GameManagerTest, TheDemonstrationComesBackASecondAfterLiftingUnlessAStartIsTouched) {
    Setup({StrokeSetup{}});
    GameObject* glow = scene.e.CreateObject("BrightEffect");
    auto* particles = glow->AddComponent<ParticleSystem>(ParticleKind::Glow);
    particles->loop = true;
    gm->brightEffect = glow;
    GameObject* hand = shape->tracingHandObject.Get();
    scene.Frames(15);
    ASSERT_TRUE(hand->ActiveSelf()) << "the first demonstration";
    scene.Down({0, 0.5f});
    EXPECT_TRUE(particles->IsEmitting());
    EXPECT_FALSE(hand->ActiveSelf()) << "a touch hides the demonstration";
    scene.Up();
    EXPECT_FALSE(particles->EmissionEnabled());
    scene.Frames(55);
    EXPECT_FALSE(hand->ActiveSelf());
    scene.Frames(10);
    EXPECT_TRUE(hand->ActiveSelf());

    scene.Down({0, 0.5f});
    scene.Up();
    scene.Frames(30);
    scene.Down({-2, 0});  // takes the stroke and drops the pending demonstration
    EXPECT_EQ(gm->path.Get(), paths[0]);
    EXPECT_FALSE(hand->ActiveSelf());
    // With the 30 frames before the touch this makes 90 since the lift, well past the second, so a
    // demonstration still pending would have shown by now.
    scene.Frames(60);
    EXPECT_FALSE(hand->ActiveSelf());
}

}  // namespace
}  // namespace tracingtest

namespace tracingtest {
namespace {

// The second stroke matters here: completing a shape's last stroke plays no stroke sound anyway,
// so with one stroke this test would pass whatever the switch says.
TEST_F(GameManagerTest, WithTheMusicSwitchOffTheStrokeSoundIsSilent) {
    StrokeSetup second;
    second.name = "Path2";
    second.position = {0, 3};
    second.start = {-2, 3};
    second.bodyRadius = 0.5f;
    Setup({StrokeSetup{}, second});
    scene.e.CreateObject("settings")->AddComponent<MyUserSettings>()->isBGMuiscOn = false;
    scene.Down({-2, 0});
    scene.Move({2, 0});
    EXPECT_TRUE(paths[0]->completed);
    EXPECT_EQ(OneShots(), 0);
}

}  // namespace
}  // namespace tracingtest
