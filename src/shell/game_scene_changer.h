#pragma once
// The one scene changer and navigation button, on the persistent canvas (DontDestroy_Canvas).
//
// A faded change (ChangeScene) fades the screen to black over a loading picture, loads the next scene and,
// as every loaded scene does, fades back to clear; a change asked for while one is pending loads "TracingMain"
// at once and lets the pending fade finish. Scene changes: idle (nextScene empty) -> fading to black (nextScene
// set) -> load -> idle, with the fade to clear after every load, direct loads included. The fades are routines
// of this component, so they carry on across the loads they cause.
//
// The navigation button has two faces, navHome (a house) and navBack (an arrow); each scene sets its action
// (SetHome, SetBack, SetAlphaBack, SetMainBack) or hides it (SetNone; "MainScene" does on every load). Home,
// Back, AlphaBack and MainBack also report the time spent in the activity being left: the start time stored
// under the activity's key (LocalStorage::SetStartTime, by the menu) to now, as the parameter name with an
// empty value: seconds with three decimals and a "." ("42.417"). A start time that is missing or does not
// parse sends nothing; the scene change happens all the same.
//
// Two fades never fight over the overlay: a fade to black takes over from a running fade to clear, and a scene
// loaded while a fade to black runs (the "TracingMain" of a second request) stays under it until the pending
// scene loads and clears. A fade to black with nothing to load (an unknown scene name) clears again.
//
// First-wins singleton: a second scene changer has its whole object destroyed. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite.h"

class GameSceneChanger : public engine::Component {
public:
    // Quick enough for a small child not to wait, slow enough to read as a fade.
    static constexpr float DEFAULT_FADE_TO_BLACK = 0.4f;
    static constexpr float DEFAULT_FADE_IN_CLEAR = 0.4f;

    // The scene the pending change loads; empty while none is pending.
    std::string nextScene;
    // The active scene when the last faded change was asked for.
    std::string lastScene;
    // Loading pictures shown over the fade; loadCount is taken at creation, activeLoad is the one in use.
    std::vector<engine::Ref<engine::GameObject>> load;
    int32_t loadCount = 0;
    int32_t activeLoad = -1;
    // The navigation button (an image with a button) and its two faces.
    engine::Ref<engine::Image> navButton;
    std::shared_ptr<const engine::Sprite> navHome;
    std::shared_ptr<const engine::Sprite> navBack;
    // What the navigation button runs.
    std::function<void()> navigate;
    // The overlay's group opacity on this object (0 clear, 1 black), taken at creation.
    engine::Ref<engine::CanvasGroup> cg;
    float fadeToBlack = DEFAULT_FADE_TO_BLACK;
    float fadeInClear = DEFAULT_FADE_IN_CLEAR;
    bool autoFade = true;
    // Runs just before each faded scene load.
    engine::Event<> prepareForSceneChange;
    // The button click, played through this object's own player while sounds are on.
    std::shared_ptr<const engine::AudioClip> buttonClick;

    static GameSceneChanger* Instance() { return instance_.Get(); }

    // The full-screen overlay image on this object, looked up at first use.
    engine::Image* image();

    virtual void Loaded();
    virtual void Home();
    virtual void Back();
    virtual void Navigate();
    // An absent action means Back (AlphaBack, MainBack for the two below).
    virtual void SetBack(std::function<void()> action = {});
    virtual void SetHome();
    virtual void SetNone();
    // autoFade has no effect: every loaded scene fades in.
    virtual void ChangeScene(std::string sceneName, bool autoFade);

    void SetAlphaBack(std::function<void()> action = {});
    void SetMainBack(std::function<void()> action = {});
    // Leaving a worksheet set, back to its category panel.
    void AlphaBack();
    // Leaving the category scene, back to the main menu.
    void MainBack();
    // Fades out and loads the active scene again; lastScene stays.
    void ReloadScene();
    // Loads at once, without the fade to black; nextScene and lastScene stay.
    void ChangeDirectScene(const std::string& scene);
    // Whether the navigation button takes taps.
    void ToggleBackButton(bool selectable);
    // Whether a tap on the navigation button would go anywhere now: it is up, drawn and taking taps (true when
    // this changer has no button, as a scene built without one).
    bool NavigationOpen() const;

    // The fades, for a caller to start on this component (StartRoutine) so they outlive the caller's scene.
    // The fade to black ends by loading nextScene (when one is set), then runs the action.
    engine::Routine FadeToBlack(std::function<void()> action = {});
    engine::Routine FadeToClear(std::function<void()> action = {});

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void StartClearing();
    void ReportTimeSpent(const std::string& key, const std::string& eventName);
    void PlayButtonClick();
    void ShowOverlay();
    void SetOpacity(float opacity);
    void SetLoadActive(int32_t index, bool active);
    void PickLoad();
    void ShowNavButton(const std::shared_ptr<const engine::Sprite>& face);
    static std::string ActiveSceneName();

    engine::Ref<engine::Image> image_;
    engine::Ref<engine::AudioSource> clickSource_;
    engine::RoutineHandle clearing_;
    int fadingToBlack_ = 0;
    static inline engine::Ref<GameSceneChanger> instance_;
};
