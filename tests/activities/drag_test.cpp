/*
 * Drives a draggable object through press, move, release and the glide home, one frame for each
 * pointer call, so positions and counts can be checked exactly. A press that hits sets `grabbed`,
 * records the pointer's offset and moves the object under dragParent; a release swaps `grabbed`
 * for `backToSource`. The glide ends by restoring the parent and scale remembered at the start.
 * Most tests use a world object with a collider; the last uses a UI card in screen pixels.
 */
#include "activities/drag.h"

#include <gtest/gtest.h>

#include <vector>

#include "activities_fixture.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/image.h"

namespace {

using activitiestest::DT;
using engine::Vector2;
using engine::Vector3;

// Counts the frames on which it was near its target.
class CountingDrag : public Drag {
public:
    int reached = 0;
    bool allowed = true;
    void TargetReached() override { ++reached; }
    bool CanDrag() override { return allowed; }
};

class DragTest : public activitiestest::ActivityScene {
protected:
    DragTest() {
        home = engine::GameObject::Create("Home");
        home->transform().SetPosition({-2, 1, 0});
        home->transform().SetLocalScale({2, 2, 1});
        // The two parents differ in scale so that a wrong reparent shows: the block's world scale
        // of 2 × 0.75 = 1.5 needs a local 3 under Top.
        top = engine::GameObject::Create("Top");
        top->transform().SetLocalScale({0.5f, 0.5f, 1});
        block = engine::GameObject::Create("Block", home);
        // Inactive until dragParent is set, so the component does not start without it.
        block->SetActive(false);
        block->transform().SetLocalPosition({1, 0, 3});  // world (0, 1, 3)
        block->transform().SetLocalScale({0.75f, 0.75f, 1});
        block->AddComponent<engine::BoxCollider2D>();
        drag = block->AddComponent<CountingDrag>();
        drag->dragParent = top;
        block->SetActive(true);
        Frame();  // the start step
    }

    engine::GameObject* home = nullptr;
    engine::GameObject* top = nullptr;
    engine::GameObject* block = nullptr;
    CountingDrag* drag = nullptr;
};

// The remembered position is in world space but the scale is local: 0.75, not the world's 1.5.
TEST_F(DragTest, StartRemembersPlaceParentScaleAndTheMainCamera) {
    EXPECT_EQ(drag->sourceParent.Get(), home);
    EXPECT_EQ(drag->sourcePosition, Vector3(0, 1, 3));
    EXPECT_EQ(drag->sourceScale, Vector3(0.75f, 0.75f, 1));
    EXPECT_EQ(drag->viewingCamera.Get(), engine::Camera::Main());
    EXPECT_FLOAT_EQ(drag->speed, 15);
}

TEST_F(DragTest, GrabbedObjectFollowsThePointerByItsOffsetAtDepthZero) {
    // With the block's centre at (0, 1), this presses pixel (660, 500) and gives an offset of
    // (0.25, 0.25). Moving the pointer to (3, -1) must then put the centre at (2.75, -1.25).
    const Vector2 press = Screen({0.25f, 1.25f});  // a quarter unit right of and above its centre
    Down(press);
    ASSERT_TRUE(drag->grabbed);
    EXPECT_FALSE(drag->backToSource);
    EXPECT_EQ(block->Parent(), top);
    EXPECT_NEAR(drag->offset.x, 0.25f, 1e-4);
    EXPECT_NEAR(drag->offset.y, 0.25f, 1e-4);
    // The world scale is kept under the new parent.
    EXPECT_NEAR(block->transform().LossyScale().x, 1.5f, 1e-4);
    for (Vector2 world : {Vector2(3, -1), Vector2(-4, 2.5f)}) {
        Move(Screen(world));
        const Vector3 at = block->transform().Position();
        EXPECT_NEAR(at.x, world.x - 0.25f, 1e-3);
        EXPECT_NEAR(at.y, world.y - 0.25f, 1e-3);
        // The block started at depth 3, so this shows that dragging flattens it to 0.
        EXPECT_EQ(at.z, 0);
    }
}

TEST_F(DragTest, PressesThatMissOrCannotDragLeaveItResting) {
    engine::GameObject* cover = engine::GameObject::Create("Cover");
    cover->transform().SetPosition({1, 1, 0});  // nearer the camera, over the block's right half
    cover->AddComponent<engine::BoxCollider2D>();
    struct Case {
        const char* label;
        Vector2 world;
        bool allowed;
        bool grabs;
    };
    const std::vector<Case> cases = {
        {"on the block", {-0.3f, 1}, true, true},
        {"beside it", {-2, -2}, true, false},
        {"on the cover above it", {0.6f, 1}, true, false},
        {"on the block, CanDrag false", {-0.3f, 1}, false, false},
    };
    for (const Case& c : cases) {
        // Set before the press, because that is when CanDrag decides.
        drag->allowed = c.allowed;
        Down(Screen(c.world));
        EXPECT_EQ(drag->grabbed, c.grabs) << c.label;
        Up(Screen(c.world));
        EXPECT_FALSE(drag->grabbed) << c.label;
        // A case that grabbed leaves the block on its way home; the reset and the extra frame keep
        // that from moving the next case's target.
        drag->Reset();
        Frame();
    }
}

TEST_F(DragTest, DroppedObjectGlidesBackFastThenSlowAndIsRestoredOnlyWithinAHundredth) {
    // Pressing the exact centre makes the offset zero, so the block is dropped at (4, -2, 0),
    // about 5.8 units from its source at (0, 1, 3).
    Down(Screen({0, 1}));
    Move(Screen({4, -2}));
    Up(Screen({4, -2}));
    ASSERT_TRUE(drag->backToSource);
    ASSERT_FALSE(drag->grabbed);

    const Vector3 source = drag->sourcePosition;
    float before = Vector3::Distance(block->transform().Position(), source);
    float lastStep = 1e9f;
    int frames = 0;
    // At 15 × 1/60 = 0.25 a frame, three quarters of the distance remains each time, which gets
    // below a hundredth in about 23 frames. The cap only ends the loop if the glide never does.
    while (drag->backToSource && frames < 600) {
        Frame();
        ++frames;
        const float now = Vector3::Distance(block->transform().Position(), source);
        const float step = before - now;
        // Each frame covers speed x dt of what was left.
        EXPECT_NEAR(now, before * (1 - 15 * DT), 1e-4) << "frame " << frames;
        EXPECT_LT(step, lastStep) << "frame " << frames;
        // The parent and scale must change in the same frame that backToSource clears, not
        // earlier: up to then the block still hangs under Top.
        if (now >= Drag::HOME_DISTANCE) {
            EXPECT_TRUE(drag->backToSource);
            EXPECT_EQ(block->Parent(), top) << "frame " << frames;
        } else {
            EXPECT_FALSE(drag->backToSource);
            EXPECT_EQ(block->Parent(), home);
            EXPECT_EQ(block->transform().LocalScale(), Vector3(0.75f, 0.75f, 1));
            EXPECT_GT(now, 0) << "the last hundredth is not snapped";
        }
        lastStep = step;
        before = now;
    }
    EXPECT_FALSE(drag->backToSource);
    EXPECT_GT(frames, 10);
}

TEST_F(DragTest, TargetReachedEveryFrameInRangeUntilItLeavesOrIsDropped) {
    engine::GameObject* goal = engine::GameObject::Create("Goal");
    // A dragged block sits at depth 0, so if depth counted it would never come within 1 of this
    // goal.
    goal->transform().SetPosition({3, 0, 5});  // depth does not count
    drag->target = goal;
    drag->range = 1;

    // Starts about 3.2 from the goal, so the press frame itself adds nothing to the count.
    Down(Screen({0, 1}));
    struct Step {
        Vector2 pointer;  // world; the offset is zero
        int reachedAfter;
    };
    const std::vector<Step> steps = {
        {{1, 0}, 0},      // 2 away
        {{2.2f, 0}, 1},   // 0.8 away
        {{2.9f, 0.3f}, 2},
        {{2.9f, 0.3f}, 3},  // staying still counts every frame
        {{3, 1.05f}, 3},    // just out of range
        {{3.5f, 0}, 4},
    };
    for (const Step& s : steps) {
        Move(Screen(s.pointer));
        EXPECT_EQ(drag->reached, s.reachedAfter) << s.pointer.x << "," << s.pointer.y;
    }
    // Released 0.5 from the goal, and the first quarter of the way home, to about (2.6, 0.25), is
    // still in range. The unchanged count therefore shows that being dropped stops it, not
    // distance.
    Up(Screen({3.5f, 0}));
    const int atDrop = drag->reached;
    EXPECT_EQ(atDrop, 4) << "the release frame does not count";
    Frames(5);
    EXPECT_EQ(drag->reached, atDrop);

    drag->target = nullptr;
    drag->Reset();
    // Presses wherever the block is after the reset, then drags it right over the goal, where a
    // target would have counted.
    Down(Screen(block->transform().Position().xy()));
    Move(Screen({3, 0}));
    EXPECT_EQ(drag->reached, atDrop) << "no target, never near";
}

TEST_F(DragTest, GrabDuringSpringBackTakesItFromWhereItIsAndStillReturnsHome) {
    Down(Screen({0, 1}));
    Move(Screen({4, 1}));
    Up(Screen({4, 1}));
    // Three frames leave the block well short of home, still under Top and away from its source.
    Frames(3);
    ASSERT_TRUE(drag->backToSource);
    const Vector3 midway = block->transform().Position();

    // Pressing the centre of the moving block should give an offset near zero and hold it in
    // place.
    Down(Screen(midway.xy()));
    ASSERT_TRUE(drag->grabbed);
    EXPECT_FALSE(drag->backToSource);
    EXPECT_NEAR(block->transform().Position().x, midway.x, 1e-3) << "no jump on the grab";
    EXPECT_NEAR(drag->offset.x, 0, 1e-3);
    Move(Screen({-3, -2}));
    Up(Screen({-3, -2}));
    // The second grab must not record a new source: had it stored the midway place or Top as home,
    // the position and parent checks below would fail.
    Run(3);
    EXPECT_FALSE(drag->backToSource);
    EXPECT_EQ(block->Parent(), home);
    EXPECT_LT(Vector3::Distance(block->transform().Position(), {0, 1, 3}), Drag::HOME_DISTANCE);
    EXPECT_EQ(block->transform().LocalScale(), Vector3(0.75f, 0.75f, 1));
}

// UI objects take the press through the event system and live in screen pixels.
TEST_F(DragTest, ScreenSpaceOverlayFollowsTheUnconvertedPointer) {
    engine::GameObject* layer = engine::GameObject::Create("Layer", canvas);
    layer->AddRect().Stretch();
    engine::GameObject* card = engine::GameObject::Create("Card", canvas);
    card->SetActive(false);
    card->AddRect().sizeDelta = {100, 100};
    // Half of 1280 less 300 gives x = 340, and half of 800 gives y = 400.
    card->rect()->anchoredPosition = {-300, 0};  // screen (340, 400)
    card->AddComponent<engine::Image>();
    auto* cardDrag = card->AddComponent<Drag>();
    cardDrag->isScreenSpaceOverlay = true;
    cardDrag->dragParent = layer;
    card->SetActive(true);
    Frame();

    // The offset is plain pixels, (360 - 340, 390 - 400) = (20, -10), so a pointer at (900, 200)
    // puts the card at (880, 210). A conversion to world units would give far smaller numbers.
    Down({360, 390});
    ASSERT_TRUE(cardDrag->grabbed);
    EXPECT_EQ(card->Parent(), layer);
    EXPECT_NEAR(cardDrag->offset.x, 20, 1e-3);
    EXPECT_NEAR(cardDrag->offset.y, -10, 1e-3);
    Move({900, 200});
    EXPECT_NEAR(card->transform().Position().x, 880, 1e-3);
    EXPECT_NEAR(card->transform().Position().y, 210, 1e-3);
    Up({900, 200});
    EXPECT_TRUE(cardDrag->backToSource);
    // The card is about 570 pixels from home; at a quarter of the rest each frame it needs some 38
    // frames, well within these 2 s.
    Run(2);
    EXPECT_EQ(card->Parent(), canvas);
    EXPECT_NEAR(card->transform().Position().x, 340, 0.01);
}

}  // namespace
