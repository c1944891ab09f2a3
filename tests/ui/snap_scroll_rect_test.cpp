// The paging rules of SnapScrollRect called directly: points, the page picks, gliding, jumping, arrows,
// indicators and the scale effect.
#include "ui/snap_scroll_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "snap_scroll_fixture.h"

using namespace snaptest;

TEST(SnapScrollRect, PointsSpreadThePagesFromZeroToOne) {
    struct Case {
        int pages;
        std::vector<float> points;
        float stepSize;
    };
    // With n pages, point i lies at i / (n - 1): five pages give steps of 1/4, two give 0 and 1.
    // One page has no such step to divide by, so it gets the single point 0.
    for (const Case& c : {Case{5, {0, 0.25f, 0.5f, 0.75f, 1}, 0.25f}, Case{2, {0, 1}, 1}, Case{1, {0}, 0.25f},
                          Case{0, {}, 0.25f}}) {
        SCOPED_TRACE(c.pages);
        // A new scene for each case, since InitPoints with one page or none keeps the old stepSize
        // and a value left by the case before would show through.
        SnapScene s;  // five pages: stepSize starts at 0.25
        s.snap->InitPoints(c.pages);
        EXPECT_EQ(s.snap->screens, c.pages);
        ASSERT_EQ(s.snap->points.size(), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) EXPECT_FLOAT_EQ(s.snap->points[i], c.points[i]);
        EXPECT_FLOAT_EQ(s.snap->stepSize, c.stepSize) << "one page or none leaves the step as it was";
    }
}

TEST(SnapScrollRect, CreationTakesTheViewSwitchesItsInertiaOffAndGoesToTheFirstPage) {
    SnapScene s({.pages = 3, .indicators = 3});
    EXPECT_EQ(s.snap->scroll.Get(), s.scroll);
    EXPECT_FALSE(s.scroll->inertia);
    EXPECT_EQ(s.snap->points.size(), 3u);
    EXPECT_EQ(s.snap->index, 0);
    // No frame has run since activation, so the glide that creation starts towards page 0 is still
    // pending. RestOn in the other tests gets rid of it.
    EXPECT_TRUE(s.snap->lerp);
    EXPECT_EQ(s.snap->target, 0);
    EXPECT_TRUE(s.indicators[0]->ActiveSelf());
    EXPECT_FALSE(s.indicators[1]->ActiveSelf());
    EXPECT_FALSE(s.indicators[2]->ActiveSelf());
    EXPECT_TRUE(s.trace.errors.empty());
}

TEST(SnapScrollRect, NegativePageCountIsReportedAndCountsAsNone) {
    SnapScene s;
    s.snap->InitPoints(-3);
    EXPECT_EQ(s.snap->screens, 0);
    EXPECT_TRUE(s.snap->points.empty());
    // Exactly one error, and it must hold the name of the view's object so that the faulty pager
    // can be found in a scene.
    ASSERT_EQ(s.trace.errors.size(), 1u);
    EXPECT_NE(s.trace.errors[0].find("Scroll"), std::string::npos);
    s.snap->MoveToPage(2);  // nowhere to go, and nothing breaks
    EXPECT_EQ(s.snap->index, 0);
    EXPECT_FALSE(s.snap->lerp);
}

// Five pages; a quick release walks from the current page in the flick's direction.
TEST(SnapScrollRect, FastSwipeRule) {
    struct Case {
        int index;
        int direction;
        float position;
        int page;
    };
    // The points are 0, 0.25, 0.5, 0.75 and 1, and a fifth of a step is 0.05. From page 1,
    // position 0.28 is only 0.03 away and stays, while 0.4 is 0.15 away and goes to 0.5 forwards
    // or back to 0.25. From page 3, 0.71 is 0.04 away and stays too.
    const Case cases[] = {
        {1, +1, 0.28f, 1},   // within a fifth of a step of the current page
        {1, +1, 0.4f, 2},    // the first point ahead
        {1, -1, 0.4f, 1},    // the first point behind
        {1, -1, 0.22f, 1},   // within the fifth, going back
        {1, -1, 0.1f, 0},    // well behind: the page before
        {1, +1, 0.74f, 3},   // a long flick: the first point ahead of it, not the next page
        {1, +1, 0.9f, 4},
        {2, +1, 0.3f, 2},    // moved back but flicked forward: the current page is ahead
        {4, +1, 1.1f, 4},    // past the last page: the walk runs out, the last page
        {0, -1, -0.1f, 0},   // before the first: page 0
        {3, +1, 0.76f, 3},
        {3, +1, 0.71f, 3},
    };
    SnapScene s;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.direction << " " << c.position);
        // The rule depends on the current page and the flick's direction as well as the position,
        // so both are set by hand, without any drag.
        s.snap->index = c.index;
        s.snap->direction = c.direction;
        EXPECT_EQ(s.snap->FindFastSwipe(c.position), c.page);
    }
}

TEST(SnapScrollRect, NearestPageRuleWithTiesToTheLowerPage) {
    struct Case {
        float position;
        int page;
    };
    SnapScene s;
    // 0.125 lies exactly between points 0 and 0.25 and 0.375 between 0.25 and 0.5; both go to the
    // lower page. Positions outside 0 to 1 take the end page.
    for (const Case& c : {Case{0.6f, 2}, Case{0.125f, 0}, Case{0.375f, 1}, Case{-0.3f, 0}, Case{1.4f, 4},
                          Case{0.8f, 3}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(s.snap->FindNearest(c.position), c.page);
    }
    // With no points left there is nothing to compare, and the answer is page 0.
    s.snap->InitPoints(0);
    EXPECT_EQ(s.snap->FindNearest(0.7f), 0);
}

TEST(SnapScrollRect, OnePageFastSwipeStaysOnIt) {
    SnapScene s({.pages = 1});
    for (int direction : {-1, 1}) {
        s.snap->direction = direction;
        EXPECT_EQ(s.snap->FindFastSwipe(0.3f), 0);
        EXPECT_EQ(s.snap->FindFastSwipe(-0.3f), 0);
    }
}

// Releases at a given position after a given hold, as the drag notices report them.
TEST(SnapScrollRect, ReleaseTimeChoosesTheRule) {
    struct Case {
        float held;
        float velocityX;
        float position;
        int page;
        int direction;  // as left by the release (0: not a fast swipe)
    };
    // Position 0.4 is 0.1 from page 2 and 0.15 from page 1, so a slow release picks page 2. A fast
    // flick forward picks page 2 as well, and only the direction left behind tells the two rules
    // apart.
    const Case cases[] = {
        {0.5f, 0, 0.6f, 2, 0},       // slow: the nearest
        {0.5f, -900, 0.4f, 2, 0},    // slow: speed does not count
        {0.1f, -900, 0.4f, 2, +1},   // fast, content moving left: forward
        {0.1f, 900, 0.4f, 1, -1},    // fast, content moving right: back
        {0.1f, 0, 0.28f, 1, +1},     // no speed counts as forward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " " << c.velocityX << " " << c.position);
        SnapScene s;
        s.RestOn(1);
        // Zero is a value no fast swipe leaves, so finding it unchanged afterwards proves that the
        // slow rule was used.
        s.snap->direction = 0;
        PointerEventData data;
        s.snap->OnBeginDrag(data);
        EXPECT_TRUE(s.scroll->inertia);
        // The hold is time on the virtual clock between the two drag notices: 0.1 s counts as
        // quick, 0.5 s as slow.
        s.Run(c.held);
        // Position and velocity are set after the wait, with no frame in between, so the release
        // sees exactly these values and neither inertia nor the elastic pull has altered them.
        s.Place(c.position);
        s.scroll->velocity = {c.velocityX, 0};
        s.snap->OnEndDrag(data);
        EXPECT_EQ(s.snap->index, c.page);
        EXPECT_EQ(s.snap->direction, c.direction);
        EXPECT_FLOAT_EQ(s.snap->target, s.snap->points[static_cast<size_t>(c.page)]);
        EXPECT_TRUE(s.snap->lerp);
        EXPECT_EQ(s.changes, std::vector<int>{c.page});
    }
}

TEST(SnapScrollRect, GlideMovesAFractionOfTheWayEachFrameAndEnds) {
    SnapScene s;
    s.RestOn(0);
    s.scroll->elasticity = 0.3f;
    s.snap->speed = 4;
    s.snap->MoveToPage(2);
    EXPECT_TRUE(s.snap->lerp);
    EXPECT_EQ(s.snap->index, 2);
    EXPECT_EQ(s.changes, std::vector<int>{2});
    s.Run(DT);
    // The fraction covered in a frame is elasticity * speed * DT = 0.3 * 4 / 60 = 0.02. The first
    // frame goes 0.5 * 0.02 = 0.01; the second takes 0.02 of what is left, reaching 0.5 * (1 -
    // 0.98 * 0.98) = 0.0198.
    float t = 0.3f * 4 * DT;
    EXPECT_NEAR(s.Position(), 0.5f * t, 1e-5f);
    s.Run(DT);
    EXPECT_NEAR(s.Position(), 0.5f * (1 - (1 - t) * (1 - t)), 1e-5f);
    float took = s.Settle();
    EXPECT_FALSE(s.snap->lerp);
    // Settle gives up at 30 s, so a time below 29 shows that the glide ended by itself.
    EXPECT_LT(took, 29.0f);
    EXPECT_NEAR(s.Position(), 0.5f, 1e-4f);
    float rest = s.Position();
    s.Run(1);
    // Compared exactly on purpose: a glide still running would move the view by some tiny amount.
    EXPECT_EQ(s.Position(), rest) << "a finished glide leaves the view alone";
}

TEST(SnapScrollRect, FactorAboveOneLandsOnTheTargetAtOnce) {
    SnapScene s;
    s.RestOn(0);
    s.scroll->elasticity = 10;  // 10 * 10 / 60 > 1: held at 1
    s.snap->MoveToPage(3);
    s.Run(DT);
    // One frame covers the whole way. Without the limit the factor of about 1.67 would carry the
    // view beyond page 3's point at 0.75.
    EXPECT_NEAR(s.Position(), 0.75f, 1e-5f);
    EXPECT_FALSE(s.snap->lerp);
}

TEST(SnapScrollRect, VerticalViewGlidesAndPicksOnItsOwnAxis) {
    SnapScene s({.pages = 3, .vertical = true});
    s.RestOn(0);
    s.snap->MoveToPage(2);
    s.Settle();
    EXPECT_NEAR(s.scroll->VerticalNormalizedPosition(), 1, 1e-4f);
    PointerEventData data;
    s.snap->OnBeginDrag(data);
    s.Run(0.3f);
    // With three pages the points are 0, 0.5 and 1, so 0.4 is 0.1 from the middle page and at
    // least 0.4 from either end.
    s.Place(0.4f);
    s.snap->OnEndDrag(data);
    EXPECT_EQ(s.snap->index, 1);
    s.Settle();
    EXPECT_NEAR(s.scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST(SnapScrollRect, SetPageJumpsAtOnceAndStopsAFling) {
    SnapScene s({.pages = 5, .indicators = 5});
    s.RestOn(0);
    // Creation switched inertia off, so it is turned on again to let the velocity act. If SetPage
    // left that velocity in place, the half second below would carry the view away from 0.75.
    s.scroll->inertia = true;
    s.scroll->velocity = {-2000, 0};
    s.snap->SetPage(3);
    EXPECT_NEAR(s.Position(), 0.75f, 1e-5f);
    EXPECT_FALSE(s.snap->lerp);
    EXPECT_EQ(s.changes, std::vector<int>{3});
    s.Run(0.5f);
    EXPECT_NEAR(s.Position(), 0.75f, 1e-5f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.indicators[static_cast<size_t>(i)]->ActiveSelf(), i == 3) << i;
    // A page past the end is held to the last one, index 4 at position 1.
    s.snap->SetPage(9);
    EXPECT_EQ(s.snap->index, 4);
    EXPECT_NEAR(s.Position(), 1, 1e-5f);
}

TEST(SnapScrollRect, SetScreensRebuildsForANewCountAndGlidesToThePage) {
    SnapScene s({.pages = 5});
    s.RestOn(0);
    // The argument of SetScreens is the page to go to, not the count. The count comes from
    // screens, which must therefore be set first; three pages give points 0, 0.5 and 1, and page 2
    // becomes the target 1.
    s.snap->screens = 3;
    s.snap->SetScreens(2);
    ASSERT_EQ(s.snap->points.size(), 3u);
    EXPECT_FLOAT_EQ(s.snap->points[1], 0.5f);
    EXPECT_EQ(s.snap->index, 2);
    EXPECT_FLOAT_EQ(s.snap->target, 1);
    EXPECT_TRUE(s.snap->lerp);
}

// The arrows: one page on, clamped at the ends, and every press notifies and clicks.
TEST(SnapScrollRect, ArrowsStepAPageAndStayAtTheEnds) {
    struct Case {
        int start;
        bool next;
        int page;
    };
    // Two rows press an arrow at its end, forward on page 4 and back on page 0. The index stays,
    // but the notice and the click must still come.
    for (const Case& c : {Case{0, true, 1}, Case{4, true, 4}, Case{0, false, 0}, Case{3, false, 2}}) {
        SCOPED_TRACE(testing::Message() << c.start << (c.next ? " next" : " previous"));
        SnapScene s({.pages = 5, .indicators = 5});
        s.RestOn(c.start);
        // Clicks() counts over the whole trace, so the number before the press is kept and only
        // the difference is checked.
        int clicks = s.Clicks();
        if (c.next)
            s.snap->NextPage();
        else
            s.snap->PreviousPage();
        EXPECT_EQ(s.snap->index, c.page);
        EXPECT_EQ(s.changes, std::vector<int>{c.page});
        EXPECT_EQ(s.Clicks(), clicks + 1);
        EXPECT_TRUE(s.indicators[static_cast<size_t>(c.page)]->ActiveSelf());
        s.Settle();
        EXPECT_NEAR(s.Position(), s.snap->points[static_cast<size_t>(c.page)], 1e-4f);
    }
}

TEST(SnapScrollRect, ArrowsWithoutAnEffectPoolStillPage) {
    SnapScene s;
    s.RestOn(1);
    s.e.Destroy(s.e.Find("OtherAudioSources"));
    // Lets a frame pass so that the destruction has been carried out before the arrow looks for
    // the pool.
    s.Run(DT);
    s.snap->NextPage();
    EXPECT_EQ(s.snap->index, 2);
    EXPECT_EQ(s.Clicks(), 0);
}

TEST(SnapScrollRect, ScaleEffectGrowsTheCurrentPagesItem) {
    SnapScene s({.pages = 4, .scale = true});
    // The effect was enabled before the scene went active, but these sizes are set afterwards, so
    // the SetPage below is what brings the items to them.
    s.snap->scaleItem.scaleNormal = 1;
    s.snap->scaleItem.scaleTo = 1.5f;
    s.snap->scaleItem.time = 0.3f;
    s.snap->SetPage(1);  // at once
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(s.cells[static_cast<size_t>(i)]->transform().LocalScale().x, i == 1 ? 1.5f : 1) << i;

    s.snap->MoveToPage(2);  // tweened over scaleItem.time
    // A third of the 0.3 s tween, so the item must be strictly between its two sizes.
    s.Run(0.1f);
    float midway = s.cells[2]->transform().LocalScale().x;
    EXPECT_GT(midway, 1);
    EXPECT_LT(midway, 1.5f);
    // The item of page 2 is still growing when it stops being current. If its old tween went on
    // beside the new one, it could end at 1.5 instead of 1; the 0.4 s run outlasts the new tweens.
    s.snap->MoveToPage(3);  // a new page before the last tweens ended
    s.Run(0.4f);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(s.cells[static_cast<size_t>(i)]->transform().LocalScale().y, i == 3 ? 1.5f : 1) << i;
}

TEST(SnapScrollRect, ScaleEffectOffLeavesTheItemsAlone) {
    SnapScene s({.pages = 3});
    s.snap->SetPage(1);
    s.snap->MoveToPage(2);
    s.Run(0.5f);
    for (GameObject* cell : s.cells) EXPECT_FLOAT_EQ(cell->transform().LocalScale().x, 1);
}

// Built by hand because SnapScene puts a ScrollRect on the object. The trace comes before the
// engine so that it is already listening when activation reports the error.
TEST(SnapScrollRect, WithoutAScrollViewItIsReportedAndStillCountsPages) {
    testsupport::TraceCapture trace;
    Engine e;
    GameObject* o = e.CreateObject("Pager");
    o->SetActive(false);
    auto* snap = o->AddComponent<SnapScrollRect>();
    snap->screens = 3;
    o->SetActive(true);
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("Pager"), std::string::npos);
    // Arrow, jump and both drag notices are called with no view to move. The page is still
    // counted, and the drag leaves the 2 set by SetPage as it is.
    snap->NextPage();
    snap->SetPage(2);
    PointerEventData data;
    snap->OnBeginDrag(data);
    snap->OnEndDrag(data);
    EXPECT_EQ(snap->index, 2);
    // Lets the component's frame updates run without a view as well; getting to the end is the
    // check.
    e.RunFor(0.5f, DT);
}
