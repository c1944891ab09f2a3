// SnapScrollRect driven through the engine's pointer input on the virtual clock, as a mouse and as a finger:
// swipes either side of the page thresholds, flings, swipes past either end, and the glide under a drag.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/button.h"
#include "snap_scroll_fixture.h"

using namespace snaptest;

namespace {

struct SwipeCase {
    const char* what;
    int start;
    float step;  // pixels a frame, negative to the left (on to the next page)
    int frames;
    int page;
};

// Five pages 1000 px wide. A page step is 1000 px; a quick release must move the view a fifth of it (200 px),
// a slow one half of it (500 px), to change page. The view lags the pointer by the first move (the drag starts
// there).
const SwipeCase SWIPES[] = {
    {"slow, 384 px on: back", 1, -16, 25, 1},
    {"slow, 672 px on: next", 1, -28, 25, 2},
    {"slow, 672 px back: previous", 1, 28, 25, 0},
    {"fast, 80 px on: back", 1, -20, 5, 1},
    {"fast, 240 px on: next", 1, -60, 5, 2},
    {"fast, 80 px back: stays", 1, 20, 5, 1},
    {"fast, 240 px back: previous", 1, 60, 5, 0},
    {"fast past the last page", 4, -60, 5, 4},
    {"slow past the last page", 4, -28, 25, 4},
    {"fast past the first page", 0, 60, 5, 0},
    {"slow past the first page", 0, 28, 25, 0},
};

}  // namespace

TEST(SnapScrollSwipe, SwipesEitherSideOfThePageThresholdsAsMouseAndFinger) {
    for (bool touch : {false, true}) {
        for (const SwipeCase& c : SWIPES) {
            SCOPED_TRACE(testing::Message() << c.what << (touch ? " (finger)" : " (mouse)"));
            SnapScene s({.pages = 5, .touch = touch, .indicators = 5});
            s.RestOn(c.start);
            s.Swipe({c.step, 0}, c.frames);
            EXPECT_EQ(s.snap->index, c.page);
            EXPECT_EQ(s.changes, std::vector<int>{c.page}) << "one notice, at the release";
            EXPECT_TRUE(s.scroll->inertia) << "on from the first drag";
            s.Settle();
            EXPECT_FALSE(s.snap->lerp);
            EXPECT_NEAR(s.Position(), s.snap->points[static_cast<size_t>(c.page)], 1e-4f);
            for (int i = 0; i < 5; ++i) EXPECT_EQ(s.indicators[static_cast<size_t>(i)]->ActiveSelf(), i == c.page);
            EXPECT_EQ(s.Clicks(), 0) << "only the arrows click";
        }
    }
}

// Past an end the view gives way, elastic, under the finger, and comes back to the end page once let go.
TEST(SnapScrollSwipe, PastEitherEndTheViewStretchesAndComesBack) {
    struct Case {
        int start;
        float step;
    };
    for (const Case& c : {Case{4, -28}, Case{0, 28}}) {
        SCOPED_TRACE(c.start);
        SnapScene s;
        s.RestOn(c.start);
        Vector2 p = s.Swipe({c.step, 0}, 25, false);
        float pulled = s.Position();
        if (c.start == 0)
            EXPECT_LT(pulled, -0.02f);
        else
            EXPECT_GT(pulled, 1.02f);
        EXPECT_GT(pulled, -0.25f) << "less than the pointer moved";
        EXPECT_LT(pulled, 1.25f);
        s.Up(p);
        s.Settle();
        EXPECT_EQ(s.snap->index, c.start);
        EXPECT_NEAR(s.Position(), c.start == 0 ? 0 : 1, 1e-4f);
    }
}

// A fling: inertia carries the view on after the release, faster than the glide alone, then it rests on the page.
TEST(SnapScrollSwipe, FlingCarriesOnWithInertiaAndRestsOnThePage) {
    SnapScene s;
    s.RestOn(1);
    Vector2 p = s.Swipe({-60, 0}, 5, false);
    float released = s.Position();
    s.Up(p);
    ASSERT_EQ(s.snap->index, 2);
    EXPECT_LT(s.scroll->velocity.x, -300) << "the flick's speed is kept";
    float speed = s.scroll->velocity.x;
    s.Run(0.1f);
    float flung = s.Position() - released;
    EXPECT_GT(s.scroll->velocity.x, speed) << "and slows";

    // The same position and page with no fling behind it.
    SnapScene glide;
    glide.RestOn(1);
    glide.Place(released);
    glide.snap->MoveToPage(2);
    glide.Run(0.1f + DT);  // the release frame as well
    float glided = glide.Position() - released;
    EXPECT_GT(glided, 0);
    EXPECT_GT(flung, glided * 1.5f);

    float took = s.Settle();
    EXPECT_LT(took, 29.0f);
    EXPECT_EQ(s.scroll->velocity.x, 0);
    EXPECT_NEAR(s.Position(), 0.5f, 1e-4f);
    EXPECT_EQ(s.changes, std::vector<int>{2});
}

TEST(SnapScrollSwipe, ADragStopsTheGlideAndTheReleaseStartsANewOne) {
    SnapScene s({.pages = 5, .touch = true});
    s.RestOn(1);
    s.snap->NextPage();
    s.Run(0.2f);
    float gliding = s.Position();
    EXPECT_GT(gliding, 0.25f);
    EXPECT_LT(gliding, 0.5f);
    EXPECT_TRUE(s.snap->lerp);

    Vector2 p = s.Swipe({-12, 0}, 3, false);
    EXPECT_FALSE(s.snap->lerp);
    float held = s.Position();
    s.Run(0.3f);  // the finger rests: so does the view
    EXPECT_FLOAT_EQ(s.Position(), held);
    s.Up(p);
    EXPECT_TRUE(s.snap->lerp);
    EXPECT_EQ(s.snap->index, s.snap->FindNearest(held));
    s.Settle();
    EXPECT_NEAR(s.Position(), s.snap->points[static_cast<size_t>(s.snap->index)], 1e-4f);
}

TEST(SnapScrollSwipe, ACellTapClicksButASwipeFromItOnlyPages) {
    SnapScene s;
    s.RestOn(1);
    auto* button = s.cells[1]->AddComponent<Button>();  // cell 2 lies under the middle of the view on page 1
    int clicks = 0;
    button->onClick.Add(Delegate<>::Lambda(&clicks, [&clicks] { ++clicks; }));
    s.Down(CENTRE);
    s.Up(CENTRE);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(s.changes.empty()) << "a tap is no drag";
    s.Swipe({-60, 0}, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(s.snap->index, 2);
}
