// The menu and start-up components on their own: what a menu scene's configuration cannot reach.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"
#include "shell/app_constants.h"
#include "shell/first_script.h"
#include "shell/local_storage.h"
#include "shell/logo.h"
#include "shell/main_button.h"
#include "shell/main_scene_manager.h"
#include "platform/settings.h"
#include "services/ads/banner_service.h"
#include "services/ads/interestial_service.h"
#include "services/remote/songs_activity_constants.h"
#include "support/trace_capture.h"

namespace {

using engine::GameObject;

// One frame at 60 frames per second, the unit in which the logo test counts its waiting time.
constexpr float DT = 1.0f / 60.0f;

// The constructor body runs once the members exist, and the destructor body runs while they are
// still alive. Members are declared store first, so the engine and its objects go before the store
// does. Selection, panel token and start-up state are process-wide, so they are reset on both
// sides of a test to keep one test's clicks out of the next.
class MenuShellTest : public ::testing::Test {
protected:
    MenuShellTest() {
        // Start times, session counts and the first-run mark that the components write land in
        // this store, where the tests read them back.
        engine::PreferenceStore::SetCurrent(&store);
        AppConstants::Panels.reset();
        AppConstants::selectedCategoryType = CategoryType::ALPHABET;
        AppConstants::selectedSubCategoryType = SubCategoryType::UPPERCASE;
        AppConstants::selectedWorkSheetType = 0;
        FirstScript::ResetForTests();
    }
    ~MenuShellTest() override {
        FirstScript::ResetForTests();
        platform::Settings::Reset();
        AppConstants::Panels.reset();
        AppConstants::selectedWorkSheetType = 0;
        AppConstants::selectedCategoryType = CategoryType::ALPHABET;
        // The current store is a bare pointer to a member, so it is cleared before that member is
        // destroyed.
        engine::PreferenceStore::SetCurrent(nullptr);
        engine::Device::Reset();
    }
    MainSceneManager* Manager() { return GameObject::Create("MainSceneManager")->AddComponent<MainSceneManager>(); }
    GameObject* Button(const std::string& name) { return GameObject::Create(name); }

    engine::PreferenceStore store;  // in memory
    engine::Engine e;
    testsupport::TraceCapture capture;
};

TEST_F(MenuShellTest, AButtonThatNamesNoCategoryIsReportedAndTheMenuTakesNoFurtherClick) {
    MainSceneManager* m = Manager();
    m->OnButtonClicked(Button("LETTERS"));
    ASSERT_EQ(capture.errors.size(), 1u);
    EXPECT_NE(capture.errors[0].find("LETTERS"), std::string::npos);
    // The click counts as taken even though its name matched nothing. That is why the NUMBERS
    // click below is ignored, although it names a real category.
    EXPECT_TRUE(m->catSelected);
    m->OnButtonClicked(Button("NUMBERS"));
    // ALPHABET is the value set by the fixture, so finding it here shows that neither click wrote
    // a category.
    EXPECT_EQ(AppConstants::selectedCategoryType, CategoryType::ALPHABET) << "the selection stays";
    EXPECT_FALSE(AppConstants::Panels.has_value());
    EXPECT_FALSE(store.HasKey("NUMBERS"));
}

TEST_F(MenuShellTest, OnlyTheFirstClickOfAManagerIsTaken) {
    // Clicks within one frame, before the fade's overlay could catch the second: the first choice is kept.
    MainSceneManager* m = Manager();
    // This click fixes the category and the panel token. The three that follow go through
    // different handlers, which shows that they share one taken state.
    m->OnButtonClicked(Button("NUMBERS"));
    m->OnButtonClicked(Button("ALPHABET"));
    m->OnAlphabetSubCategoryClicked(Button("UPPERCASE"));
    m->ShowCategoryWorkSheet(2);
    // Reported here, as the test has neither a scene changer nor analytics: one scene request, one event.
    ASSERT_EQ(capture.errors.size(), 2u) << ::testing::PrintToString(capture.errors);
    // The scene request is reported before the analytics event, so the index of each error matters
    // here.
    EXPECT_NE(capture.errors[0].find("\"Categories\""), std::string::npos);
    EXPECT_NE(capture.errors[1].find("main_activity_name"), std::string::npos);
    EXPECT_EQ(AppConstants::selectedCategoryType, CategoryType::NUMBERS);
    EXPECT_EQ(AppConstants::selectedSubCategoryType, SubCategoryType::UPPERCASE);
    EXPECT_EQ(AppConstants::Panels, std::optional<std::string>(MenuStateTokens::MAIN_SCENE_NUMBER));
    EXPECT_EQ(AppConstants::selectedWorkSheetType, 0);
}

TEST_F(MenuShellTest, ASecondWorksheetTapRewritesTheStartTimeOfTheSetChosenFirst) {
    MainSceneManager* m = Manager();
    // The clock is pinned so that the two stored start times differ by a known amount.
    ASSERT_TRUE(engine::Device::PinNow("2026-03-02T09:00:00"));
    m->ShowCategoryWorkSheet(3);
    EXPECT_EQ(AppConstants::selectedWorkSheetType, 3);
    EXPECT_EQ(AppConstants::Panels, std::optional<std::string>(MenuStateTokens::CATEGORIES_BASIC_SHAPES));
    // The start time is kept under the set's number as text, so set 3 uses the key "3".
    const std::string first = store.GetString("3");
    ASSERT_TRUE(engine::Device::PinNow("2026-03-02T09:00:07"));
    // The tap on set 1 changes neither the number nor the token, yet a start time is still
    // written, under the number chosen first. Key "3" moves from 09:00:00 to 09:00:07 and key "1"
    // is not created.
    m->ShowCategoryWorkSheet(1);
    EXPECT_EQ(AppConstants::selectedWorkSheetType, 3);
    EXPECT_EQ(AppConstants::Panels, std::optional<std::string>(MenuStateTokens::CATEGORIES_BASIC_SHAPES));
    EXPECT_NE(store.GetString("3"), first);
    EXPECT_EQ(LocalStorage::ParseTime(store.GetString("3")).value() - LocalStorage::ParseTime(first).value(),
              std::chrono::seconds(7));
    EXPECT_FALSE(store.HasKey("1"));
}

TEST_F(MenuShellTest, AWorksheetNumberOutsideTheSetsSetsNoToken) {
    MainSceneManager* m = Manager();
    m->ShowCategoryWorkSheet(7);
    EXPECT_TRUE(m->catSelected);
    // The number is stored without a range check and the click counts as taken. Only the token and
    // the scene request depend on the number being one of the sets.
    EXPECT_EQ(AppConstants::selectedWorkSheetType, 7);
    EXPECT_FALSE(AppConstants::Panels.has_value());
    // With no scene changer in the test, a scene request would show up as an error, so an empty
    // list proves that none was made.
    EXPECT_TRUE(capture.errors.empty()) << "no scene was asked for";
}

TEST_F(MenuShellTest, SubCategoryButtonsOfTheOtherPanelChangeOnlyTheSelection) {
    MainSceneManager* m = Manager();
    // LOWERCASE is given to the number panel's handler. The handler still records the selection
    // and a start time under the button's name, but it finds no scene to ask for.
    m->OnNumberSubCategoryClicked(Button("LOWERCASE"));
    EXPECT_EQ(AppConstants::selectedSubCategoryType, SubCategoryType::LOWERCASE);
    EXPECT_TRUE(capture.errors.empty()) << "no scene was asked for";
    EXPECT_TRUE(store.HasKey("LOWERCASE"));
}

TEST_F(MenuShellTest, TheStartUpSequenceRunsOncePerProcessInItsOrder) {
    // The remote values are applied before the services are made: the adex adapter requests the remote unit.
    ASSERT_TRUE(platform::Settings::LoadText(
        R"({"eu_user":true,"adex_int_id":"ca-mb-app-pub-1111111111111111/remote","INTERESTIAL_NETWORKS_KEY":"adex"})"));
    // Adding the component to an active object runs the whole sequence within this call, so the
    // results can be checked without stepping the engine.
    GameObject::Create("FirstScript")->AddComponent<FirstScript>();
    EXPECT_TRUE(SongsActivity::Constants::EU_USER);
    // The remote network list names just "adex", which gives one interstitial service.
    ASSERT_EQ(qmk::ads::InterestialService::InterestialAds().size(), 1u);
    EXPECT_EQ(qmk::ads::BannerService::BannerAds().size(), 4u) << "the default banner list";
    // Finding the remote unit in a request proves the order: an adapter made before the settings
    // were applied could not have asked for it.
    bool remoteUnit = false;
    for (const auto& ad : capture.Of("ad"))
        if (ad["action"] == "request" && ad.value("unit", "") == "ca-mb-app-pub-1111111111111111/remote")
            remoteUnit = true;
    EXPECT_TRUE(remoteUnit);
    // The fresh store holds no first-run mark, so this counts as the first start. The run then
    // writes 1, which the simulated restart below finds.
    EXPECT_TRUE(AppConstants::IS_FIRST_TIME);
    EXPECT_EQ(store.GetInt(AppConstants::FIRST_TIME_KEY), 1);
    EXPECT_EQ(engine::Device::SleepTimeout(), FirstScript::NEVER_SLEEP);
    EXPECT_EQ(LocalStorage::GetSessionCount(), 1);

    // A second component, as when the first scene is loaded again, must not count another session.
    // The direct call then returns false for the same reason.
    GameObject::Create("FirstScript")->AddComponent<FirstScript>();
    EXPECT_FALSE(FirstScript::RunStartUpSequence());
    EXPECT_EQ(LocalStorage::GetSessionCount(), 1) << "once per process";

    // Only the process state is reset and the store is kept, as on a real restart. So the session
    // count goes on to 2 and the first-time flag turns false.
    FirstScript::ResetForTests();  // the next start of the app
    EXPECT_TRUE(FirstScript::RunStartUpSequence());
    EXPECT_FALSE(AppConstants::IS_FIRST_TIME);
    EXPECT_EQ(LocalStorage::GetSessionCount(), 2);
}

TEST_F(MenuShellTest, ALogoLoadsItsNextSceneAfterItsTimeAndStaysWithoutOne) {
    int loads = 0;
    // The scene's builder counts its own calls, so a second load of Next would show as 2.
    e.Scenes().RegisterScene("Next", [&] { ++loads; });
    e.Scenes().RegisterScene("Logo", [] {
        GameObject* o = GameObject::Create("Logo");
        // The object is inactive while its fields are set, so that the component starts with its
        // time and next scene already in place.
        o->SetActive(false);
        auto* logo = o->AddComponent<Logo>();
        logo->sleepTime = 0.5f;
        logo->nextSceneName = "Next";
        o->SetActive(true);
        GameObject* stays = GameObject::Create("Stays");
        stays->SetActive(false);
        // This logo names no next scene. Its 0.1 seconds run out within the first 27 frames, and
        // it must then neither load anything nor report an error.
        stays->AddComponent<Logo>()->sleepTime = 0.1f;
        stays->SetActive(true);
    });
    e.Scenes().LoadNow("Logo");
    // 27 frames make 0.45 seconds, short of the 0.5 set above. The 6 frames after them bring it to
    // 0.55, which leaves room for rounding on both sides.
    for (int i = 0; i < 27; ++i) e.Step(DT);
    EXPECT_EQ(loads, 0) << "not before its time";
    for (int i = 0; i < 6; ++i) e.Step(DT);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "Next");
    EXPECT_TRUE(capture.errors.empty());
}

TEST_F(MenuShellTest, ToggleButtonShowsWithEnterHidesAndTakesTheBackFace) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", 1, true);
    // The state must exist under the name ENTER, because the test later reads it back as the
    // animator's current state.
    controller->AddState(MainButton::ENTER, 0.3f);
    GameObject* o = GameObject::Create("RateUsButton");
    auto* anim = o->AddComponent<engine::Animator>(controller);
    auto* image = o->AddComponent<engine::Image>();
    GameObject* holder = GameObject::Create("Corner");
    // Kept inactive until the image is assigned, so the component does not start with its field
    // unset.
    holder->SetActive(false);
    auto* buttons = holder->AddComponent<MainButton>();
    buttons->backButtonImage = image;
    holder->SetActive(true);

    buttons->ToggleButton(nullptr, true);  // absent: nothing
    // Hiding switches off the animator's whole object, and showing it again has to reactivate the
    // object as well as play the state.
    buttons->ToggleButton(anim, false);
    EXPECT_FALSE(o->ActiveSelf());
    auto face = engine::Sprite::Circle("quit", 10);
    buttons->ToggleButton(anim, true, face);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(anim->CurrentStateName(), MainButton::ENTER);
    EXPECT_EQ(image->sprite, face);
    buttons->rateUs = anim;
    // ShowRateUs works on the rateUs field, so the field is set first. Passing false hides the
    // object again.
    buttons->ShowRateUs(false);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(MainButton::Instance(), buttons);
}

}  // namespace
