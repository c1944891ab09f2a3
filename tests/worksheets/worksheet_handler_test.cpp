// The worksheet screen's pages: the five sets and their pictures, paging in a ring, the advert check on page
// turns, the painting a child keeps while paging, and the token that names no set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backends/screen_point.h"
#include "scenes/worksheets_scene.h"
#include "worksheets/worksheet_fixture.h"

namespace sheettest {
namespace {

using scenes::WorksheetsNames;

// Checks the worksheet screen through the same taps and drags a child makes, then reads the
// handler, the canvas layers and the recorded trace to see what happened. Tests that need a real
// set open the screen with its menu token, while OpenBare gets a hand-made list of pictures for
// sets of none, one or a broken one. The helpers here paint a stroke and read the two layers. Time
// passes only through Step, Run and the fixture's taps, so the advert delay is tested without
// waiting.
class WorksheetPages : public WorksheetScreen {
protected:
    // Drags across the middle of the page with the brush the screen starts with.
    void PaintAcross() {
        // The assertion returns from this helper only, not from the test, so the caller checks
        // PageHasPaint itself before relying on the stroke.
        engine::GameObject* canvas = e.Find(WorksheetsNames::CANVAS);
        ASSERT_NE(canvas, nullptr);
        const engine::Vector2 mid = backends::ScreenPointOf(*canvas);
        e.input().ReportPointerDown(mid - engine::Vector2{150, 0});
        e.Step(DT);
        // Twenty moves of 15 units run from -135 to 150 around the middle, with a step after each
        // so that every move gets its own frame.
        for (int i = 1; i <= 20; ++i) {
            e.input().ReportPointerMove(mid + engine::Vector2{-150 + 15.0f * i, 0});
            e.Step(DT);
        }
        e.input().ReportPointerUp(mid + engine::Vector2{150, 0});
        e.Step(DT);
    }
    // A missing canvas counts as no paint, so a test that expects paint fails here instead of
    // crashing.
    bool PageHasPaint() { return Canvas() && !Canvas()->Layers().paintLayer().IsClear(); }
    bool OutlineIsBlank() {
        // Pixels are four bytes each with alpha last, so starting at 3 and stepping by 4 reads
        // alpha alone; colour under zero alpha does not count.
        const std::vector<std::uint8_t>& px = Canvas()->Layers().outline().Pixels();
        for (std::size_t i = 3; i < px.size(); i += 4)
            if (px[i] != 0) return false;
        return true;
    }
};

TEST_F(WorksheetPages, EachSetHasItsPicturesAndEveryOneLoadsAtThePageSize) {
    const struct {
        const char* token;
        std::size_t count;
        std::string first;
    } sets[] = {{MenuStateTokens::CATEGORIES_UPPER_CASE, 26, "upper/A"},
                {MenuStateTokens::CATEGORIES_LOWER_CASE, 26, "lower/a"},
                {MenuStateTokens::CATEGORIES_NUMBER, 21, "numbers/"},  // 0 to 20, as the tracing catalogue,
                {MenuStateTokens::CATEGORIES_BASIC_SHAPES, 10, "basic_shapes/"},
                {MenuStateTokens::CATEGORIES_OBJECT_SHAPES, 10, "object_shapes/"}};
    for (const auto& s : sets) {
        WorksheetHandler* h = Open(std::string(s.token));
        ASSERT_NE(h, nullptr) << s.token;
        ASSERT_EQ(h->currentSelectedCategory->size(), s.count) << s.token;
        EXPECT_EQ(h->ShownPicture(), h->currentSelectedCategory->front()) << s.token;
        // Only part of the path is compared. The letter sets pin their first picture, while the
        // other three pin just the folder.
        EXPECT_NE(h->ShownPicture().find(s.first), std::string::npos) << s.token << " " << h->ShownPicture();
        for (const std::string& picture : *h->currentSelectedCategory) {
            const auto px = paint::LoadPngPixels(picture);
            ASSERT_TRUE(px.has_value()) << picture;
            EXPECT_EQ(px->width, scenes::WORKSHEET_PICTURE_WIDTH) << picture;
            EXPECT_EQ(px->height, scenes::WORKSHEET_PICTURE_HEIGHT) << picture;
        }
        // No two pages of a set are the same picture.
        std::vector<std::string> sorted = *h->currentSelectedCategory;
        // Sorting a copy puts equal names side by side for adjacent_find and leaves the handler's
        // page order untouched.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << s.token;
    }
    // The streamed text is evaluated only when the check fails, so Errors()[0] is never read from
    // an empty list.
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
}

TEST_F(WorksheetPages, PagingGoesRoundTheSetBothWays) {
    WorksheetHandler* h = Open(std::string(MenuStateTokens::CATEGORIES_NUMBER));
    ASSERT_NE(h, nullptr);
    // A reference into the handler's own list, usable because the screen is not opened again in
    // this test.
    const std::vector<std::string>& set = *h->currentSelectedCategory;
    Tap(WorksheetsNames::PREVIOUS);
    EXPECT_EQ(h->ShownPicture(), set.back()) << "previous from the first shows the last";
    Tap(WorksheetsNames::NEXT);
    EXPECT_EQ(h->ShownPicture(), set.front()) << "next from the last shows the first";
    Tap(WorksheetsNames::NEXT);
    EXPECT_EQ(h->ShownPicture(), set[1]);
    // The outline on the canvas is the page's own picture.
    const auto px = paint::LoadPngPixels(set[1]);
    ASSERT_TRUE(px.has_value());
    // Byte-for-byte equality also proves that the canvas outline was neither rescaled nor tinted.
    EXPECT_EQ(Canvas()->Layers().outline().Pixels(), px->rgba);
}

TEST_F(WorksheetPages, ASetOfOnePictureStaysOnIt) {
    WorksheetHandler* h = OpenBare({"pictures/worksheets/upper/A"});
    ASSERT_NE(h, nullptr);
    for (int i = 0; i < 3; ++i) {
        // With one picture both neighbours of index 0 are index 0 itself; repeating the pair shows
        // that the index does not drift.
        h->NextImage();
        EXPECT_EQ(h->alphaIndex, 0);
        h->OnBackButtonClicked();
        EXPECT_EQ(h->alphaIndex, 0);
    }
    EXPECT_EQ(h->ShownPicture(), "pictures/worksheets/upper/A");
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
}

TEST_F(WorksheetPages, AnEmptySetOrAMissingPictureIsReportedAndThePageStaysUsable) {
    WorksheetHandler* h = OpenBare({});
    ASSERT_NE(h, nullptr);
    h->NextImage();
    h->OnBackButtonClicked();
    // An empty set has no valid index, so -1 must survive a turn in either direction.
    EXPECT_EQ(h->alphaIndex, -1);
    EXPECT_GE(Errors().size(), 1u);
    // Clearing the trace drops the empty set's errors, so the last check can be met only by the
    // missing picture.
    trace.clear();
    h = OpenBare({"pictures/worksheets/upper/A", "pictures/worksheets/none-such"});
    ASSERT_NE(h, nullptr);
    h->NextImage();
    // The index moves on even though the picture fails to load, so the child can still page past
    // it.
    EXPECT_EQ(h->alphaIndex, 1);
    EXPECT_TRUE(OutlineIsBlank()) << "a page that does not load shows blank, not the last lines";
    EXPECT_FALSE(Errors().empty());
}

TEST_F(WorksheetPages, EverySecondPageTurnAsksForAnAdvertAfterASecond) {
    struct Case {
        bool adsOn;
        std::vector<int> asksAfterTurn;  // which of four turns is followed by an ask
    };
    for (const Case& c : {Case{true, {2, 4}}, Case{false, {}}}) {
        trace.clear();
        FreshStart();
        AppConstants::IS_FIRST_TIME = false;
        // The two cases differ only in this flag; the first-run flag is off in both.
        AppConstants::ADS_LOCAL = c.adsOn;
        ASSERT_NE(Open(std::string(MenuStateTokens::CATEGORIES_UPPER_CASE)), nullptr);
        // Waiting past one second gives an ask caused by opening time to show up.
        Run(1.5);
        EXPECT_TRUE(AdvertAsks().empty()) << "opening asks nothing";
        std::vector<int> asked;
        for (int turn = 1; turn <= 4; ++turn) {
            const std::size_t before = AdvertAsks().size();
            // Odd turns go forward and even turns go back, so the ask after turn 2 follows one tap
            // on each button.
            Tap(turn % 2 ? WorksheetsNames::NEXT : WorksheetsNames::PREVIOUS);
            Run(0.9);
            EXPECT_EQ(AdvertAsks().size(), before) << "not before the second is up";
            // 0.9 and 0.6 seconds add up to 1.5, which takes the clock past the one-second delay
            // before the next turn.
            Run(0.6);
            if (AdvertAsks().size() > before) asked.push_back(turn);
        }
        EXPECT_EQ(asked, c.asksAfterTurn) << (c.adsOn ? "adverts on" : "adverts off");
    }
}

TEST_F(WorksheetPages, TheFirstRunAsksNoAdvert) {
    AppConstants::IS_FIRST_TIME = true;
    ASSERT_NE(Open(std::string(MenuStateTokens::CATEGORIES_UPPER_CASE)), nullptr);
    for (int turn = 0; turn < 4; ++turn) {
        Tap(WorksheetsNames::NEXT);
        Run(1.5);
    }
    EXPECT_TRUE(AdvertAsks().empty());
}

TEST_F(WorksheetPages, APagesPaintingComesBackWhenTheChildPagesBackButNotOnTheNextVisit) {
    WorksheetHandler* h = Open(std::string(MenuStateTokens::CATEGORIES_UPPER_CASE));
    ASSERT_NE(h, nullptr);
    PaintAcross();
    ASSERT_TRUE(PageHasPaint());
    // This is a copy, because the layer itself changes when the page turns.
    const std::vector<std::uint8_t> painted = Canvas()->Layers().paintLayer().Pixels();
    Tap(WorksheetsNames::NEXT);
    EXPECT_FALSE(PageHasPaint()) << "the next page starts clean";
    EXPECT_EQ(h->KeptPages(), 1u);
    Tap(WorksheetsNames::PREVIOUS);
    EXPECT_EQ(Canvas()->Layers().paintLayer().Pixels(), painted) << "the child's work is back, pixel for pixel";
    // The outline is the first page's again, over the paint.
    EXPECT_EQ(h->ShownPicture(), h->currentSelectedCategory->front());
    // Leaving the screen drops it: the same page opens clean on the next visit.
    h = Open(std::string(MenuStateTokens::CATEGORIES_UPPER_CASE));
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(PageHasPaint());
    EXPECT_EQ(h->KeptPages(), 0u);
}

TEST_F(WorksheetPages, ATokenThatNamesNoSetShowsTheCapitalLettersAndIsReported) {
    for (std::optional<std::string> token : {std::optional<std::string>("NotASet"), std::optional<std::string>()}) {
        trace.clear();
        WorksheetHandler* h = Open(token);
        ASSERT_NE(h, nullptr);
        // Comparing addresses proves that the fallback is the handler's own capital list, not an
        // equal one.
        EXPECT_EQ(h->currentSelectedCategory, &h->UpperCase);
        EXPECT_EQ(h->ShownPicture(), h->UpperCase.front());
        // Exactly one error is expected for each token, which is why the trace is cleared at the
        // top of the loop.
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find(token.value_or("(none)")), std::string::npos) << Errors()[0];
    }
}

}  // namespace
}  // namespace sheettest
