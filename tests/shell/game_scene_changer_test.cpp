#include "shell/game_scene_changer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "scenes/persistent_objects.h"
#include "shell/app_constants.h"
#include "shell/my_user_settings.h"
#include "shell/scene_delegates.h"
#include "shell_test_scenes.h"
#include "support/trace_capture.h"

namespace {

using engine::Engine;
using engine::GameObject;
using scenes::PersistentObjects;

// A fixed frame time makes durations countable in frames: a 0.4 s fade is 24 steps.
constexpr float DT = 1.0f / 60.0f;
// The navigation button's centre on a 1280x800 screen (canvas scale 1), from the bottom-left.
constexpr engine::Vector2 NAV_BUTTON_AT{24 + 60, 800 - 24 - 60};

// The body of the constructor runs when the members already exist, so the engine is there to take
// the scenes, yet no scene has loaded. The data path, screen size and random seed are therefore
// set before any persistent object is built.
class GameSceneChangerTest : public ::testing::Test {
protected:
    // The pictures are a parameter so that a derived fixture can build the same scenes with none.
    explicit GameSceneChangerTest(std::vector<std::string> pictures = PersistentObjects::LoadingPictures()) {
        // Analytics on the persistent object keeps its database in the data folder.
        engine::Resources::SetPersistentDataPath(dataDir.path.string());
        engine::Device::SetScreenSize(1280, 800);
        engine::Random::Seed(7);
        // This is state shared by the whole process, so what an earlier test left in it is dropped
        // here.
        AppConstants::Panels.reset();
        shelltest::RegisterTestScenes(e.Scenes(), pictures);
    }
    ~GameSceneChangerTest() override { engine::Device::Reset(); }

    // Loads the first scene as the runner does, then lets its objects start.
    void Start(const std::string& scene) {
        // LoadNow builds the scene's objects without running a frame. The step after it is what
        // starts them, the scene changer included.
        e.Scenes().LoadNow(scene);
        e.Step(DT);
    }
    GameSceneChanger& Changer() { return *GameSceneChanger::Instance(); }
    float Opacity() { return Changer().cg->alpha; }
    engine::Image& Overlay() { return *Changer().image(); }
    GameObject& NavButton() { return *Changer().navButton->gameObject(); }
    // Indices of the loading pictures now active.
    std::vector<int> ActivePictures() {
        std::vector<int> on;
        for (size_t i = 0; i < Changer().load.size(); ++i)
            if (Changer().load[i]->ActiveSelf()) on.push_back(static_cast<int>(i));
        return on;
    }
    std::vector<std::string> ScenesLoaded() const {
        std::vector<std::string> names;
        for (const auto& line : trace.Of("scene")) names.push_back(line["name"]);
        return names;
    }
    // Steps until `scene` has loaded (at most `limit` frames); the number of frames it took.
    int StepUntilLoaded(const std::string& scene, int limit = 120) {
        // Steps before it looks, so a scene that loads in the very next frame gives 1. A scene
        // that never comes gives -1, which is why callers test for more than 0. The default limit
        // of 120 frames is two seconds.
        for (int frames = 1; frames <= limit; ++frames) {
            e.Step(DT);
            if (e.Scenes().ActiveSceneName() == scene) return frames;
        }
        return -1;
    }
    // Press and release are reported in separate frames, so the input sees the pointer down for
    // one whole step before it goes up.
    void Tap(engine::Vector2 at) {
        e.input().ReportPointerDown(at);
        e.Step(DT);
        e.input().ReportPointerUp(at);
        e.Step(DT);
    }

    // Outlives the engine, whose analytics worker writes there until it is gone.
    struct DataFolder {
        DataFolder() { std::filesystem::create_directories(path); }
        ~DataFolder() {
            // The path is global, so it is cleared before the folder it names is removed.
            engine::Resources::SetPersistentDataPath("");
            std::filesystem::remove_all(path);
        }
        // The process id and the test's name keep tests that run side by side out of one another's
        // folder.
        const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                           ("abc-changer-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    } dataDir;
    // Members are destroyed in reverse order: first the engine, then the capture, then the data
    // folder. Moving the engine above either of them would let it outlive what it still uses.
    testsupport::TraceCapture trace;
    Engine e;
};

TEST_F(GameSceneChangerTest, AFadedChangeFadesToBlackLoadsThenFadesToClear) {
    Start("TracingMain");
    int prepared = 0;
    std::string preparedIn;
    // Records the active scene at the moment of the call, since a count alone would not tell
    // whether the call came before or after the load.
    Changer().prepareForSceneChange.Add(engine::Delegate<>::Lambda(&prepared, [&] {
        ++prepared;
        preparedIn = e.Scenes().ActiveSceneName();
    }));

    Changer().ChangeScene("Game", false);
    EXPECT_EQ(Changer().nextScene, "Game");
    EXPECT_EQ(Changer().lastScene, "TracingMain");
    EXPECT_TRUE(Overlay().enabled());
    EXPECT_TRUE(Overlay().raycastTarget) << "the overlay takes every tap while it fades";
    EXPECT_EQ(ActivePictures().size(), 1u);
    EXPECT_EQ(Opacity(), 0.0f);

    float previous = 0;
    int frames = 0;
    // Opacity is compared only while the old scene is active, because the load begins the fade the
    // other way. `previous` thus ends as the last opacity before the load, and the check for 1.0
    // below shows that the screen was fully black by then. The cap of 100 frames ends the loop if
    // the load never comes.
    while (e.Scenes().ActiveSceneName() == "TracingMain" && frames < 100) {
        e.Step(DT);
        ++frames;
        if (e.Scenes().ActiveSceneName() == "TracingMain") {
            EXPECT_GE(Opacity(), previous);
            previous = Opacity();
        }
    }
    // 0.4 s at 60 frames a second, then one frame more to load.
    EXPECT_NEAR(frames, 25, 1);
    EXPECT_EQ(previous, 1.0f);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(preparedIn, "TracingMain") << "just before the load";
    EXPECT_TRUE(Changer().nextScene.empty());
    EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"TracingMain", "Game"}));

    // Every load comes up from black.
    EXPECT_EQ(Opacity(), 1.0f);
    previous = 1;
    // Two things are checked in the loop: in no frame do taps pass above half opacity, and in at
    // least one frame they do pass. Without this flag, an overlay that held the taps throughout
    // would satisfy the first check.
    bool tapsPassedHalfWay = false;
    for (int i = 0; i < 30 && Overlay().enabled(); ++i) {
        e.Step(DT);
        EXPECT_LE(Opacity(), previous);
        previous = Opacity();
        if (!Overlay().raycastTarget) tapsPassedHalfWay = tapsPassedHalfWay || Opacity() <= 0.5f + 1e-4f;
        EXPECT_TRUE(Overlay().raycastTarget || Opacity() <= 0.5f + 1e-4f) << "taps pass only from half way";
    }
    EXPECT_TRUE(tapsPassedHalfWay);
    EXPECT_FALSE(Overlay().enabled());
    EXPECT_EQ(Opacity(), 0.0f);
    EXPECT_TRUE(ActivePictures().empty());
    EXPECT_TRUE(Changer().navButton->enabled());
    EXPECT_TRUE(trace.errors.empty());
}

TEST_F(GameSceneChangerTest, EachScenesNavigationButtonFaceAndTheMainSceneHidesIt) {
    Start("MainScene");
    EXPECT_FALSE(NavButton().ActiveSelf());
    // `face` points at the changer's own field, so the comparison uses what the field holds when
    // the case runs. It is null for the main scene, where the button is hidden and no picture is
    // compared.
    struct Case {
        const char* scene;
        bool shown;
        const std::shared_ptr<const engine::Sprite>* face;
    };
    const Case cases[] = {
        {"Categories", true, &Changer().navBack}, {"TracingMain", true, &Changer().navBack},
        {"Game", true, &Changer().navBack},       {"Worksheets", true, &Changer().navBack},
        {"GameMemory", true, &Changer().navHome}, {"MainScene", false, nullptr},
    };
    for (const Case& c : cases) {
        // The direct change loads in the first step; the second one lets the new scene's objects
        // set the button.
        Changer().ChangeDirectScene(c.scene);
        e.Step(DT);
        e.Step(DT);  // objects of the new scene start
        EXPECT_EQ(NavButton().ActiveSelf(), c.shown) << c.scene;
        if (c.face) {
            EXPECT_EQ(NavButton().GetComponent<engine::Image>()->sprite, *c.face) << c.scene;
        }
    }
    // If both pictures had failed to load, the comparisons above would have matched null with
    // null, and these checks rule that out.
    ASSERT_NE(Changer().navHome, nullptr);
    ASSERT_NE(Changer().navBack, nullptr);
    EXPECT_NE(Changer().navHome, Changer().navBack);
}

TEST_F(GameSceneChangerTest, TheButtonRunsOnlyTheActionOfTheScene) {
    // LoadNow is used in place of Start(), whose step would already have started the changer and
    // left no moment to add the stray listener.
    e.Scenes().LoadNow("TracingMain");
    // A listener put on before the scene changer starts is taken off when it does.
    int stray = 0;
    NavButton().GetComponent<engine::Button>()->onClick.Add(engine::Delegate<>::Lambda(&stray, [&] { ++stray; }));
    e.Step(DT);
    int custom = 0;
    Changer().SetBack([&] { ++custom; });
    Tap(NAV_BUTTON_AT);
    EXPECT_EQ(custom, 1);

    // The tap while the button is off leaves the count at 1, and the same tap after it is on again
    // makes it 2, so switching off keeps the action that was set.
    Changer().ToggleBackButton(false);
    Tap(NAV_BUTTON_AT);
    EXPECT_EQ(custom, 1) << "not selectable";
    Changer().ToggleBackButton(true);
    Tap(NAV_BUTTON_AT);
    EXPECT_EQ(custom, 2);
    EXPECT_EQ(stray, 0);
}

TEST_F(GameSceneChangerTest, TheButtonClicksUnlessSoundsAreOff) {
    Start("TracingMain");
    int pressed = 0;
    Changer().SetBack([&] { ++pressed; });
    // Counts the trace lines in which the "click" clip is played; each comparison adds 0 or 1.
    auto clicks = [&] {
        int n = 0;
        for (const auto& line : trace.Of("audio")) n += line["clip"] == "click" && line["action"] == "play";
        return n;
    };
    Changer().Navigate();
    EXPECT_EQ(clicks(), 1);
    // Sounds off silences the click but not the press: `pressed` reaches 2 while the clicks stay
    // at 1.
    MyUserSettings::Instance()->isSoundsOn = false;
    Changer().Navigate();
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(GameSceneChangerTest, AnActionThatSetsAnotherWhileItRunsIsSafe) {
    Start("TracingMain");
    int ran = 0;
    // SetHome replaces the stored action while that action is still running. Calling it straight
    // from its slot would destroy this lambda and its captures in the middle of the call, so
    // Navigate has to keep it alive until it returns.
    Changer().SetBack([&] {
        ++ran;
        Changer().SetHome();
    });
    Changer().Navigate();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(NavButton().GetComponent<engine::Image>()->sprite, Changer().navHome);
}

TEST_F(GameSceneChangerTest, TheButtonDoesNothingWhileTheOverlayTakesTheTaps) {
    Start("TracingMain");
    int pressed = 0;
    Changer().SetBack([&] { ++pressed; });
    // The tap falls in the first two frames of the fade, when the overlay is still almost clear.
    // It is the overlay's raycast target that stops the tap, not how dark the screen is.
    Changer().ChangeScene("Game", false);
    Tap(NAV_BUTTON_AT);
    EXPECT_EQ(pressed, 0);
}

TEST_F(GameSceneChangerTest, AReloadFadesOutAndLoadsTheSameSceneKeepingLastScene) {
    Start("Categories");
    // This first change sets lastScene to "Categories". The reload must leave that alone, or the
    // scene would be recorded as its own predecessor.
    Changer().ChangeScene("TracingMain", false);
    StepUntilLoaded("TracingMain");
    e.RunFor(0.5f, DT);
    Changer().ReloadScene();
    EXPECT_EQ(Changer().nextScene, "TracingMain");
    // Half a second is 30 frames, enough for the 24 of the fade and the one that loads.
    e.RunFor(0.5f, DT);
    EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"Categories", "TracingMain", "TracingMain"}));
    EXPECT_EQ(Changer().lastScene, "Categories");
}

TEST_F(GameSceneChangerTest, ADirectChangeLoadsNextFrameWithoutFadeAndComesUpFromBlack) {
    Start("Categories");
    Changer().ChangeDirectScene("Worksheets");
    // The overlay stays off between the request and the load, which is what sets a direct change
    // apart from a faded one. It comes on, fully black, with the new scene.
    EXPECT_FALSE(Overlay().enabled());
    EXPECT_EQ(StepUntilLoaded("Worksheets"), 1);
    EXPECT_TRUE(Changer().nextScene.empty());
    // A direct change does not record the scene it leaves.
    EXPECT_TRUE(Changer().lastScene.empty());
    EXPECT_TRUE(Overlay().enabled());
    EXPECT_EQ(Opacity(), 1.0f);
    e.RunFor(0.5f, DT);
    EXPECT_FALSE(Overlay().enabled());
}

TEST_F(GameSceneChangerTest, AnUnknownSceneIsReportedAndTheScreenComesBack) {
    Start("TracingMain");
    Changer().ChangeScene("Nowhere", false);
    // One second leaves room for the fade to black, the failed load and the fade back.
    e.RunFor(1.0f, DT);
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "TracingMain");
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("Nowhere"), std::string::npos);
    EXPECT_FALSE(Overlay().enabled()) << "not left black";
    EXPECT_EQ(Opacity(), 0.0f);
    // A second change proves that the failed one was cleared, since a request made while another
    // is pending is handled differently.
    Changer().ChangeScene("Game", false);
    EXPECT_GT(StepUntilLoaded("Game"), 0) << "not stuck as pending";
}

TEST_F(GameSceneChangerTest, BackFromASceneReachedThroughAnotherGoesToIt) {
    Start("TracingMain");
    Changer().ChangeScene("Game", false);
    StepUntilLoaded("Game");
    e.RunFor(0.5f, DT);
    Changer().Back();
    // Going back is itself a change, so the scene being left becomes lastScene in its turn.
    EXPECT_EQ(Changer().nextScene, "TracingMain");
    EXPECT_EQ(Changer().lastScene, "Game");
    EXPECT_GT(StepUntilLoaded("TracingMain"), 0);
}

TEST_F(GameSceneChangerTest, ALoadDuringAFadeToBlackDoesNotFightIt) {
    Start("Game");
    Changer().ChangeScene("Worksheets", false);
    e.RunFor(0.1f, DT);
    // The second request does not replace the first. It brings in "TracingMain" under the
    // darkening overlay, and the running fade then goes on to load "Worksheets".
    Changer().ChangeScene("Categories", false);  // pending: "TracingMain" at once
    float previous = Opacity();
    // A load normally starts a fade to clear. Here that would pull against the fade to black, so
    // opacity must not fall until "Worksheets" arrives. The time limit turns a change that never
    // finishes into a failure instead of an endless loop.
    while (e.Scenes().ActiveSceneName() != "Worksheets") {
        ASSERT_LT(e.Time(), 2.0);
        e.Step(DT);
        EXPECT_TRUE(Overlay().enabled());
        if (e.Scenes().ActiveSceneName() != "Worksheets") {
            EXPECT_GE(Opacity(), previous);
        }
        previous = Opacity();
    }
    EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"Game", "TracingMain", "Worksheets"}));
    e.RunFor(0.5f, DT);
    EXPECT_FALSE(Overlay().enabled());
}

TEST_F(GameSceneChangerTest, ASceneControlAsksTheSceneChanger) {
    Start("MainScene");
    GameObject* control = e.Find("ToCategories");
    ASSERT_NE(control, nullptr);
    // Called directly rather than by a tap, so this covers the path from the control to the
    // changer and not the button.
    control->GetComponent<ChangeScene>()->LoadScene();
    EXPECT_EQ(Changer().nextScene, "Categories");
    EXPECT_GT(StepUntilLoaded("Categories"), 0);
}

TEST_F(GameSceneChangerTest, ACallersFadeToClearRunsItsActionAtTheEnd) {
    Start("GameMemory");
    // Lets the fade-in of the first scene run out, so that the overlay seen below belongs to the
    // caller's own fade.
    e.RunFor(0.5f, DT);
    int done = 0;
    Changer().StartRoutine(Changer().FadeToClear([&] { ++done; }));
    EXPECT_TRUE(Overlay().enabled());
    // The two waits bracket the end of the fade: not done after 0.3 s, done by 0.5 s.
    e.RunFor(0.3f, DT);
    EXPECT_EQ(done, 0);
    e.RunFor(0.2f, DT);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Overlay().enabled());
}

TEST_F(GameSceneChangerTest, ASecondSceneChangerGoesWithItsWholeObject) {
    Start("MainScene");
    GameSceneChanger* first = &Changer();
    GameObject* copy = e.CreateObject("changer copy");
    copy->AddComponent<GameSceneChanger>();
    // The copy finds the existing instance when it starts, so one step must pass before its object
    // can be gone.
    e.Step(DT);
    EXPECT_EQ(GameSceneChanger::Instance(), first);
    EXPECT_EQ(e.Find("changer copy"), nullptr);
}

TEST_F(GameSceneChangerTest, EveryFadeShowsOneLoadingPictureDrawnAtRandom) {
    Start("MainScene");
    std::set<int> seen;
    // Twelve even draws from three pictures would miss at least one about 2.3% of the time, 3 x
    // (2/3)^12. The fixed seed makes the outcome the same on each run.
    for (int i = 0; i < 12; ++i) {
        Changer().ReloadScene();
        const std::vector<int> on = ActivePictures();
        ASSERT_EQ(on.size(), 1u);
        EXPECT_EQ(on[0], Changer().activeLoad);
        seen.insert(on[0]);
        // After 30 frames the load is over and the fade-in has begun, which is when a second draw
        // would show. After 30 more the overlay is clear and the picture is off.
        e.RunFor(0.5f, DT);
        EXPECT_EQ(ActivePictures(), std::vector<int>{on[0]}) << "the same picture while the scene fades in";
        e.RunFor(0.5f, DT);
        EXPECT_TRUE(ActivePictures().empty());
    }
    EXPECT_EQ(seen.size(), 3u);
}

// Registers the same scenes with an empty picture list.
class NoLoadingPictureTest : public GameSceneChangerTest {
protected:
    NoLoadingPictureTest() : GameSceneChangerTest({}) {}
};

TEST_F(NoLoadingPictureTest, FadesStillWorkWithoutPictures) {
    Start("MainScene");
    EXPECT_EQ(Changer().loadCount, 0);
    Changer().ChangeScene("Categories", false);
    // With nothing to draw from, the index is -1, so no entry of the empty list is touched.
    EXPECT_EQ(Changer().activeLoad, -1);
    EXPECT_GT(StepUntilLoaded("Categories"), 0);
    e.RunFor(0.5f, DT);
    EXPECT_FALSE(Overlay().enabled());
}

}  // namespace
