/*
 * Takes the app from scene to scene under a full-screen overlay and decides where the navigation
 * button leads. ChangeScene puts the target in nextScene and starts FadeToBlack, which loads it
 * once the screen is black; the AnyScene hook then calls Loaded, which starts FadeToClear. The
 * routines share three marks: a filled nextScene means a change is pending, fadingToBlack_ counts
 * running fades to black, and clearing_ holds the fade to clear so that a newer fade can stop it.
 */
#include "shell/game_scene_changer.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>

#include "platform/engine/button.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/trace.h"
#include "shell/app_constants.h"
#include "shell/local_storage.h"
#include "shell/my_user_settings.h"
#include "shell/scene_delegates.h"
#include "telemetry/analytics_script.h"

namespace {

// elapsed / duration, with a duration of nothing counting as done at once.
float Ratio(float elapsed, float duration) { return duration > 0 ? elapsed / duration : 1.0f; }

// Seconds as a decimal text with three decimals, "." whatever the locale: "42.417".
std::string SecondsText(double seconds) {
    // A day, "86400.000", takes 9 of the 64 characters. to_chars writes no closing zero, so the
    // string is cut at the end pointer.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 3).ptr;
    return std::string(text, end);
}

}  // namespace

void GameSceneChanger::OnCreate() {
    // A duplicate returns with instance_ untouched; OnStart compares against it to keep the
    // duplicate off the scene hooks.
    if (GameSceneChanger* first = instance_.Get(); first && first != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    cg = gameObject()->GetComponent<engine::CanvasGroup>();
    // Pictures added to load after this point are not counted, so PickLoad does not choose them.
    loadCount = static_cast<int32_t>(load.size());
}

void GameSceneChanger::OnStart() {
    if (instance_.Get() != this) return;
    if (SceneDelegates* hooks = SceneDelegates::Instance()) {
        hooks->AnyScene.Add<&GameSceneChanger::Loaded>(this);
        hooks->MainScene.Add<&GameSceneChanger::SetNone>(this);
    } else {
        // Nothing else here calls Loaded, so a faded change would load its scene and leave the
        // overlay black.
        engine::Trace::Error("the scene changer found no scene hooks: loaded scenes will not fade in");
    }
    if (engine::Image* face = navButton.Get())
        if (auto* button = face->gameObject()->GetComponent<engine::Button>()) {
            // Listeners already on the button go first, so that a tap runs Navigate once and
            // nothing beside it.
            button->onClick.Clear();
            button->onClick.Add<&GameSceneChanger::Navigate>(this);
        }
    // A scene built with the scene changer (the first one) may have set its action already; it keeps it.
    if (!navigate) navigate = [this] { Home(); };
}

void GameSceneChanger::OnDestroy() {
    if (SceneDelegates* hooks = SceneDelegates::Instance()) {
        hooks->AnyScene.RemoveAllOf(this);
        hooks->MainScene.RemoveAllOf(this);
    }
}

engine::Image* GameSceneChanger::image() {
    if (!image_) image_ = gameObject()->GetComponent<engine::Image>();
    return image_.Get();
}

std::string GameSceneChanger::ActiveSceneName() { return engine::Engine::Current().Scenes().ActiveSceneName(); }

// ---------------------------------------------------------------- navigation button

void GameSceneChanger::Navigate() {
    // A copy: the action may set another one while it runs.
    if (std::function<void()> action = navigate) action();
    PlayButtonClick();
}

void GameSceneChanger::ShowNavButton(const std::shared_ptr<const engine::Sprite>& face) {
    engine::Image* button = navButton.Get();
    if (!button) return;
    button->sprite = face;
    button->gameObject()->SetActive(true);
}

void GameSceneChanger::SetBack(std::function<void()> action) {
    // The given action replaces the old one even when there is no button to show; the back key
    // reaches it through Navigate too.
    navigate = action ? std::move(action) : [this] { Back(); };
    ShowNavButton(navBack);
}

void GameSceneChanger::SetAlphaBack(std::function<void()> action) {
    // The default is filled in before SetBack sees the action, otherwise an absent one would turn
    // into Back.
    SetBack(action ? std::move(action) : [this] { AlphaBack(); });
}

void GameSceneChanger::SetMainBack(std::function<void()> action) {
    SetBack(action ? std::move(action) : [this] { MainBack(); });
}

void GameSceneChanger::SetHome() {
    navigate = [this] { Home(); };
    ShowNavButton(navHome);
}

void GameSceneChanger::SetNone() {
    // Only the button goes; navigate keeps its action, and NavigationOpen turns false because the
    // object is inactive.
    if (engine::Image* button = navButton.Get()) button->gameObject()->SetActive(false);
}

void GameSceneChanger::ToggleBackButton(bool selectable) {
    if (engine::Image* face = navButton.Get())
        if (auto* button = face->gameObject()->GetComponent<engine::Button>()) button->interactable = selectable;
}

bool GameSceneChanger::NavigationOpen() const {
    const engine::Image* face = navButton.Get();
    if (!face) return true;
    const auto* button = face->gameObject()->GetComponent<engine::Button>();
    // An image without a button component counts as taking taps, so only its visibility decides.
    return face->gameObject()->ActiveInHierarchy() && face->enabled() && (!button || button->interactable);
}

void GameSceneChanger::PlayButtonClick() {
    // Without a settings object the click plays.
    if (const MyUserSettings* settings = MyUserSettings::Instance(); settings && !settings->isSoundsOn) return;
    if (!buttonClick) return;
    engine::AudioSource* source = clickSource_.Get();
    if (!source) {
        // The player is made at the first click and reused. It sits on the persistent object, so a
        // click goes on sounding while the scene under it changes.
        source = gameObject()->AddComponent<engine::AudioSource>();
        source->traceSource = "sfx";
        clickSource_ = source;
    }
    source->clip = buttonClick;
    source->Play();
}

// ---------------------------------------------------------------- navigation

void GameSceneChanger::Home() {
    ReportTimeSpent(std::string(CategoryTypeName(AppConstants::selectedCategoryType)), "sub_activity_spent_time");
    // Hidden at once rather than when the main scene loads, so a second tap during the fade finds
    // no button.
    SetNone();
    ChangeScene(SceneNames::MAIN_SCENE, false);
    PlayButtonClick();
}

void GameSceneChanger::Back() {
    const std::string key(SubCategoryTypeName(AppConstants::selectedSubCategoryType));
    if (ActiveSceneName() == SceneNames::TRACING_MAIN) {
        ChangeScene(SceneNames::CATEGORIES, false);
        ReportTimeSpent(key, key);
    } else if (lastScene.empty()) {
        ChangeScene(SceneNames::TRACING_MAIN, false);
        ReportTimeSpent(key, "main_activity_spent_time");
    } else {
        // ChangeScene takes the name by value, so it can overwrite lastScene with the scene being
        // left without changing the target. Two calls of Back in a row therefore swing between two
        // scenes, unless one of them is TracingMain, which leads to Categories.
        ChangeScene(lastScene, false);
        PlayButtonClick();
        ReportTimeSpent(key, key);
    }
}

void GameSceneChanger::MainBack() {
    // An unset panel reads as empty text and matches no token: no scene is loaded, but the time is
    // still reported.
    const std::string token = AppConstants::Panels.value_or("");
    if (token == MenuStateTokens::MAIN_SCENE_NUMBER) {
        ChangeDirectScene(SceneNames::MAIN_SCENE);
        PlayButtonClick();
    } else if (token == MenuStateTokens::MAIN_SCENE_ALPHABET || token == MenuStateTokens::MAIN_SCENE_SHAPE) {
        ChangeDirectScene(SceneNames::MAIN_SCENE);
    }
    const std::string key(CategoryTypeName(AppConstants::selectedCategoryType));
    ReportTimeSpent(key, key);
}

void GameSceneChanger::AlphaBack() {
    const std::string token = AppConstants::Panels.value_or("");
    const char* backTo = nullptr;
    if (token == MenuStateTokens::CATEGORIES_UPPER_CASE || token == MenuStateTokens::CATEGORIES_LOWER_CASE)
        backTo = MenuStateTokens::MAIN_SCENE_ALPHABET;
    else if (token == MenuStateTokens::CATEGORIES_NUMBER)
        backTo = MenuStateTokens::MAIN_SCENE_NUMBER;
    else if (token == MenuStateTokens::CATEGORIES_OBJECT_SHAPES || token == MenuStateTokens::CATEGORIES_BASIC_SHAPES)
        backTo = MenuStateTokens::MAIN_SCENE_SHAPE;
    // Stays null for a panel outside the worksheet sets; then neither the scene nor Panels
    // changes.
    if (backTo) {
        ChangeScene(SceneNames::CATEGORIES, false);
        // From here Panels names the parent panel, so the event name below carries that one:
        // leaving the number worksheets with type 2 reports "worksheet", the MAIN_SCENE_NUMBER
        // token, "type 2", under the key "2".
        AppConstants::Panels = backTo;
    }
    const std::string key = std::to_string(AppConstants::selectedWorkSheetType);
    ReportTimeSpent(key, "worksheet " + AppConstants::Panels.value_or("") + " type " + key);
    // A worksheet's start time counts once.
    LocalStorage::DeleteStartTime(key);
}

// ---------------------------------------------------------------- scene changes

void GameSceneChanger::ChangeScene(std::string sceneName, bool /*autoFade*/) {
    // The newly asked name is dropped, and nextScene and lastScene keep the values of the pending
    // change.
    if (!nextScene.empty()) {
        ChangeDirectScene(SceneNames::TRACING_MAIN);
        return;
    }
    // An empty nextScene means idle, so an empty name would fade to black with nothing to load.
    if (sceneName.empty()) {
        engine::Trace::Error("the scene changer was asked for a scene without a name; staying");
        return;
    }
    lastScene = ActiveSceneName();
    nextScene = std::move(sceneName);
    StartRoutine(FadeToBlack());
}

void GameSceneChanger::ReloadScene() {
    // Set here rather than through ChangeScene, which would make lastScene the reloaded scene
    // itself and so lead Back to where it already is.
    nextScene = ActiveSceneName();
    StartRoutine(FadeToBlack());
}

void GameSceneChanger::ChangeDirectScene(const std::string& scene) { engine::Engine::Current().Scenes().LoadScene(scene); }

void GameSceneChanger::Loaded() {
    // While a fade to black runs, the scene it loads will clear the screen; two fades would fight.
    if (fadingToBlack_ == 0) StartClearing();
}

void GameSceneChanger::StartClearing() {
    // A newer load takes over from the fade to clear of the one before.
    StopRoutine(clearing_);
    // The action empties the handle when the fade ends, so clearing_ names a fade only while it
    // runs.
    clearing_ = StartRoutine(FadeToClear([this] { clearing_ = {}; }));
}

// ---------------------------------------------------------------- fades

void GameSceneChanger::ShowOverlay() {
    if (engine::Image* overlay = image()) {
        overlay->SetEnabled(true);
        // The overlay catches taps during a fade, so the scene beneath cannot be pressed.
        overlay->raycastTarget = true;
    }
}

void GameSceneChanger::SetOpacity(float opacity) {
    // The last step of a fade may overshoot: 0.41 s of 0.4 s gives 1.025 on the way to black and
    // -0.025 on the way to clear.
    if (engine::CanvasGroup* group = cg.Get()) group->alpha = std::clamp(opacity, 0.0f, 1.0f);
}

void GameSceneChanger::SetLoadActive(int32_t index, bool active) {
    // Lets callers pass activeLoad unchecked, -1 (no picture) included.
    if (index < 0 || index >= static_cast<int32_t>(load.size())) return;
    if (engine::GameObject* picture = load[static_cast<size_t>(index)].Get()) picture->SetActive(active);
}

void GameSceneChanger::PickLoad() { activeLoad = loadCount > 0 ? engine::Random::Range(0, loadCount) : -1; }

engine::Routine GameSceneChanger::FadeToBlack(std::function<void()> action) {
    // Counts this fade for as long as its coroutine frame lives; the destructor takes it off again
    // even when the routine is stopped halfway.
    struct Running {
        int& count;
        explicit Running(int& c) : count(c) { ++count; }
        ~Running() { --count; }
    } running(fadingToBlack_);
    // The newest fade has the overlay.
    StopRoutine(clearing_);
    // A stopped fade does not reach its action, so the handle is emptied here.
    clearing_ = {};
    float elapsed = 0;
    ShowOverlay();
    // A fade to clear that was stopped early has left its picture showing.
    if (activeLoad >= 0) SetLoadActive(activeLoad, false);
    PickLoad();
    SetLoadActive(activeLoad, true);
    // The wait comes after the opacity is set, so full black gets a frame of its own before the
    // load. With 0.2 s frames and a 0.4 s fade the steps are 0, 0.5 and 1.
    for (bool done = false; !done;) {
        const float ratio = Ratio(elapsed, fadeToBlack);
        SetOpacity(ratio);
        done = ratio >= 1;
        elapsed += engine::Engine::Current().DeltaTime();
        co_await engine::NextFrame();
    }
    prepareForSceneChange.Invoke();
    // A refused name is reported by the loader.
    const bool loading = !nextScene.empty() && engine::Engine::Current().Scenes().LoadScene(nextScene);
    // Emptied whether or not the load was accepted, and before the action, so that the action can
    // ask for another change.
    nextScene.clear();
    if (action) action();
    // Nothing to load: come back to the scene we are in rather than stay black.
    if (!loading && fadingToBlack_ == 1) StartClearing();
}

engine::Routine GameSceneChanger::FadeToClear(std::function<void()> action) {
    float elapsed = 0;
    ShowOverlay();
    // A fade to black has already picked a picture, which stays the same across the load; only a
    // clear with none before it picks here.
    if (activeLoad < 0) PickLoad();
    SetLoadActive(activeLoad, true);
    for (bool done = false; !done;) {
        const float ratio = Ratio(elapsed, fadeInClear);
        SetOpacity(1 - ratio);
        done = ratio >= 1;
        // Taps reach the new scene from the halfway point, 0.2 s into a 0.4 s fade, while the
        // overlay is still thinning out.
        if (engine::Image* overlay = image(); ratio >= 0.5f && overlay && overlay->raycastTarget)
            overlay->raycastTarget = false;
        elapsed += engine::Engine::Current().DeltaTime();
        co_await engine::NextFrame();
    }
    if (engine::Image* overlay = image()) overlay->SetEnabled(false);
    // Restores drawing only: a button hidden by SetNone has an inactive object and stays hidden.
    if (engine::Image* button = navButton.Get()) button->SetEnabled(true);
    SetLoadActive(activeLoad, false);
    if (action) action();
}

void GameSceneChanger::ReportTimeSpent(const std::string& key, const std::string& eventName) {
    // Missing, or not in the form it was written in (the device's clock or the text changed): nothing to say.
    const std::optional<LocalStorage::TimePoint> start = LocalStorage::GetStartTime(key);
    if (!start) return;
    // Stored start times hold whole seconds, so the decimals come from the present moment:
    // 14:05:09 to 14:05:51.417 gives "42.417".
    const std::chrono::duration<double> spent = engine::Device::Now() - *start;
    AnalyticsScript::Instance()->SendEvent(eventName, SecondsText(spent.count()), "");
}
