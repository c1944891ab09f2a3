/*
 * Pins the app-wide values that other code depends on by exact text or number: starting state,
 * scene names, menu tokens and the text forms of the enums. Most checks only read, but the one on
 * the advert switches writes to process-wide members. The fixture therefore copies both switches
 * when it is built and puts them back in TearDown. Text lookups are tested in both directions and
 * with near misses, so a renamed or reordered value fails here first.
 */
#include "shell/app_constants.h"

#include <gtest/gtest.h>

namespace {

// Puts the process-wide members back as they were, whatever a test changed.
class AppConstantsTest : public ::testing::Test {
protected:
    // GoogleTest runs this after a fatal assertion as well. It covers the two advert switches
    // only; a test that changes another static member has to save and restore that one too.
    void TearDown() override {
        AppConstants::ADS_LOCAL = adsLocal;
        AppConstants::ADS_REMOTE = adsRemote;
    }
    // Initialised when the fixture object is built, before the test body runs, so it holds the
    // value from before the test's changes.
    bool adsLocal = AppConstants::ADS_LOCAL;
    bool adsRemote = AppConstants::ADS_REMOTE;
};

// Holds only while nothing earlier in the process has changed these members, since the fixture
// does not restore the first-run flag or the selections.
TEST_F(AppConstantsTest, StartValuesAreThoseOfAFreshProcess) {
    EXPECT_FLOAT_EQ(AppConstants::PROMO_DELAY, 5.0f);
    EXPECT_TRUE(AppConstants::IS_FIRST_TIME);
    EXPECT_EQ(AppConstants::selectedCategoryType, CategoryType::ALPHABET);
    EXPECT_EQ(AppConstants::selectedSubCategoryType, SubCategoryType::UPPERCASE);
    EXPECT_EQ(AppConstants::selectedWorkSheetType, 0);
    EXPECT_FALSE(AppConstants::Panels.has_value()) << "no panel is opened before the menu chose one";
    // Compares characters and not pointers, so the text itself is fixed here.
    EXPECT_STREQ(AppConstants::FIRST_TIME_KEY, "firsttime");
    EXPECT_STREQ(AppConstants::HAS_RATED_APP, "hasratedapp");
}

TEST_F(AppConstantsTest, AdvertsAreShownOnlyWhileBothSwitchesAreOn) {
    EXPECT_TRUE(AppConstants::SHOW_ADS());
    // The columns are local, remote and expected result. The four rows are the full truth table:
    // with local on and remote off, the result is off.
    const bool cases[][3] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        AppConstants::ADS_LOCAL = c[0];
        AppConstants::ADS_REMOTE = c[1];
        EXPECT_EQ(AppConstants::SHOW_ADS(), c[2]) << "local " << c[0] << " remote " << c[1];
    }
}

TEST_F(AppConstantsTest, MemberNamesAreTheTextForms) {
    const std::pair<CategoryType, const char*> categories[] = {
        {CategoryType::ALPHABET, "ALPHABET"}, {CategoryType::NUMBERS, "NUMBERS"}, {CategoryType::SHAPE, "SHAPE"}};
    for (const auto& [type, name] : categories) {
        EXPECT_EQ(CategoryTypeName(type), name);
        // The parser returns an optional, and comparing it with a plain value succeeds only when
        // it holds that value, so an empty result fails here too.
        EXPECT_EQ(ParseCategoryType(name), type);
    }
    const std::pair<SubCategoryType, const char*> subs[] = {
        {SubCategoryType::UPPERCASE, "UPPERCASE"}, {SubCategoryType::LOWERCASE, "LOWERCASE"},
        {SubCategoryType::WORD, "WORD"},           {SubCategoryType::NUMBER, "NUMBER"},
        {SubCategoryType::SHAPE, "SHAPE"},         {SubCategoryType::WORKSHEET, "WORKSHEET"}};
    // The rows stand in declaration order, so the counter fixes the numbers as well, from
    // UPPERCASE at 0 to WORKSHEET at 5. Inserting a member in the middle would shift those after
    // it.
    int value = 0;
    for (const auto& [type, name] : subs) {
        EXPECT_EQ(static_cast<int>(type), value++);
        EXPECT_EQ(SubCategoryTypeName(type), name);
        EXPECT_EQ(ParseSubCategoryType(name), type);
    }
    // SHAPE exists in both enums with different numbers, 2 here and 4 among the subcategories, so
    // the two must not be cast into each other.
    EXPECT_EQ(static_cast<int>(CategoryType::SHAPE), 2);
    // Parsing is exact: wrong case, empty text and a trailing space each give no value instead of
    // a default.
    for (const char* bad : {"alphabet", "Uppercase", "", "ALPHABET "}) {
        EXPECT_FALSE(ParseCategoryType(bad).has_value()) << bad;
        EXPECT_FALSE(ParseSubCategoryType(bad).has_value()) << bad;
    }
}

TEST_F(AppConstantsTest, EachWorksheetSetHasItsTokenAndOtherNumbersNone) {
    const std::pair<int, const char*> cases[] = {
        {0, "Categories_UpperCase"},   {1, "Categories_LowerCase"},    {2, "Categories_Number"},
        {3, "Categories_BasicShapes"}, {4, "Categories_ObjectShapes"},
    };
    for (const auto& [number, token] : cases) EXPECT_EQ(MenuStateTokens::ForWorkSheet(number), token);
    // Ties the last row of the table to the enum, so the plain numbers above and the named
    // worksheet types cannot drift apart unnoticed.
    EXPECT_EQ(static_cast<int>(WorkSheetType::SHAPEOBJECTWORKSHEET), 4);
    // Takes the values just outside 0 to 4 on both sides and one far away. They give an empty
    // result, so callers have to check before using the token.
    for (int outside : {-1, 5, 100}) EXPECT_FALSE(MenuStateTokens::ForWorkSheet(outside).has_value()) << outside;
    EXPECT_STREQ(MenuStateTokens::MAIN_SCENE_ALPHABET, "MainScene_Alphabet");
    EXPECT_STREQ(MenuStateTokens::MAIN_SCENE_NUMBER, "MainScene_Number");
    EXPECT_STREQ(MenuStateTokens::MAIN_SCENE_SHAPE, "MainScene_Shape");
}

TEST_F(AppConstantsTest, SceneNamesAreTheExactTexts) {
    EXPECT_STREQ(SceneNames::MAIN_SCENE, "MainScene");
    EXPECT_STREQ(SceneNames::CATEGORIES, "Categories");
    EXPECT_STREQ(SceneNames::TRACING_MAIN, "TracingMain");
    EXPECT_STREQ(SceneNames::GAME, "Game");
    EXPECT_STREQ(SceneNames::WORKSHEETS, "Worksheets");
    EXPECT_STREQ(SceneNames::PROGRESS_REPORT, "Progress Report");
    // Copied into strings so that the comparison goes by content; the order counts as well.
    const std::vector<std::string> games(AppConstants::GAME_SCENES.begin(), AppConstants::GAME_SCENES.end());
    EXPECT_EQ(games, (std::vector<std::string>{"GameBlocks", "GameMemory", "GamePuzzle", "GameTrivia", "GameWordplay"}));
    EXPECT_TRUE(AppConstants::IsGameScene("GameTrivia"));
    // "Game" is a scene of its own and also the beginning of every listed name, so this fails if
    // the lookup ever matches by prefix.
    EXPECT_FALSE(AppConstants::IsGameScene("Game"));
}

}  // namespace
