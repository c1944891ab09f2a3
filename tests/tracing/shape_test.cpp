/*
 * Checks how a shape decides which stroke is to be traced next and how that shows in start
 * colliders, number badges, the tracing hand and the voice. The tests set the completed flags
 * directly, call the shape or run scene frames so that its start logic acts, then read the outcome
 * from child objects, animator values or logged audio lines. The compound shape held by the game
 * manager is static state shared between tests, so whoever sets it must clear it again. The
 * closing test covers a compound, which steps through its member shapes much as a shape steps
 * through its strokes.
 */
#include "tracing/shape.h"

#include <gtest/gtest.h>

#include "audio/talker.h"
#include "tracing/compound_shape.h"
#include "tracing_fixture.h"

namespace tracingtest {
namespace {

// GoogleTest builds a new fixture for each test, so changed flags and destroyed badges do not
// carry over. Strokes are indexed from 0 but named from 1: paths[0] is Path1.
class ShapeTest : public ::testing::Test {
protected:
    // Three strokes side by side, each with its own start marker and badge.
    void SetUp() override {
        shape = scene.MakeShape("A-upper", {"A1", "A2", "A3"});
        for (int i = 0; i < 3; ++i) {
            StrokeSetup setup;
            setup.name = "Path" + std::to_string(i + 1);
            // The centres fall at x = -3, 0 and 3. With a radius of 1, stroke 0 has its start
            // marker at -4, and neighbouring bodies stay one unit apart.
            setup.position = {static_cast<float>(3 * i - 3), 0};
            setup.start = {setup.position.x - 1, 0};
            setup.bodyRadius = 1;
            paths.push_back(scene.AddStroke(shape, setup));
        }
    }
    // Fills the flags from stroke 0 onwards. The list may hold at most three values; a shorter one
    // leaves the remaining strokes as they were.
    void Complete(std::initializer_list<bool> states) {
        int i = 0;
        for (bool s : states) paths[i++]->completed = s;
    }
    // A stroke counts as open when the collider on its start marker is enabled.
    bool StartOpen(int i) const { return paths[i]->gameObject()->FindChild("Start")->GetComponent<Collider2D>()->enabled(); }
    GameObject* Badge(int i) const { return paths[i]->gameObject()->FindChild("Numbers")->FindChild("Number"); }
    GameObject* Hand() const { return shape->gameObject()->FindChild("TracingHand"); }

    // The raw pointers below refer to objects made through this scene, so they are valid only
    // while it lives.
    TracingScene scene;
    Shape* shape = nullptr;
    std::vector<Path*> paths;
};

// A stroke's own flag and those after it do not matter: with {true, true, false}, stroke 1 is
// still current although it is complete. A null query gives false even when everything is done.
TEST_F(ShapeTest, IsCurrentPathAsksOnlyAboutTheStrokesBeforeIt) {
    struct Case {
        std::vector<bool> completed;
        int query;  // -1: none, 3: a stroke of another shape
        bool expected;
    };
    const Case cases[] = {
        {{false, false, false}, 0, true},  {{false, false, false}, 1, false}, {{true, false, false}, 2, false},
        {{true, false, false}, 1, true},   {{true, true, false}, 1, true},    {{true, true, true}, 2, true},
        {{false, false, false}, 3, true},  {{true, true, true}, -1, false},
    };
    Shape* other = scene.MakeShape("B-upper");
    Path* foreign = scene.AddStroke(other, StrokeSetup{});
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) paths[i]->completed = c.completed[i];
        // The foreign stroke is not among this shape's paths, yet the expected answer is true
        // while none of them is complete.
        const Path* query = c.query < 0 ? nullptr : c.query == 3 ? foreign : paths[c.query];
        EXPECT_EQ(shape->IsCurrentPath(query), c.expected) << "query " << c.query;
    }
}

// The flags may have holes: {true, false, true} gives 1, because the search stops at the first gap
// and ignores the finished stroke behind it.
TEST_F(ShapeTest, CurrentPathIndexIsTheFirstIncompleteStroke) {
    const std::pair<std::vector<bool>, int> cases[] = {
        {{false, false, false}, 0}, {{true, false, true}, 1}, {{true, true, false}, 2}, {{true, true, true}, -1}};
    for (const auto& [completed, index] : cases) {
        for (int i = 0; i < 3; ++i) paths[i]->completed = completed[i];
        EXPECT_EQ(shape->GetCurrentPathIndex(), index);
    }
    // Only the shape's own list is emptied; the fixture keeps its copy. No strokes and no
    // incomplete strokes both read as -1.
    shape->paths.clear();
    EXPECT_EQ(shape->GetCurrentPathIndex(), -1);
}

TEST_F(ShapeTest, ShowPathNumbersOpensOnlyTheGivenStroke) {
    shape->ShowPathNumbers(1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(StartOpen(i), i == 1);
        EXPECT_EQ(Badge(i)->GetComponent<Animator>()->GetBool("Select"), i == 1);
        EXPECT_FLOAT_EQ(Badge(i)->GetComponent<Image>()->color.a, i == 1 ? 1.0f : 0.3f);
    }
    // No stroke has index -1, so this call closes them all.
    shape->ShowPathNumbers(-1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(StartOpen(i));
}

// SetNumbersStatus reaches the start collider only while going through the badges. Without a
// badge, true does not open it and false does not close it, so EnableStartCollider is the call
// that changes it here.
TEST_F(ShapeTest, StartColliderIsSwitchedOncePerBadgeSoAStrokeWithoutBadgesKeepsIt) {
    engine::DestroyImmediate(Badge(2));
    paths[2]->SetNumbersStatus(true);
    EXPECT_FALSE(StartOpen(2));
    paths[2]->EnableStartCollider();
    paths[2]->SetNumbersStatus(false);
    EXPECT_TRUE(StartOpen(2));
}

// With no current stroke both calls leave the hand's state as it is, so it is checked once hidden
// and once shown.
TEST_F(ShapeTest, WithEveryStrokeCompleteTheHandIsLeftAlone) {
    Complete({true, true, true});
    shape->EnableTracingHand();
    EXPECT_FALSE(Hand()->ActiveSelf());
    Hand()->SetActive(true);
    shape->DisableTracingHand();
    EXPECT_TRUE(Hand()->ActiveSelf());
}

TEST_F(ShapeTest, AtStartItOpensTheFirstStrokeAndShowsTheHandAfterAFifthOfASecond) {
    scene.Frames(1);
    EXPECT_TRUE(StartOpen(0));
    EXPECT_FALSE(StartOpen(1));
    EXPECT_EQ(shape->tracingHandObject.Get(), Hand());
    scene.Frames(10);  // under 0.2 s after the start
    EXPECT_FALSE(Hand()->ActiveSelf());
    // The delay runs out between the 11th and the 14th frame. The trigger then needs one more
    // frame before the animator is seen in its new state.
    scene.Frames(3);
    EXPECT_TRUE(Hand()->ActiveSelf());
    scene.Frames(1);
    EXPECT_TRUE(shape->animator->IsInState("Demo")) << "the trigger named after the shape fired";
}

// Thirty frames are well past the 14 after which a shape on its own has shown its hand, so a
// closed stroke and a hidden hand mean the start logic held back, not that it was still waiting.
TEST_F(ShapeTest, AtStartAMemberOfACompoundInPlayWaitsForTheController) {
    GameObject* group = scene.e.CreateObject("cat-word");
    GameManager::compoundShape = group->AddComponent<ABC::Tracing::CompoundShape>();
    scene.Frames(30);
    // Cleared before the checks so that the static pointer does not reach later tests.
    GameManager::compoundShape = nullptr;
    EXPECT_FALSE(StartOpen(0));
    EXPECT_FALSE(Hand()->ActiveSelf());
}

// The bool's name is the title followed by the stroke number counted from 1. Stroke 1 is complete,
// so the current index is 1 and the name is "12" + "2" = "122"; "121" must stay set.
TEST_F(ShapeTest, HidingTheHandClearsTheCurrentStrokesBoolNamedWithTheTitle) {
    GameObject* o = scene.e.CreateObject("12-number");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", 1);
    controller->AddBool("121");
    controller->AddBool("122");
    auto* animator = o->AddComponent<Animator>(controller);
    GameObject* hand = scene.e.CreateObject("TracingHand", o);
    hand->AddComponent<SpriteRenderer>();
    auto* twelve = o->AddComponent<Shape>();
    scene.AddStroke(twelve, StrokeSetup{})->completed = true;
    StrokeSetup second;
    second.name = "Path2";
    scene.AddStroke(twelve, second);
    scene.Frames(1);
    EXPECT_EQ(twelve->Title(), "12");
    animator->SetBool("121", true);
    animator->SetBool("122", true);
    twelve->DisableTracingHand();
    EXPECT_FALSE(animator->GetBool("122"));
    EXPECT_TRUE(animator->GetBool("121"));
    EXPECT_FALSE(hand->ActiveSelf());
}

// A name without a dash is its own title, and a leading dash gives an empty one.
TEST(ShapeTitle, IsTheNameUpToItsFirstDash) {
    TracingScene scene;
    const std::pair<const char*, const char*> cases[] = {
        {"A-upper", "A"}, {"12-number", "12"}, {"cat-word", "cat"}, {"a-b-c", "a"}, {"plain", "plain"}, {"-x", ""}};
    for (const auto& [name, title] : cases) EXPECT_EQ(scene.MakeShape(name)->Title(), title) << name;
}

TEST_F(ShapeTest, SpellCutsWhatTheVoiceWasSaying) {
    GameObject* voice = scene.e.CreateObject("Talker");
    voice->AddComponent<Talker>();
    shape->clip = std::make_shared<AudioClip>("A", 1.0f);
    Shape* other = scene.MakeShape("B-upper");
    other->clip = std::make_shared<AudioClip>("B", 1.0f);
    shape->Spell();
    // Six frames are far shorter than the clip, so A is still sounding when B is asked for and a
    // stop line must come before B's play line.
    scene.Frames(6);
    other->Spell();
    scene.MakeShape("C-upper")->Spell();  // no clip: nothing
    std::vector<std::string> heard;
    for (const auto& l : scene.Lines("audio"))
        heard.push_back(l["source"].get<std::string>() + " " + l["clip"].get<std::string>() + " " +
                        l["action"].get<std::string>());
    EXPECT_EQ(heard, (std::vector<std::string>{"voice A play", "voice A stop", "voice B play"}));
}

// An empty compound counts as completed and has no current member. After that the index moves 0,
// 1, -1 as the members finish in list order, and an ID that belongs to no member also gives -1.
TEST(CompoundShapeTest, TracksItsMembersInOrder) {
    TracingScene scene;
    GameObject* group = scene.e.CreateObject("cat-word");
    auto* compound = group->AddComponent<ABC::Tracing::CompoundShape>();
    EXPECT_TRUE(compound->IsCompleted()) << "no members";
    EXPECT_EQ(compound->GetCurrentShapeIndex(), -1);
    Shape* c = scene.MakeShape("c-lower");
    Shape* a = scene.MakeShape("a-lower");
    compound->shapes = {c, a};
    EXPECT_EQ(compound->GetShapeIndexByInstanceID(a->GetInstanceID()), 1);
    EXPECT_EQ(compound->GetShapeIndexByInstanceID(group->GetInstanceID()), -1);
    EXPECT_EQ(compound->GetCurrentShapeIndex(), 0);
    c->completed = true;
    EXPECT_EQ(compound->GetCurrentShapeIndex(), 1);
    EXPECT_FALSE(compound->IsCompleted());
    a->completed = true;
    EXPECT_TRUE(compound->IsCompleted());
    EXPECT_EQ(compound->GetCurrentShapeIndex(), -1);
}

}  // namespace
}  // namespace tracingtest
