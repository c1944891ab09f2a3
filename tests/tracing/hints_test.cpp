// The hint registry and its two hints on the headless engine: the shown-once rule, the hints on screen, what
// each hint does to its pointer or hand, and a new 3D hint taking the old one's place.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/animator.h"
#include "platform/engine/canvas.h"
#include "platform/tween/tweens.h"
#include "scenes/hint_templates.h"
#include "tracing/helper2d.h"
#include "tracing/helper3d.h"
#include "tracing/helper_manager.h"
#include "tracing_fixture.h"

namespace tracingtest {
namespace {

using ABC::Tracing::Helper;
using ABC::Tracing::Helper2D;
using ABC::Tracing::Helper3D;
using ABC::Tracing::HelperManager;

// The hand's depth is checked against this: with zPos left alone the hand is expected at -10 + 2 =
// -8, and with zPos set to 3 at -10 + 3 = -7.
constexpr float CAMERA_Z = -10;  // the fixture's camera

// A hint that only counts how often it was hidden.
class CountingHelper final : public Helper {
public:
    // A count rather than a flag, so that a test can tell a hint hidden once from one hidden
    // twice.
    int hidden = 0;
    void HideHelper() override { ++hidden; }
};

// The fixture puts one manager, a canvas with a cell, and one hint of either kind into a headless
// scene. The members are public because the lambdas in the shown-once cases reach them through a
// HintsTest reference, which protected access would refuse even inside a derived test.
class HintsTest : public ::testing::Test {
public:
    HintsTest() {
        GameObject* o = scene.e.CreateObject("HelperManager");
        manager = o->AddComponent<HelperManager>();
        GameObject* canvas = scene.e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        cell = scene.e.CreateObject("Cell", canvas);
        cell->AddRect().sizeDelta = {120, 120};
        cell->rect()->anchoredPosition = {-300, 100};
        hint2d = scenes::BuildHelper2D(canvas, cell);
        hint3d = scenes::BuildHelper3D();
        pointer = hint2d->helperTransform.Get();
        hand = hint3d->helperObj.Get();
    }
    // Showing the hint under its id puts it on the manager's ActiveHelpers list. Each call makes a
    // new object, so the same id can be on the list twice.
    CountingHelper* Counting(const std::string& id) {
        auto* h = scene.e.CreateObject("Counting")->AddComponent<CountingHelper>();
        h->ShowHelper(id);
        return h;
    }
    // Looked up below the hand on every call, before a hint is shown as well as after; the tap
    // test uses it to switch the animator off first.
    Animator* HandAnimator() const { return hand->GetComponentInChildren<Animator>(true); }
    GameObject* Stars() const { return hand->FindChild(scenes::HintNames::STARS); }

    TracingScene scene;
    HelperManager* manager = nullptr;
    GameObject* cell = nullptr;
    GameObject* pointer = nullptr;
    GameObject* hand = nullptr;
    Helper2D* hint2d = nullptr;
    Helper3D* hint3d = nullptr;
};

// Compares axis by axis, so the tolerance is a box and not a distance: with 3, a point off by (3,
// 3, 0), about 4.2 away, still passes.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(HintsTest, ANewIdAnswersNotShownAndGetsARecordOnce) {
    EXPECT_FALSE(manager->IsHelperShown("table"));
    // The first question creates the record, so asking again must find that record and not add a
    // second one.
    EXPECT_FALSE(manager->IsHelperShown("table"));
    ASSERT_EQ(manager->scenesCounters.size(), 1u);
    EXPECT_EQ(manager->scenesCounters[0].scene, "table");
    EXPECT_FALSE(manager->scenesCounters[0].isHelperShown);
    manager->SetHelperIsShown("table");
    EXPECT_TRUE(manager->IsHelperShown("table"));
    // Asking about another id is what brings the record count to 2.
    EXPECT_FALSE(manager->IsHelperShown("game"));
    EXPECT_EQ(manager->scenesCounters.size(), 2u);
}

TEST_F(HintsTest, MarkingShownMarksEveryRecordOfTheIdAndKeepsAnIdThatHadNone) {
    // The records are written directly because two records with one id cannot be had by asking,
    // which adds an id once.
    manager->scenesCounters = {{"a", false}, {"b", false}, {"a", false}};
    manager->SetHelperIsShown("a");
    EXPECT_TRUE(manager->scenesCounters[0].isHelperShown);
    EXPECT_FALSE(manager->scenesCounters[1].isHelperShown);
    EXPECT_TRUE(manager->scenesCounters[2].isHelperShown);
    // A hint shown without the shown-once test has no record; being marked shown must still stick.
    manager->SetHelperIsShown("fresh");
    EXPECT_TRUE(manager->IsHelperShown("fresh"));
}

TEST_F(HintsTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsRecords) {
    // The answer is not needed; the call gives the first manager a record whose survival can be
    // checked at the end.
    manager->IsHelperShown("kept");
    auto* second = scene.e.CreateObject("Another")->AddComponent<HelperManager>();
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle and
    // could not be tested.
    Ref<HelperManager> secondRef = second;
    // The check waits a frame, so a removal that is carried out at the end of the frame has
    // happened by then.
    scene.Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(HelperManager::Instance(), manager);
    EXPECT_EQ(manager->scenesCounters.size(), 1u);
}

TEST_F(HintsTest, RemoveHelperHidesTheFirstHintOfThatIdOnly) {
    // The two hints with id "x" stand on either side of "y" in the list, so the test sees both
    // that the earlier one goes first and that another id is passed over.
    CountingHelper* first = Counting("x");
    CountingHelper* other = Counting("y");
    CountingHelper* second = Counting("x");
    ASSERT_EQ(manager->ActiveHelpers.size(), 3u);
    manager->RemoveHelper("x", false);
    EXPECT_EQ(first->hidden, 1);
    EXPECT_EQ(second->hidden, 0);
    EXPECT_EQ(other->hidden, 0);
    EXPECT_EQ(manager->ActiveHelpers.size(), 2u);
    EXPECT_FALSE(manager->IsHelperShown("x")) << "removed without marking";
    manager->RemoveHelper("x", true);
    EXPECT_EQ(second->hidden, 1);
    EXPECT_TRUE(manager->IsHelperShown("x"));
    // An id that is not on the list takes nothing off it: of the three hints two are gone, and "y"
    // is the one left.
    manager->RemoveHelper("missing", true);
    EXPECT_EQ(manager->ActiveHelpers.size(), 1u);
}

TEST_F(HintsTest, HideWhenSceneLoadsHidesEveryHintOnScreenAndEmptiesTheList) {
    CountingHelper* a = Counting("a");
    CountingHelper* b = Counting("b");
    // A real hint joins the counting ones, so hiding is also seen on an object that goes inactive.
    hint2d->ShowHelper("pointer", false);
    ASSERT_TRUE(pointer->ActiveSelf());
    manager->HideWhenSceneLoads();
    EXPECT_EQ(a->hidden, 1);
    EXPECT_EQ(b->hidden, 1);
    EXPECT_FALSE(pointer->ActiveSelf());
    EXPECT_TRUE(manager->ActiveHelpers.empty());
    // The list is empty now, so a second call must leave the count at 1.
    manager->HideWhenSceneLoads();
    EXPECT_EQ(a->hidden, 1) << "a hint already off the list is not hidden again";
}

// Each way of showing a hint that keeps to the shown-once rule, and whether its object shows.
struct ShownOnceCase {
    // Used in the failure trace and also to build the id the case runs with.
    const char* name;
    // Takes the id as an argument so that the test can run the same way of showing twice, before
    // and after the id is marked.
    std::function<void(HintsTest&, const std::string&)> show;
    std::function<bool(HintsTest&)> visible;
};

TEST_F(HintsTest, OnceRemovedAsShownNoShowOfThatIdDoesAnything) {
    const std::vector<ShownOnceCase> cases = {
        {"2D still", [](HintsTest& t, const std::string& id) { t.hint2d->ShowHelper(id, false); },
         [](HintsTest& t) { return t.pointer->ActiveSelf(); }},
        {"2D moving", [](HintsTest& t, const std::string& id) { t.hint2d->ShowHelper(id, true); },
         [](HintsTest& t) { return t.pointer->ActiveSelf(); }},
        {"3D tap", [](HintsTest& t, const std::string& id) { t.hint3d->ShowHelper(id, Vector2{1, 1}, 0.5f); },
         [](HintsTest& t) { return t.hand->ActiveSelf(); }},
        {"3D glide",
         [](HintsTest& t, const std::string& id) { t.hint3d->ShowHelper(id, Vector2{1, 1}, Vector2{2, 2}, 0.5f); },
         [](HintsTest& t) { return t.hand->ActiveSelf(); }},
    };
    for (const ShownOnceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one manager, so each needs an id of its own; with a common id the first
        // case would mark it and the later ones could not show at all.
        const std::string id = std::string("hint ") + c.name;
        c.show(*this, id);
        ASSERT_TRUE(c.visible(*this)) << "a new id shows";
        manager->RemoveHelper(id, true);
        EXPECT_FALSE(c.visible(*this));
        // Counted after the removal, so an unchanged number after the second show means that the
        // refused hint was not put on the list.
        const size_t onScreen = manager->ActiveHelpers.size();
        c.show(*this, id);
        EXPECT_FALSE(c.visible(*this));
        EXPECT_EQ(manager->ActiveHelpers.size(), onScreen) << "nor is it registered";
    }
}

TEST_F(HintsTest, ThePointerGlidesOntoItsTargetInASecondAndStartsOverUntilHidden) {
    const Vector3 rest = pointer->transform().LocalPosition();
    const Vector3 goal = cell->transform().LocalPosition();
    // The scale is spoiled on purpose: showing the hint has to set it back to 1.
    pointer->transform().SetLocalScale({0.3f, 0.3f, 1});
    hint2d->ShowHelper("table", true);
    EXPECT_TRUE(pointer->ActiveSelf());
    EXPECT_EQ(pointer->transform().LocalScale().x, 1);
    EXPECT_EQ(hint2d->id, "table");
    ASSERT_EQ(manager->ActiveHelpers.size(), 1u);
    // Half of the one-second glide, where the pointer must have left its rest but not yet reached
    // the cell.
    scene.Frames(30);
    const Vector3 half = pointer->transform().LocalPosition();
    EXPECT_GT(Vector3::Distance(half, rest), 1);
    EXPECT_GT(Vector3::Distance(half, goal), 1);
    // That makes 59 frames, one short of the 60 in a second, so the pointer is almost on the goal.
    // The 3 frames after it reach 62, just into the second round.
    scene.Frames(29);
    ExpectNear(pointer->transform().LocalPosition(), goal, 3);
    scene.Frames(3);
    EXPECT_LT(Vector3::Distance(pointer->transform().LocalPosition(), rest), 20) << "the glide starts over";
    hint2d->HideHelper();
    EXPECT_FALSE(pointer->ActiveSelf());
    const Vector3 stopped = pointer->transform().LocalPosition();
    // An inactive pointer might stand still merely because it is inactive. Switching it back on
    // shows that hiding ended the glide: a tween still alive would move it during the next 10
    // frames.
    pointer->SetActive(true);
    scene.Frames(10);
    ExpectNear(pointer->transform().LocalPosition(), stopped);
}

TEST_F(HintsTest, AStillPointerStaysWhereItRests) {
    const Vector3 rest = pointer->transform().LocalPosition();
    hint2d->ShowHelper("still", false);
    // Half a second, the time at which a moving pointer would be clearly away from its rest.
    scene.Frames(30);
    ExpectNear(pointer->transform().LocalPosition(), rest);
}

TEST_F(HintsTest, TheNewestPointerIsTheInstance) {
    EXPECT_EQ(Helper2D::Instance(), hint2d);
    // Built with neither canvas nor target, which the builder accepts; the check needs nothing but
    // the newer instance.
    Helper2D* newer = scenes::BuildHelper2D(nullptr, nullptr);
    EXPECT_EQ(Helper2D::Instance(), newer);
}

TEST_F(HintsTest, TheTappingHandStandsInFrontOfTheCameraWithItsAnimatorOn) {
    // A glide leaves the animator off, so the tap is started from that state and must switch it on
    // itself.
    HandAnimator()->SetEnabled(false);
    hint3d->ShowHelper("tap", Vector2{1.5f, -2}, 0.6f);
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_TRUE(HandAnimator()->enabled());
    EXPECT_FALSE(Stars()->ActiveSelf());
    ASSERT_TRUE(hint3d->stars);
    EXPECT_EQ(hint3d->stars->gameObject(), Stars()) << "the first sprite below the hand";
    ExpectNear(hand->transform().Position(), {1.5f, -2, CAMERA_Z + 2});
    ExpectNear(hand->transform().LocalScale(), {0.6f, 0.6f, 0.6f});
    // The animator is running now, and it must not shift the hand away from the tapped spot.
    scene.Frames(20);
    ExpectNear(hand->transform().Position(), {1.5f, -2, CAMERA_Z + 2});
    // The tap ends with a burst of stars that goes out again.
    scene.e.RunFor(0.6f);  // past the end of the first tap, at 0.9 s
    EXPECT_TRUE(Stars()->ActiveSelf());
    scene.e.RunFor(0.4f);
    EXPECT_FALSE(Stars()->ActiveSelf());
}

TEST_F(HintsTest, TheGlidingHandGoesFromStartToEndInOneAndAHalfSecondsOverAndOver) {
    // Set before the hint is shown, because the hand is placed at this depth as soon as ShowHelper
    // returns.
    hint3d->zPos = 3;
    hint3d->ShowHelper("glide", Vector2{-1, 0}, Vector2{2, 1}, 1);
    EXPECT_FALSE(HandAnimator()->enabled());
    EXPECT_FALSE(Stars()->ActiveSelf());
    ExpectNear(hand->transform().Position(), {-1, 0, CAMERA_Z + 3});
    // Stops half a frame short of 1.5 s, before the hand can jump back to the start.
    scene.e.RunFor(1.5f - 0.5f / 60);
    ExpectNear(hand->transform().Position(), {2, 1, CAMERA_Z + 3}, 0.02f);
    // Two frames carry the run over the restart. An even glide covers about 3.16 / 90 = 0.035
    // units a frame, so 0.1 leaves room for nearly three frames.
    scene.Frames(2);
    EXPECT_LT(Vector3::Distance(hand->transform().Position(), {-1, 0, CAMERA_Z + 3}), 0.1f);
    hint3d->HideHelper();
    EXPECT_FALSE(hand->ActiveSelf());
    // An inactive hand could still have a tween attached, so its end is checked separately.
    EXPECT_FALSE(tween::IsTweening(hand));
}

TEST_F(HintsTest, TheAlphabetHandFollowsThePathEveryTimeEvenForAShownId) {
    // With "A" marked, an ordinary ShowHelper would do nothing; the alphabet hint must show all
    // the same.
    manager->SetHelperIsShown("A");
    // ShowAlphabetHelper takes no id, so the hint has to carry it beforehand.
    hint3d->id = "A";
    const std::vector<Vector3> path = {{-1, -1, CAMERA_Z + 2}, {0, 1, CAMERA_Z + 2}, {1, -1, CAMERA_Z + 2}};
    hint3d->ShowAlphabetHelper(path, 0.8f);
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_FALSE(HandAnimator()->enabled());
    ExpectNear(hand->transform().Position(), path[0]);
    ExpectNear(hand->transform().LocalScale(), {0.8f, 0.8f, 0.8f});
    // It passes near the top point half way (the curve is symmetric) and ends on the last one at 2 s.
    float nearestToTop = 1e9f;
    // Stops at 119 frames, one short of the 120 in 2 s. The smallest distance is kept over the
    // frames because no particular frame is sure to land on the top point.
    for (int i = 0; i < 119; ++i) {
        scene.Frames(1);
        nearestToTop = std::min(nearestToTop, Vector3::Distance(hand->transform().Position(), path[1]));
    }
    EXPECT_LT(nearestToTop, 0.05f);
    ExpectNear(hand->transform().Position(), path[2], 0.05f);
    scene.Frames(2);
    EXPECT_LT(Vector3::Distance(hand->transform().Position(), path[0]), 0.15f) << "and starts over";
}

TEST_F(HintsTest, ATapAfterAGlideStaysOnItsSpot) {
    hint3d->ShowHelper("glide first", Vector2{-1, 0}, Vector2{2, 1}, 1);
    // A third of a second into a glide of 1.5 s, so its tween is still running when the tap
    // starts. If the tap left it alive, it would drag the hand off the new spot.
    scene.Frames(20);
    hint3d->ShowHelper("then tap", Vector2{0.5f, 0.5f}, 1);
    scene.Frames(40);
    ExpectNear(hand->transform().Position(), {0.5f, 0.5f, CAMERA_Z + 2});
    EXPECT_TRUE(HandAnimator()->enabled());
}

TEST_F(HintsTest, AnAlphabetHintWithNoPathIsReportedAndShowsNothing) {
    hint3d->ShowAlphabetHelper({}, 1);
    EXPECT_FALSE(hand->ActiveSelf());
    // Has to stop the test when it fails, since back() on an empty trace is undefined.
    ASSERT_FALSE(scene.trace.empty());
    EXPECT_EQ(scene.trace.back()["ev"], "error");
}

TEST_F(HintsTest, ANewHandTakesTheOldHandsHintOffTheScreenWithoutMarkingIt) {
    hint3d->ShowHelper("first", Vector2{0, 0}, 1);
    ASSERT_TRUE(hand->ActiveSelf());
    Helper3D* newer = scenes::BuildHelper3D();
    EXPECT_EQ(Helper3D::Instance(), newer);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_TRUE(manager->ActiveHelpers.empty());
    // Taken off the screen is not the same as seen: the id stays unmarked, so the new hand may
    // still show this hint.
    EXPECT_FALSE(manager->IsHelperShown("first"));
}

// Strong red, fair green and little blue: (255, 200, 60) passes, while the cell's (66, 165, 245)
// fails on red and on blue.
bool IsHandYellow(SDL_Color c) { return c.r > 220 && c.g > 150 && c.b < 110; }

TEST_F(HintsTest, TheHintsAreDrawnAsHandsOverWhatTheyPointAtAndTheTapFlashesStars) {
    auto* cellImage = cell->AddComponent<Image>();
    cellImage->color = Color::FromBytes(66, 165, 245);
    hint2d->ShowHelper("drawn", true);
    hint3d->ShowHelper("drawn 3D", Vector2{3, 0}, 1);
    scene.e.RunFor(0.95f);  // the glide has just started over; the first tap has ended
    // The size fixes the pixel sums below: the centre is (640, 400), and world x = 3 lies at 640 +
    // 3 * 80 = 880.
    backends::sdl::OffscreenRenderer renderer(1280, 800);
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    renderer.Render(scene.e);
    if (const char* out = std::getenv("ABC_DEBUG_PNG")) {
        std::string why;
        EXPECT_TRUE(renderer.SavePng((std::filesystem::path(out) / "hints.png").string(), why)) << why;
    }
    // Screen pixels from the top-left. The scene hand's fingertip is at world (3, 0), 80 px a unit from the
    // centre; its finger runs down from there (the picture's 128 px are 1.28 units).
    EXPECT_TRUE(IsHandYellow(renderer.Pixel(880, 400 + 20))) << "the finger";
    EXPECT_TRUE(Stars()->ActiveSelf());
    const SDL_Color star = renderer.Pixel(880, 400 - 16);
    EXPECT_GT(star.r, 200);
    EXPECT_GT(star.g, 150);
    // The pointer rests beside the cell (at (340, 500) on screen) with its finger towards it.
    const Vector3 tip = pointer->transform().Position();
    // World y grows upwards and picture rows grow downwards, hence 800 - y; adding 25 to the row
    // then goes down from the tip into the finger.
    const int tipX = static_cast<int>(tip.x), tipY = 800 - static_cast<int>(tip.y);
    EXPECT_TRUE(IsHandYellow(renderer.Pixel(tipX, tipY + 25))) << tipX << "," << tipY;
    Vector3 glow[4];
    pointer->FindChild("Glow")->rect()->GetWorldCorners(glow);
    // Corners 0 and 2 are opposite, so their average is the middle of the glow.
    EXPECT_NEAR((glow[0].x + glow[2].x) / 2, tip.x, 0.5f) << "the glow shines round the fingertip";
    EXPECT_NEAR((glow[0].y + glow[2].y) / 2, tip.y, 0.5f);
}

// Does without the HintsTest fixture, which makes a manager of its own; here EnsureHelperManager
// has to make the one that outlives the loads.
TEST(HintRegistryTest, TheKeptRegistryRemembersAcrossLoadsAndEmptiesItsListOnEachLoad) {
    TracingScene scene;
    scene.e.Scenes().RegisterScene("WithHint", [] {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* cell = GameObject::Create("Cell", canvas);
        cell->AddRect();
        scenes::BuildHelper2D(canvas, cell);
    });
    HelperManager* manager = scenes::EnsureHelperManager();
    EXPECT_EQ(scenes::EnsureHelperManager(), manager) << "made once";
    ASSERT_TRUE(scene.e.Scenes().LoadScene("WithHint"));
    scene.Frames(1);
    Helper2D::Instance()->ShowHelper("table first page", true);
    EXPECT_EQ(manager->ActiveHelpers.size(), 1u);
    manager->RemoveHelper("table first page", true);
    // Left on the list on purpose, so that the next load has something to clear.
    Helper2D::Instance()->ShowHelper("other", false);
    ASSERT_TRUE(scene.e.Scenes().LoadScene("WithHint"));
    scene.Frames(1);
    ASSERT_EQ(HelperManager::Instance(), manager) << "kept across the load";
    EXPECT_TRUE(manager->ActiveHelpers.empty());
    // The load built a new Helper2D, so the instance is asked for again instead of keeping a
    // pointer from the first visit.
    Helper2D::Instance()->ShowHelper("table first page", true);
    EXPECT_FALSE(Helper2D::Instance()->helperTransform->ActiveSelf()) << "shown on the first visit only";
}

}  // namespace
}  // namespace tracingtest
