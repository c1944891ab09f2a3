// The way in and the two menus, acted out on the real app's scenes and read back from the trace.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "menu_run.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text.h"
#include "scenes/menu_scenes.h"
#include "shell/local_storage.h"

namespace menutest {
namespace {

// One step of the app's clock at 60 frames a second, about 0.017 s. The tests use it as the
// tolerance on trace times, because a scene or a sound can only begin on a frame.
constexpr double FRAME = 1.0 / 60.0;

// The main scene's welcome: one of the voice's main-menu greetings.
bool IsWelcome(const nlohmann::json& line) {
    // Any one of the three clips counts, so the tests don't depend on which greeting is picked.
    // The clip is read last, and only for a voice line that plays, so audio lines of other kinds
    // need not carry one.
    static const std::set<std::string> greetings = {"what_to_trace", "pick_one", "lets_learn"};
    return line["source"] == "voice" && line["action"] == "play" && greetings.count(line["clip"].get<std::string>());
}

using MenuScenarioTest = MenuRun;

// The caption "Worksheets" shows for a set, as the category scene leaves the choice.
std::string SetCaption(int set) {
    // Builds "Worksheets" in a second engine inside the test itself, apart from the scripted run,
    // and reads the caption's component directly. The two process-wide choices are saved here and
    // put back below, so a caller can go on checking what its own run left in them.
    const std::optional<std::string_view> token = MenuStateTokens::ForWorkSheet(set);
    const std::optional<std::string> oldToken = AppConstants::Panels;
    const int oldSet = AppConstants::selectedWorkSheetType;
    // A set without a token clears the panel choice instead of keeping the old one. The token is a
    // view, so it is copied into a string that AppConstants owns.
    AppConstants::Panels = token ? std::optional<std::string>(*token) : std::nullopt;
    AppConstants::selectedWorkSheetType = set;
    engine::Engine e;
    scenes::RegisterAppScenes(e.Scenes());
    e.Scenes().LoadNow(SceneNames::WORKSHEETS);
    engine::GameObject* caption = e.Find("SetName");
    const engine::Text* text = caption ? caption->GetComponent<engine::Text>() : nullptr;
    // The scene has already been loaded and has read both choices, so they can be restored before
    // the text is returned. The text itself lives in the local engine, which is destroyed only
    // after the return value has been made.
    AppConstants::Panels = oldToken;
    AppConstants::selectedWorkSheetType = oldSet;
    return text ? text->text : "(no caption)";
}

// The run is long enough to load MainScene twice, which is what gives a repeated greeting the
// chance to show up.
TEST_F(MenuScenarioTest, AColdStartShowsTheLogoThenReachesMainSceneAndWelcomesOnce) {
    // Past the logo, past the tutorial, into a category and back to the menu: the welcome is not heard again.
    ASSERT_EQ(Run("", "wait 0.5\nscreenshot " + File("logo.png") +
                          "\nwait 2.5\ntap TutorialCloseButton\nwait 1\ntap ALPHABET\nwait 1\ntap NavButton\nwait 1\n"),
              0);
    const auto scenes = Trace("scene");
    // This has to stop the test on a mismatch, since the checks below index into the scene lines:
    // 1 is the launcher and 2 the first MainScene.
    ASSERT_EQ(ScenesLoaded(), (std::vector<std::string>{"Start", "Launcher", "MainScene", "Categories", "MainScene"}));
    // The launcher's load time equals the logo's duration because Start opens at time zero. Two
    // frames, about 0.033 s, are allowed for the change.
    EXPECT_NEAR(scenes[1]["t"].get<double>(), scenes::START_LOGO_SECONDS, 2 * FRAME) << "the logo shows for its time";
    std::vector<double> welcomes;
    for (const auto& line : Trace("audio"))
        if (IsWelcome(line)) welcomes.push_back(line["t"]);
    ASSERT_EQ(welcomes.size(), 1u);
    // Measured against the first MainScene, not the one at the end of the script, so a greeting
    // held back until the return would fail here.
    EXPECT_NEAR(welcomes[0], scenes[2]["t"].get<double>(), FRAME) << "as the main scene comes up";
    EXPECT_TRUE(std::filesystem::exists(File("logo.png")));
    EXPECT_TRUE(Trace("error").empty());
}

// The second tap comes with no wait after the first and the third 0.1 s later. A single Categories
// load and a single report show that the change already under way swallows both.
TEST_F(MenuScenarioTest, ADoubleTapOnAlphabetChangesSceneOnceAndReportsOnce) {
    SeenBefore();
    ASSERT_EQ(Run("MainScene", "wait 0.5\ntap ALPHABET\ntap ALPHABET\nwait 0.1\ntap ALPHABET\nwait 1\n"), 0);
    EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"MainScene", "Categories"}));
    const auto reports = Events("main_activity_name");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["param"], "ALPHABET");
    EXPECT_EQ(reports[0]["value"], "");
    EXPECT_EQ(AppConstants::Panels, std::optional<std::string>(MenuStateTokens::MAIN_SCENE_ALPHABET));
    // ParseTime must accept the stored text, so this checks its form as well as its presence.
    EXPECT_TRUE(LocalStorage::ParseTime(StoredText("ALPHABET").value_or("")).has_value()) << "start time stored";
}

TEST_F(MenuScenarioTest, EachCategoryOpensItsPanelInCategories) {
    SeenBefore();
    // Button and panel names differ in form, so each pair is spelled out.
    const struct {
        const char* button;
        const char* panel;
    } cases[] = {{"ALPHABET", "Alphabets"}, {"NUMBERS", "Numbers"}, {"SHAPE", "Shapes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string script = std::string("wait 0.5\ntap ") + c.button + "\nwait 1\ndump " + File("t.json") + "\n";
        ASSERT_EQ(Run("MainScene", script), 0);
        const nlohmann::json tree = Dump("t.json")["objects"];
        // All three panels are checked each time, not just the expected one. For NUMBERS,
        // Alphabets and Shapes must be inactive and Numbers active, so a panel left open beside
        // the right one fails.
        for (const char* panel : {"Alphabets", "Numbers", "Shapes"})
            EXPECT_EQ(FindInDump(tree, panel)["active"].get<bool>(), std::string(panel) == c.panel) << panel;
    }
}

TEST_F(MenuScenarioTest, CategoriesOpenedBeforeAnyChoiceShowsNoPanel) {
    SeenBefore();
    ASSERT_EQ(Run("Categories", "wait 0.5\ndump " + File("t.json") + "\n"), 0);
    const nlohmann::json tree = Dump("t.json")["objects"];
    for (const char* panel : {"Alphabets", "Numbers", "Shapes"})
        EXPECT_FALSE(FindInDump(tree, panel)["active"].get<bool>()) << panel;
}

// The count has to survive from one run to the next in stored data. Each run yields exactly one
// report of its own, and the reported values are text, hence "1", "2", "3".
TEST_F(MenuScenarioTest, ShapeChosenInThreeRunsCountsOneTwoThree) {
    SeenBefore();
    std::vector<std::string> values;
    for (int run = 0; run < 3; ++run) {
        ASSERT_EQ(Run("MainScene", "wait 0.5\ntap SHAPE\nwait 1\n"), 0);
        const auto reports = Events("main_activity_name");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0]["param"], "SHAPE");
        values.push_back(reports[0]["value"]);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(MenuScenarioTest, WordGoesStraightToGame) {
    SeenBefore();
    // Stands in for the tap on ALPHABET in the main menu, so the letters' panel with its WORD
    // button is showing. Tests in this file that set AppConstants by hand pass false as the last
    // argument of Run.
    AppConstants::Panels = MenuStateTokens::MAIN_SCENE_ALPHABET;
    ASSERT_EQ(Run("Categories", "wait 0.5\ntap WORD\nwait 1\n", false), 0);
    EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"Categories", "Game"}));
    EXPECT_EQ(AppConstants::selectedSubCategoryType, SubCategoryType::WORD);
    EXPECT_TRUE(StoredText("WORD").has_value());
}

TEST_F(MenuScenarioTest, SubCategoriesWithATableGoToTracingMain) {
    SeenBefore();
    const struct {
        const char* token;
        const char* button;
        SubCategoryType type;
    } cases[] = {{MenuStateTokens::MAIN_SCENE_ALPHABET, "UPPERCASE", SubCategoryType::UPPERCASE},
                 {MenuStateTokens::MAIN_SCENE_ALPHABET, "LOWERCASE", SubCategoryType::LOWERCASE},
                 {MenuStateTokens::MAIN_SCENE_NUMBER, "NUMBER", SubCategoryType::NUMBER}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The choice is made after NewProcess and before Run, so it is what the scene finds when
        // it opens. The other tests here that call NewProcess keep the same order.
        NewProcess();
        AppConstants::Panels = c.token;
        ASSERT_EQ(Run("Categories", std::string("wait 0.5\ntap ") + c.button + "\nwait 1.5\n", false), 0);
        EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"Categories", "TracingMain"}));
        EXPECT_EQ(AppConstants::selectedSubCategoryType, c.type);
    }
}

TEST_F(MenuScenarioTest, TracingMainWithoutATableForTheSubCategoryReturnsToMainScene) {
    SeenBefore();
    // These three sub-categories have no table to show. Opening TracingMain with one of them must
    // lead back to the menu without any tap.
    for (SubCategoryType type : {SubCategoryType::WORD, SubCategoryType::SHAPE, SubCategoryType::WORKSHEET}) {
        SCOPED_TRACE(static_cast<int>(type));
        NewProcess();
        AppConstants::selectedSubCategoryType = type;
        ASSERT_EQ(Run("TracingMain", "wait 0.5\n", false), 0);
        const auto scenes = Trace("scene");
        ASSERT_EQ(ScenesLoaded(), (std::vector<std::string>{"TracingMain", "MainScene"}));
        // Two frames are about 0.033 s, too short for a fade to have been played between the two
        // loads.
        EXPECT_LE(scenes[1]["t"].get<double>() - scenes[0]["t"].get<double>(), 2 * FRAME) << "at once, no fade";
    }
    // The opposite case: with a sub-category that has a table the scene stays, so the return above
    // is not something TracingMain does every time.
    NewProcess();
    AppConstants::selectedSubCategoryType = SubCategoryType::UPPERCASE;
    ASSERT_EQ(Run("TracingMain", "wait 0.5\n", false), 0);
    EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"TracingMain"}));
}

TEST_F(MenuScenarioTest, WorksheetSetsOpenWorksheetsWithTheirNameAndGoBack) {
    SeenBefore();
    const struct {
        const char* token;
        const char* button;
        int set;
        const char* name;
        const char* panel;
    } cases[] = {{MenuStateTokens::MAIN_SCENE_ALPHABET, "UPPERCASESHEET", 0, "Upper-case letters", "Alphabets"},
                 {MenuStateTokens::MAIN_SCENE_ALPHABET, "LOWERCASESHEET", 1, "Lower-case letters", "Alphabets"},
                 {MenuStateTokens::MAIN_SCENE_NUMBER, "NUMWORKSHEET", 2, "Numbers", "Numbers"},
                 {MenuStateTokens::MAIN_SCENE_SHAPE, "SHAPEBASICWORKSHEET", 3, "Basic shapes", "Shapes"},
                 {MenuStateTokens::MAIN_SCENE_SHAPE, "SHAPEOBJECTWORKSHEET", 4, "Object shapes", "Shapes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        NewProcess();
        AppConstants::Panels = c.token;
        // One run takes two dumps: w.json while Worksheets is open, and c.json after the
        // navigation button has led back to Categories.
        ASSERT_EQ(Run("Categories", std::string("wait 0.5\ntap ") + c.button + "\nwait 1\ndump " + File("w.json") +
                                        "\ntap NavButton\nwait 1\ndump " + File("c.json") + "\n",
                      false),
                  0);
        EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"Categories", "Worksheets", "Categories"}));
        EXPECT_EQ(AppConstants::selectedWorkSheetType, c.set);
        ASSERT_FALSE(FindInDump(Dump("w.json")["objects"], "SetPicture").is_null());
        // SetCaption changes and then restores the same globals, so the Panels check after it
        // still sees what the run left behind.
        EXPECT_EQ(SetCaption(c.set), c.name);
        EXPECT_EQ(AppConstants::Panels, std::optional<std::string>(c.token)) << "back on the panel it came from";
        EXPECT_TRUE(FindInDump(Dump("c.json")["objects"], c.panel)["active"].get<bool>()) << c.panel;
    }
}

// On every screen a child reaches from the menu the back key goes where the on-screen navigation button goes,
// and says nothing of a missing grown-ups' gate.
TEST_F(MenuScenarioTest, TheBackKeyGoesWhereTheNavigationButtonGoes) {
    SeenBefore();
    const struct {
        const char* path;  // from Categories on the letters' panel
        std::vector<std::string> scenes;  // before the last step
    } cases[] = {
        {"", {"Categories"}},
        {"tap UPPERCASE\nwait 1.5\n", {"Categories", "TracingMain"}},
        {"tap WORD\nwait 1.5\n", {"Categories", "Game"}},
        {"tap UPPERCASESHEET\nwait 1.5\n", {"Categories", "Worksheets"}},
    };
    for (const auto& c : cases) {
        // Index 0 holds the scenes reached with the navigation button, index 1 those reached with
        // the back key.
        std::vector<std::string> reached[2];
        int k = 0;
        for (const char* step : {"tap NavButton", "key back"}) {
            SCOPED_TRACE(std::string(c.path) + step);
            NewProcess();
            AppConstants::Panels = MenuStateTokens::MAIN_SCENE_ALPHABET;
            ASSERT_EQ(Run("Categories", std::string("wait 0.5\n") + c.path + step + "\nwait 1.5\n", false), 0);
            reached[k] = ScenesLoaded();
            // The last step must load exactly one scene. For the WORD path that makes three:
            // Categories, Game and the destination. It also ensures there is a last entry to cut
            // off in the next check.
            ASSERT_EQ(reached[k].size(), c.scenes.size() + 1);
            EXPECT_EQ(std::vector<std::string>(reached[k].begin(), reached[k].end() - 1), c.scenes);
            // The message after << is evaluated only when the check fails, and then there is a
            // first error line to print.
            EXPECT_EQ(Trace("error").size(), 0u) << Trace("error")[0].dump();
            ++k;
        }
        // The destination itself is not named here; the two ways of leaving only have to agree on
        // it.
        EXPECT_EQ(reached[0], reached[1]);
    }
    // The mini-games' handler goes home; their screens have no gate and the press is no error.
    for (const char* game : {"GameMemory", "GameBlocks"}) {
        SCOPED_TRACE(game);
        ASSERT_EQ(Run(game, "wait 0.5\nkey back\nwait 1.5\n"), 0);
        EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{game, "MainScene"}));
        EXPECT_EQ(Trace("error").size(), 0u) << Trace("error")[0].dump();
    }
}

TEST_F(MenuScenarioTest, TheRateUsButtonShowsFromTheFifthStart) {
    SeenBefore();
    // Each pass is one more start on the same stored data, so the session counter equals the loop
    // variable. The button must be hidden at 1 to 4 and shown at 5 and 6.
    for (int start = 1; start <= 6; ++start) {
        SCOPED_TRACE(start);
        ASSERT_EQ(Run("MainScene", "wait 0.5\ndump " + File("m.json") + "\n"), 0);
        const nlohmann::json button = FindInDump(Dump("m.json")["objects"], "RateUsButton");
        ASSERT_FALSE(button.is_null());
        EXPECT_EQ(button["active"].get<bool>(), start >= 5);
        for (const char* always : {"BackButton", "OptionsButton"})
            EXPECT_TRUE(FindInDump(Dump("m.json")["objects"], always)["active"].get<bool>()) << always;
    }
    EXPECT_EQ(StoredInt(LocalStorage::SESSION_COUNTER_KEY), 6);
}

TEST_F(MenuScenarioTest, TheRateUsButtonOpensTheGateAndNoThenLaterAtStartSevenMovesTheOfferToTwentySeven) {
    SeenBefore();
    // The run itself counts as a start and raises this to 7. Putting the offer off then moves it
    // twenty starts on, to the 27 checked below.
    StoreInt(LocalStorage::SESSION_COUNTER_KEY, 6);
    // At 1280x800 the canvas is at scale 1: the hold button's centre is 70 below the screen's middle.
    ASSERT_EQ(Run("MainScene", "wait 0.8\ntap RateUsButton\nwait 0.8\ndown 640 470\nwait 2.4\nup\nwait 0.8\n"
                               "tap NoButton\nwait 0.8\ntap NoButton\nwait 0.8\ndump " + File("m.json") + "\n"),
              0);
    // The first tap on NoButton answers the first question and brings up the second; the second
    // tap puts the offer off. The bodies are compared in the order shown.
    std::vector<std::string> bodies;
    for (const auto& line : Trace("dialog")) bodies.push_back(line["body"]);
    EXPECT_EQ(bodies, (std::vector<std::string>{"Do you like our app?", "Please help us improve?"}));
    EXPECT_EQ(StoredInt(LocalStorage::RATE_US_COUNTER_KEY), 27);
    // Seven starts would be enough to show the button, so it is the postponed offer that hides it,
    // within the same run.
    EXPECT_FALSE(FindInDump(Dump("m.json")["objects"], "RateUsButton")["active"].get<bool>()) << "hidden after later";
    EXPECT_TRUE(FindInDump(Dump("m.json")["objects"], "BackButton")["active"].get<bool>());
}

TEST_F(MenuScenarioTest, OnTheMainSceneTwoBackPressesQuitAndACancelledGateLeavesTheNextPressQuitting) {
    SeenBefore();
    const struct {
        const char* name;
        std::string script;
    } cases[] = {
        {"back key twice", "wait 0.5\nkey back\nwait 0.8\nkey back\nwait 0.3\n"},
        {"quit button, gate closed, quit button", "wait 0.8\ntap BackButton\nwait 0.8\ntap CloseButton\nwait 0.8\n"
                                                  "tap BackButton\nwait 0.3\n"},
    };
    // Both cases end with a second request to leave. In the second case the gate has been closed
    // in between, and that must not make the next press count as a first one again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run("MainScene", c.script), 0);
        std::vector<std::string> popups;
        for (const auto& line : Trace("popup"))
            if (line["name"] == "HoldGate") popups.push_back(line["action"]);
        EXPECT_EQ(popups.front(), "open") << "the first press asks a grown-up";
        EXPECT_EQ(Trace("quit").size(), 1u) << "the second press quits";
        EXPECT_EQ(ScenesLoaded(), std::vector<std::string>{"MainScene"});
    }
}

TEST_F(MenuScenarioTest, TheFirstStartSetsTheFirstRunFlagAndLaterStartsClearIt) {
    // Ends after 0.1 s, while the logo is still up, so only the work done at start-up can have
    // stored anything.
    ASSERT_EQ(Run("", "wait 0.1\n"), 0);
    EXPECT_TRUE(AppConstants::IS_FIRST_TIME);
    EXPECT_EQ(StoredInt(AppConstants::FIRST_TIME_KEY), 1);
    EXPECT_EQ(StoredInt(LocalStorage::SESSION_COUNTER_KEY), 1);
    EXPECT_EQ(StoredInt(LocalStorage::GAME_VERSION_KEY), std::nullopt) << "the launcher has not started yet";

    // Lasts long enough for the launcher to start, which is when the game version gets stored.
    ASSERT_EQ(Run("", "wait 2.5\n"), 0);
    EXPECT_FALSE(AppConstants::IS_FIRST_TIME);
    // The stored key keeps its 1 while the flag in memory turns false: it records that a first
    // start has happened, not that this is one.
    EXPECT_EQ(StoredInt(AppConstants::FIRST_TIME_KEY), 1);
    EXPECT_EQ(StoredInt(LocalStorage::SESSION_COUNTER_KEY), 2);
    EXPECT_EQ(StoredInt(LocalStorage::GAME_VERSION_KEY), 241);
}

TEST_F(MenuScenarioTest, ASceneOpenedDirectlyGetsTheStartUpWorkFirst) {
    // Skips the Start scene, yet the flag and both stored values must match those of an ordinary
    // first start.
    ASSERT_EQ(Run("Playground", "wait 0.1\n"), 0);
    EXPECT_TRUE(AppConstants::IS_FIRST_TIME);
    EXPECT_EQ(StoredInt(AppConstants::FIRST_TIME_KEY), 1);
    EXPECT_EQ(StoredInt(LocalStorage::SESSION_COUNTER_KEY), 1);
    ASSERT_EQ(Run("MainScene", "wait 0.5\ndump " + File("m.json") + "\n"), 0);
    EXPECT_FALSE(AppConstants::IS_FIRST_TIME);
    EXPECT_EQ(StoredInt(LocalStorage::SESSION_COUNTER_KEY), 2);
    // Uses activeInHierarchy, so a panel hidden through an inactive parent also counts as not
    // shown.
    EXPECT_FALSE(FindInDump(Dump("m.json")["objects"], "TutorialPanel")["activeInHierarchy"].get<bool>())
        << "no first-run tutorial on the second start";
}

}  // namespace
}  // namespace menutest
