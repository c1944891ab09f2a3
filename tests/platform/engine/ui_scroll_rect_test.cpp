/*
 * Checks a scroll view driven by dragging, by the wheel and by setting a normalized position. Most
 * tests use one long vertical list and read the content's anchored y, which is 0 at the top and
 * grows as lower parts come into view. Drags go through the real pointer path a frame at a time,
 * so the tests also cover how the view takes a press away from a button inside it, how a glide
 * dies out and how the content returns to its limits.
 */
#include "platform/engine/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/button.h"
#include "ui_fixture.h"

using namespace engine;
using uitest::UiScene;

namespace {

constexpr Vector2 CENTRE{640, 400};

// A 400x400 vertical list in the middle of the screen; its content is 2000 tall, top-aligned (shows the top).
struct ListScene : UiScene {
    // The base class has already built the engine and the canvas by now, so objects can be created
    // here.
    ListScene() {
        GameObject* view = Box("List", CENTRE, {400, 400});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = e.CreateObject("Content", view);
        UiRect& r = content->AddRect();
        r.anchorMin = {0, 1};
        r.anchorMax = {1, 1};
        r.pivot = {0.5f, 1};
        r.sizeDelta = {0, 2000};
        scroll->content = content;
    }
    float ContentY() const { return content->rect()->anchoredPosition.y; }

    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
};

}  // namespace

TEST(UiScrollRect, ButtonInsideClicksOnATapButNotWhenTheViewIsDragged) {
    struct Case {
        float move;  // pixels up before release
        int clicks;
        bool scrolled;
    };
    // Eight pixels of movement still count as a tap, while thirty start a drag and cancel the
    // click.
    for (const Case& c : {Case{0, 1, false}, Case{8, 1, false}, Case{30, 0, true}}) {
        SCOPED_TRACE(c.move);
        ListScene s;
        GameObject* item = s.Box("Item", {200, 1950}, {300, 100}, s.content);  // spans y 500..600 on screen
        auto* button = item->AddComponent<Button>();
        int clicks = 0, begins = 0, ends = 0;
        button->onClick.Add(Delegate<>::Lambda(&clicks, [&clicks] { ++clicks; }));
        using Notice = Delegate<const PointerEventData&>;
        s.scroll->onBeginDrag.Add(Notice::Lambda(&begins, [&begins](const PointerEventData&) { ++begins; }));
        s.scroll->onEndDrag.Add(Notice::Lambda(&ends, [&ends](const PointerEventData&) { ++ends; }));

        Vector2 onItem{640, 550};
        s.Drag(onItem, {0, c.move / 3}, 3);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(begins, c.scrolled ? 1 : 0);
        // Each drag that begins must also end, and a plain tap announces neither.
        EXPECT_EQ(ends, begins);
        EXPECT_EQ(s.ContentY() > 1, c.scrolled);
        // When the view takes over the drag, the button must not be left looking pressed.
        EXPECT_NE(button->CurrentState(), Selectable::State::Pressed);
    }
}

TEST(UiScrollRect, ReleasedWithSpeedItGlidesAndSlowsToAStop) {
    ListScene s;
    // Moves 150 px up in ten frames, from y 300 to 450. The view spans 200 to 600, so the pointer
    // stays inside it.
    s.Drag({640, 300}, {0, 15}, 10);
    float releasedAt = s.ContentY();
    float speed = s.scroll->velocity.y;
    EXPECT_GT(speed, 300);  // about 15 px a frame at 60 frames a second

    float previous = speed;
    bool slowing = true;
    // The limit of 600 frames makes a glide that never ends fail the test instead of hanging it.
    for (int i = 0; i < 600 && s.scroll->velocity.y > 0; ++i) {
        s.Run(uitest::DT);
        slowing = slowing && s.scroll->velocity.y < previous;
        previous = s.scroll->velocity.y;
    }
    EXPECT_TRUE(slowing);
    // The speed must reach exactly 0 and not just become small, or the content would go on
    // creeping after the glide.
    EXPECT_EQ(s.scroll->velocity.y, 0);
    EXPECT_GT(s.ContentY(), releasedAt + 100);
    float stoppedAt = s.ContentY();
    s.Run(0.5f);
    EXPECT_EQ(s.ContentY(), stoppedAt);
}

TEST(UiScrollRect, PressingTheViewStopsAGlide) {
    ListScene s;
    s.Drag({640, 300}, {0, 15}, 10);
    ASSERT_GT(s.scroll->velocity.y, 0);
    // The button is not released here, so the press alone has to clear the speed.
    s.Down({640, 400});
    EXPECT_EQ(s.scroll->velocity.y, 0);
}

// Pulled down past the top: elastic gives way by less than the pointer and springs back; clamped never gives.
TEST(UiScrollRect, PastTheTopElasticSpringsBackAndClampedHolds) {
    for (MovementType type : {MovementType::Elastic, MovementType::Clamped}) {
        SCOPED_TRACE(type == MovementType::Elastic ? "elastic" : "clamped");
        ListScene s;
        s.scroll->movementType = type;
        // The pointer stays down at y 300, so the pull can be measured before any spring back. The
        // Up below releases at that same point.
        s.Drag({640, 500}, {0, -20}, 10, false);  // 200 px down
        // Content pulled below its top position has a negative y, so the sign is turned to give a
        // distance.
        float pulled = -s.ContentY();
        if (type == MovementType::Elastic) {
            EXPECT_GT(pulled, 20);
            EXPECT_LT(pulled, 180);
        } else {
            EXPECT_EQ(pulled, 0);
        }
        s.Up({640, 300});
        s.Run(1.0f);
        EXPECT_NEAR(s.ContentY(), 0, 0.5f);
        // A normalized y of 1 means the top of the content.
        EXPECT_NEAR(s.scroll->NormalizedPosition().y, 1, 1e-3f);
        EXPECT_EQ(s.scroll->velocity.y, 0);
    }
}

// Content shorter than the view rests on the side of its pivot.
TEST(UiScrollRect, ShortContentSpringsBackToItsPivotSide) {
    for (float pivotY : {1.0f, 0.0f}) {
        SCOPED_TRACE(pivotY);
        ListScene s;
        // Anchors and pivot are put on the same side, top for 1 and bottom for 0, so the rest
        // position is y = 0 in both cases. At 300 tall the content leaves 100 of the 400 view
        // empty.
        UiRect& r = *s.content->rect();
        r.anchorMin = {0, pivotY};
        r.anchorMax = {1, pivotY};
        r.pivot = {0.5f, pivotY};
        r.sizeDelta = {0, 300};
        // The pointer moves 100 px up. The movement type is left at its default, which has to give
        // way here and spring back afterwards.
        s.Drag({640, 400}, {0, 20}, 5);
        EXPECT_GT(s.ContentY(), 10);
        s.Run(1.0f);
        EXPECT_NEAR(s.ContentY(), 0, 0.5f);
    }
}

TEST(UiScrollRect, WheelScrollsBySensitivity) {
    struct Case {
        MovementType type;
        Vector2 wheel;
        float contentY;
    };
    // Wheel y of -3 times 10 moves the content up by 30. Wheel +3 would pull it below the top:
    // clamped holds it at 0 and unrestricted lets it go to -30. The last case has only sideways
    // wheel movement, which scrolls this vertical-only list by 20.
    for (const Case& c : {Case{MovementType::Elastic, {0, -3}, 30}, Case{MovementType::Clamped, {0, 3}, 0},
                          Case{MovementType::Unrestricted, {0, 3}, -30}, Case{MovementType::Elastic, {-2, 0}, 20}}) {
        ListScene s;
        s.scroll->movementType = c.type;
        s.scroll->scrollSensitivity = 10;
        // Called directly and read back without a frame step, so no spring or glide affects the
        // result.
        s.scroll->Scroll(c.wheel);
        EXPECT_FLOAT_EQ(s.ContentY(), c.contentY) << c.wheel.x << "," << c.wheel.y;
    }
}

TEST(UiScrollRect, NormalizedPositionMapsTheEnds) {
    struct Case {
        float normalized;
        float contentY;  // top-aligned content moves up to show lower parts
    };
    ListScene s;
    // The content can move 2000 - 400 = 1600, so y is (1 - normalized) * 1600; for 0.25 that is
    // 1200. The cases share one scene because each sets an absolute position.
    for (const Case& c : {Case{0, 1600}, Case{0.25f, 1200}, Case{1, 0}, Case{0.5f, 800}}) {
        SCOPED_TRACE(c.normalized);
        s.scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(s.ContentY(), c.contentY, 0.01f);
        EXPECT_NEAR(s.scroll->NormalizedPosition().y, c.normalized, 1e-4f);
    }
}

TEST(UiScrollRect, ValueChangesAreAnnouncedInTheFrameTheContentMoves) {
    ListScene s;
    std::vector<float> seen;
    s.scroll->onValueChanged.Add(Delegate<Vector2>::Lambda(&seen, [&seen](Vector2 p) { seen.push_back(p.y); }));
    // Frames in which nothing moves must announce nothing, not even the starting position.
    s.Run(0.1f);
    EXPECT_TRUE(seen.empty());
    s.scroll->SetVerticalNormalizedPosition(0.5f);
    s.Run(uitest::DT);
    // One change gives one notice, sent during the step that follows it.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 0.5f, 1e-4f);
}

TEST(UiScrollRect, MissingContentIsReported) {
    UiScene s;
    s.Box("List", CENTRE, {400, 400})->AddComponent<ScrollRect>();
    s.Run(uitest::DT);
    ASSERT_EQ(s.errors.size(), 1u);
    // The message has to name the object, so that the badly set up view can be found.
    EXPECT_NE(s.errors[0].find("List"), std::string::npos);
    s.Drag(CENTRE, {0, 20}, 3);  // and nothing breaks
}
