// The scene "TracingMain": the table the menu chose, paging, the cell that opens "Game", the walk through the
// table from "Game" and back, the pointer hint, and the break counter across the tracing scene's reloads.
#include <gtest/gtest.h>

#include "scenes/game_fixture.h"
#include "scenes/hint_templates.h"
#include "scenes/tracing_main_scene.h"
#include "shell/game_scene_changer.h"
#include "tracing/helper_manager.h"
#include "tracing/shape_builder.h"
#include "tracing/shapes_table.h"
#include "ui/snap_scroll_rect.h"

namespace {

using ABC::Tracing::ShapesManager;
using ABC::Tracing::ShapesTable;
using ABC::Tracing::TableShape;
using scenes::TableNames;

// Opens the table as the menu would and acts on it by tap and swipe. The engine, the running of
// frames and the recorded lines come from GameSession; the helpers here look objects up by name on
// each call, because a scene load replaces them.
class TableScene : public gametest::GameSession {
protected:
    void OpenTable(SubCategoryType group) {
        // The group must be chosen before the load, because it decides which cells the scene
        // builds.
        AppConstants::selectedSubCategoryType = group;
        e.Scenes().LoadNow(SceneNames::TRACING_MAIN);
        Run(0.1);  // the cells have read their IDs and the set-up routine has wired them
    }
    // Null when the table is not the scene showing. A pointer kept from here is good only until
    // the next load.
    SnapScrollRect* Snap() const {
        engine::GameObject* view = e.Find(TableNames::VIEW);
        return view ? view->GetComponent<SnapScrollRect>() : nullptr;
    }
    std::string Scene() { return e.Scenes().ActiveSceneName(); }
    bool WaitForScene(const std::string& name, double seconds) {
        // The name alone is not enough: the canvas must be there too before a test can look for
        // objects in the scene. This returns at once if the named scene is already up, so it
        // cannot detect a scene that reloads itself.
        return RunUntil([&] { return Scene() == name && e.Find("Canvas"); }, seconds);
    }
    // The name of the plain shape or compound in play in "Game".
    std::string ShapeInPlay() const {
        ABC::Tracing::GameManager* gm = ABC::Tracing::GameManager::instance.Get();
        if (!gm || !gm->shape.Get()) return "";
        return gm->shape->gameObject()->name;
    }
    // A swipe on the table: press mid-screen, `pixels` to the left (a negative count: to the right) over
    // `seconds`, release.
    void Swipe(float pixels, double seconds) {
        engine::Vector2 at{640, 400};
        e.input().ReportPointerDown(at);
        e.Step(gametest::DT);
        const int frames = std::max(1, static_cast<int>(seconds / gametest::DT));
        for (int i = 0; i < frames; ++i) {
            at.x -= pixels / frames;
            e.input().ReportPointerMove(at);
            e.Step(gametest::DT);
        }
        e.input().ReportPointerUp(at);
        e.Step(gametest::DT);
    }
};

TEST_F(TableScene, TheMenusGroupShowsInPagesOfTenWithItsArrowsAndDots) {
    // Pages are the cells divided by ten, rounded up: 26 letters need three pages, the last with
    // six cells, and 20 numbers need exactly two.
    struct Case {
        SubCategoryType group;
        const char* first;
        const char* last;
        int pages;
    } cases[] = {
        {SubCategoryType::UPPERCASE, "U-1", "U-26", 3},
        {SubCategoryType::LOWERCASE, "L-1", "L-26", 3},
        {SubCategoryType::NUMBER, "N-1", "N-20", 2},
    };
    // The groups open one after another in the same session, so each pass also shows that the
    // cells of the group before are gone.
    for (const Case& c : cases) {
        OpenTable(c.group);
        EXPECT_TRUE(e.Find(c.first)) << c.first;
        EXPECT_TRUE(e.Find(c.last)) << c.last;
        for (const char* other : {"U-1", "L-1", "N-1"})
            if (std::string(other) != c.first) EXPECT_FALSE(e.Find(other)) << other << " is of another group";
        ASSERT_NE(Snap(), nullptr);
        EXPECT_EQ(Snap()->screens, c.pages) << c.first;
        EXPECT_TRUE(e.Find(TableNames::NEXT));
        EXPECT_TRUE(e.Find(TableNames::PREVIOUS));
        // An ASSERT, because the two lines below index the list. They need two dots, and the
        // smallest group has two pages.
        ASSERT_EQ(Snap()->indicators.size(), static_cast<size_t>(c.pages));
        EXPECT_TRUE(Snap()->indicators[0]->ActiveSelf());
        EXPECT_FALSE(Snap()->indicators[1]->ActiveSelf());
        // Every cell has its own strokes drawn on it.
        engine::GameObject* cell = e.Find(c.last);
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(cell->Find("Outline")->Children().empty()) << c.last;
        EXPECT_GE(cell->rect()->sizeDelta.x, 150) << "large enough for a small finger";
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(TableScene, EveryCellDrawsOnePiecePerStrokeOfItsShapeInsideItsCard) {
    const auto content = ABC::Tracing::ShapeBuilder::Content();
    ASSERT_NE(content, nullptr);
    for (const ABC::Tracing::Catalogue* catalogue : {&content->upper, &content->lower, &content->numbers}) {
        const float centre = ABC::Tracing::ShapeBuilder::BoxCentreY(*catalogue, *content);
        for (const ABC::Tracing::ShapeRecord& record : catalogue->shapes) {
            // A record may hold strokes of its own or name members that hold them; adding both
            // gives the right count for either kind.
            size_t strokes = record.strokes.size();
            for (const std::string& member : record.members) strokes += content->Find(member)->strokes.size();
            const auto& pieces = scenes::CellOutline(record, content, centre, 100);
            EXPECT_EQ(pieces.size(), strokes) << record.name;
            for (const scenes::OutlinePiece& piece : pieces) {
                EXPECT_LE(std::abs(piece.x), 60) << record.name;
                EXPECT_LE(std::abs(piece.y), 60) << record.name;
            }
            // Compares addresses, not contents: asking again with the same arguments must return
            // the very same list, so the outline is not worked out anew for each cell.
            EXPECT_EQ(&pieces, &scenes::CellOutline(record, content, centre, 100)) << "made once";
        }
    }
}

TEST_F(TableScene, OpeningTheTableEmptiesTheCurrentTableUntilACellIsTapped) {
    // Four cells are put in beforehand; without them the table could be empty simply because
    // nothing had filled it.
    ShapesTable::shapes = ShapesTable::Cells(4);
    OpenTable(SubCategoryType::UPPERCASE);
    EXPECT_TRUE(ShapesTable::shapes.empty());
}

TEST_F(TableScene, TheUpperCaseCellWithId5OpensCatalogueEntry4) {
    OpenTable(SubCategoryType::UPPERCASE);
    Tap("U-5");
    // The tap itself sets the catalogue, the selected cell and the current table, so these are
    // checked before the change of scene is waited for.
    EXPECT_EQ(ShapesManager::shapeManagerReference, ShapesManager::UPPERCASE_CATALOGUE);
    ASSERT_TRUE(TableShape::selectedShape);
    EXPECT_EQ(TableShape::selectedShape->ID, 5);
    ASSERT_EQ(ShapesTable::shapes.size(), 26u) << "the upper-case list is the current table";
    for (int i = 0; i < 26; ++i) EXPECT_EQ(ShapesTable::shapes[i].ID, i + 1);
    ASSERT_TRUE(WaitForScene(SceneNames::GAME, 2));
    Run(0.1);
    // IDs count from 1 and catalogue entries from 0, so cell 5 is shapes[4]. The name is checked
    // through the index and as a literal, so a reordered catalogue would fail here too.
    const std::string entry4 = ABC::Tracing::ShapeBuilder::Content()->upper.shapes[4].name;
    EXPECT_EQ(ShapeInPlay(), entry4);
    EXPECT_EQ(ShapeInPlay(), "E-upper");
}

TEST_F(TableScene, ANumberCellChoosesTheNumberCatalogue) {
    OpenTable(SubCategoryType::NUMBER);
    Tap("N-2");
    EXPECT_EQ(ShapesManager::shapeManagerReference, ShapesManager::NUMBERS_CATALOGUE);
    EXPECT_EQ(ShapesTable::shapes.size(), 20u);
    ASSERT_TRUE(WaitForScene(SceneNames::GAME, 2));
    Run(0.1);
    EXPECT_EQ(ShapeInPlay(), "2-number");
}

TEST_F(TableScene, SwipesPageByTheThresholdAndByTime) {
    OpenTable(SubCategoryType::UPPERCASE);
    SnapScrollRect* snap = Snap();
    ASSERT_NE(snap, nullptr);
    // Each swipe starts from rest on its page.
    auto settled = [&](int page) {
        // Running on until the glide is over also gives the next swipe a still page to start from.
        Run(5);  // the glide closes in by a sixtieth a frame
        EXPECT_EQ(snap->index, page);
        EXPECT_NEAR(snap->scroll->HorizontalNormalizedPosition(), snap->points[page], 0.01f);
    };
    // Three pages over 2560 scrollable pixels: a fifth of a step is 256 pixels, half a step 640; the first few
    // pixels of a drag only start it.
    struct Case {
        float pixels;
        double seconds;
        int page;
        const char* what;
    } cases[] = {
        {120, 0.1, 0, "a quick swipe shorter than the threshold stays"},
        {400, 0.1, 1, "a quick swipe past the threshold turns the page"},
        {500, 0.5, 1, "a slow one short of half a page goes back to the nearest"},
        {800, 0.5, 2, "a slow one past half a page goes on"},
        {400, 0.1, 2, "not past the last page"},
        {-400, 0.1, 1, "and back"},
        {-360, 0.1, 0, "and back again"},
        {-600, 0.1, 0, "not before the first page"},
    };
    for (const Case& c : cases) {
        Swipe(c.pixels, c.seconds);
        // The page is chosen at release, so the index is right before the glide has begun; settled
        // then checks that the scroll position follows it.
        EXPECT_EQ(snap->index, c.page) << c.pixels << " px in " << c.seconds << " s: " << c.what;
        settled(c.page);
    }
}

TEST_F(TableScene, TheArrowsPageAndStopAtTheEnds) {
    OpenTable(SubCategoryType::UPPERCASE);
    SnapScrollRect* snap = Snap();
    // The third tap is on an arrow that has nowhere left to go, and the index must stay. It
    // changes with the tap, while the page itself takes time to glide.
    for (int expected : {1, 2, 2}) {
        Tap(TableNames::NEXT);
        EXPECT_EQ(snap->index, expected);
    }
    Run(1.5);
    EXPECT_TRUE(e.Find("U-26")) << "the last page shows";
    for (int expected : {1, 0, 0}) {
        Tap(TableNames::PREVIOUS);
        EXPECT_EQ(snap->index, expected);
    }
}

TEST_F(TableScene, TracingCThenThePopupGivesDTheLastLetterReturnsToTheTable) {
    OpenTable(SubCategoryType::UPPERCASE);
    Tap("U-3");
    ASSERT_TRUE(WaitForScene(SceneNames::GAME, 2));
    Run(0.1);
    EXPECT_EQ(ShapeInPlay(), "C-upper");
    TraceShape(0.3);
    // "Game" follows "Game" here, so waiting for the scene's name would succeed at once on the old
    // scene. A new scene line shows that the reload took place.
    const size_t scenes = Lines("scene").size();
    ASSERT_TRUE(RunUntil([&] { return Lines("scene").size() > scenes && e.Find("Canvas"); }, 14));
    EXPECT_EQ(Scene(), SceneNames::GAME);
    Run(0.1);
    EXPECT_EQ(ShapeInPlay(), "D-upper") << "after the popup, the next cell of the table";

    // The last letter's popup goes back to the table, on the page that holds it.
    e.Scenes().LoadNow(SceneNames::TRACING_MAIN);
    Run(0.1);
    // Two taps lead from the first page to the third, and the wait below lets the glide end, so
    // that U-26 is in place when it is tapped.
    Tap(TableNames::NEXT);
    Tap(TableNames::NEXT);
    Run(1.5);
    Tap("U-26");
    ASSERT_TRUE(WaitForScene(SceneNames::GAME, 2));
    Run(0.1);
    EXPECT_EQ(ShapeInPlay(), "Z-upper");
    TraceShape(0.3);
    // After Z the next scene has another name, so waiting for the name is enough. The long limit
    // leaves time for the popup.
    ASSERT_TRUE(WaitForScene(SceneNames::TRACING_MAIN, 14));
    Run(0.2);
    ASSERT_NE(Snap(), nullptr);
    // Z is the 26th cell, index 25, and with ten to a page that is page 2 counting from 0.
    EXPECT_EQ(Snap()->index, 2) << "the page of Z";
}

TEST_F(TableScene, BackFromGameReturnsToTheTableAndBackAgainToTheCategories) {
    OpenTable(SubCategoryType::UPPERCASE);
    Tap("U-1");
    ASSERT_TRUE(WaitForScene(SceneNames::GAME, 2));
    Run(0.5);
    ASSERT_NE(GameSceneChanger::Instance(), nullptr);
    GameSceneChanger::Instance()->Navigate();
    ASSERT_TRUE(WaitForScene(SceneNames::TRACING_MAIN, 2));
    Run(0.5);
    // The changer is asked for again instead of being kept from "Game", since the scene has
    // changed in between.
    GameSceneChanger::Instance()->Navigate();
    EXPECT_TRUE(WaitForScene(SceneNames::CATEGORIES, 2));
}

TEST_F(TableScene, ThePointerHintShowsOnTheFirstCellOnlyTheFirstTime) {
    OpenTable(SubCategoryType::UPPERCASE);
    Run(1);
    engine::GameObject* pointer = e.Find(scenes::HintNames::POINTER);
    ASSERT_NE(pointer, nullptr) << "shown";
    EXPECT_EQ(pointer->Parent(), e.Find("U-1")->Parent()) << "beside the first cell, to glide onto it";
    ASSERT_NE(ABC::Tracing::HelperManager::Instance(), nullptr);
    EXPECT_TRUE(ABC::Tracing::HelperManager::Instance()->IsHelperShown(TableNames::HINT_ID));

    // A second load builds a new table, so a missing pointer shows that the record of shown hints
    // outlives the scene.
    OpenTable(SubCategoryType::UPPERCASE);
    Run(1);
    EXPECT_FALSE(e.Find(scenes::HintNames::POINTER)) << "not again in this run";
}

TEST_F(TableScene, TurningThePageTakesTheHintAway) {
    // Uses the lower-case group, so the hint is seen to work for more than one table. It must not
    // have been shown earlier in the run, or there would be nothing to take away.
    OpenTable(SubCategoryType::LOWERCASE);
    Run(1);
    ASSERT_TRUE(e.Find(scenes::HintNames::POINTER));
    Tap(TableNames::NEXT);
    EXPECT_FALSE(e.Find(scenes::HintNames::POINTER));
}

TEST_F(TableScene, TheTappingHandShowsOnTheFirstStrokeOnTheFirstVisitOfGameUntilTheFirstPress) {
    OpenTable(SubCategoryType::UPPERCASE);
    Tap("U-1");
    ASSERT_TRUE(WaitForScene(SceneNames::GAME, 2));
    Run(0.6);
    engine::GameObject* hand = e.Find(scenes::HintNames::HAND);
    ASSERT_NE(hand, nullptr) << "shown on the first visit";
    // The shape is looked up only after the wait, when "Game" has put it in play; the hand must
    // stand on its "Start" point.
    const engine::GameObject* start = ABC::Tracing::GameManager::instance->shape->gameObject()->FindDeep("Start");
    EXPECT_NEAR(hand->transform().Position().x, start->transform().Position().x, 1e-3);
    EXPECT_NEAR(hand->transform().Position().y, start->transform().Position().y, 1e-3);
    // The press is at the left edge of the screen: it need not begin a stroke for the hand to go.
    e.input().ReportPointerDown({20, 400});
    e.Step(gametest::DT);
    e.input().ReportPointerUp({20, 400});
    e.Step(gametest::DT);
    EXPECT_FALSE(e.Find(scenes::HintNames::HAND)) << "gone with the first press";

    e.Scenes().LoadNow(SceneNames::GAME);
    Run(1);
    EXPECT_FALSE(e.Find(scenes::HintNames::HAND)) << "not on the next visit";
}

// Each break of the tracing scene, counted across its reloads, by whether it asked for an advert.
class TableBreaks : public TableScene {
protected:
    // Traces one shape a round and lets the popup lead to the next, noting whether any advert was
    // asked for on the way. If the next scene does not come in time the list ends early, and the
    // caller's comparison fails. The checks are EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    std::vector<bool> Breaks(int count) {
        OpenTable(SubCategoryType::UPPERCASE);
        Tap("U-1");
        EXPECT_TRUE(WaitForScene(SceneNames::GAME, 2));
        Run(0.1);
        std::vector<bool> asked;
        for (int round = 1; round <= count; ++round) {
            // Both counts are taken before tracing, so nothing that happens during the stroke or
            // the popup is missed.
            const size_t ads = AdvertAsks().size(), scenes = Lines("scene").size();
            TraceShape(0.2);
            if (!RunUntil([&] { return Lines("scene").size() > scenes && e.Find("Canvas"); }, 14)) break;
            Run(0.1);
            asked.push_back(AdvertAsks().size() > ads);
        }
        return asked;
    }
};

TEST_F(TableBreaks, BreaksThreeFiveAndSevenAskForAnAdvert) {
    AppConstants::IS_FIRST_TIME = false;
    // The first advert comes at the third break and then at every second one, up to the seventh.
    // Seven rounds from A stay well within the 26 cells, so each round leads to another letter and
    // not back to the table.
    EXPECT_EQ(Breaks(7), (std::vector<bool>{false, false, true, false, true, false, true}));
}

TEST_F(TableBreaks, WithAdvertsOffNoBreakAsksAndNothingIsCounted) {
    AppConstants::IS_FIRST_TIME = false;
    AppConstants::ADS_REMOTE = false;
    // Three rounds are enough, because the third is the first that would ask with adverts on. The
    // counter still at 0 shows that these breaks are not saved up for later.
    EXPECT_EQ(Breaks(3), std::vector<bool>(3, false));
    EXPECT_EQ(qmk::ads::AdCounterCheck::_interstitialCounter->GetCurrentIndex(), 0);
}

TEST_F(TableBreaks, InTheFirstRunNoBreakAsks) {
    // Unlike the two tests above, this one leaves IS_FIRST_TIME as the session set it.
    EXPECT_EQ(Breaks(3), std::vector<bool>(3, false));
    EXPECT_EQ(qmk::ads::AdCounterCheck::_interstitialCounter->GetCurrentIndex(), 0);
}

}  // namespace
