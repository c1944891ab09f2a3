#include "scenes/persistent_objects.h"

#include "audio/audio_catalogue.h"
#include "audio/back_ground_music.h"
#include "audio/other_audio_sources.h"
#include "audio/talker.h"
#include "effects/magical_sound.h"
#include "games/asset_manager.h"
#include "games/game_color_styles.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "progress/stroke_recorder.h"
#include "scenes/internal_ad_template.h"
#include "services/ads/ad_counter_check.h"
#include "shell/dont_destroy_canvas.h"
#include "shell/dont_destroy_object.h"
#include "shell/game_scene_changer.h"
#include "shell/my_user_settings.h"
#include "shell/scene_delegates.h"
#include "telemetry/analytics_script.h"
#include "telemetry/my_fcm.h"

namespace scenes {
namespace {

using engine::GameObject;

constexpr engine::Vector2 NAV_BUTTON_SIZE{120, 120};  // reference pixels: a big target for a small finger
constexpr float NAV_BUTTON_MARGIN = 24;
constexpr engine::Vector2 LOADING_PICTURE_SIZE{440, 440};

std::shared_ptr<const engine::Sprite> Face(const char* path) {
    return engine::Sprite::FromPicture(engine::Resources::LoadPicture(path));
}

GameObject* MakeNavButton(GameObject* canvas) {
    GameObject* o = GameObject::Create(PersistentObjects::NAV_BUTTON, canvas);
    o->SetActive(false);
    engine::UiRect& rect = o->AddRect();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    rect.anchoredPosition = {NAV_BUTTON_MARGIN, -NAV_BUTTON_MARGIN};
    rect.sizeDelta = NAV_BUTTON_SIZE;
    auto* image = o->AddComponent<engine::Image>();
    image->preserveAspect = true;
    o->AddComponent<engine::Button>();
    return o;
}

GameObject* MakeLoadingPicture(GameObject* overlay, const std::string& path) {
    auto picture = engine::Resources::LoadPicture(path);
    GameObject* o = GameObject::Create("Loading " + (picture ? picture->name : path), overlay);
    o->SetActive(false);
    o->AddRect().sizeDelta = LOADING_PICTURE_SIZE;
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::FromPicture(picture);
    image->preserveAspect = true;
    image->raycastTarget = false;  // the overlay below takes the taps
    return o;
}

// Each audio component gets an object of its own under the persistent object, built inactive so that its clips
// (and the pool's players) are in place when it is created.
template <class T>
T* MakeAudioObject(GameObject* parent, const char* name, int players) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetActive(false);
    for (int i = 0; i < players; ++i) o->AddComponent<engine::AudioSource>()->playOnAwake = false;
    return o->AddComponent<T>();
}

void MakeAudioObjects(GameObject* persistent) {
    const AudioCatalogue catalogue = AudioCatalogue::Load();
    if (!Talker::Instance()) {
        auto* voice = MakeAudioObject<Talker>(persistent, PersistentObjects::TALKER, 1);
        catalogue.ApplyTo(*voice);
        voice->gameObject()->SetActive(true);
    }
    if (!OtherAudioSources::Instance()) {
        auto* pool = MakeAudioObject<OtherAudioSources>(persistent, PersistentObjects::OTHER_AUDIO_SOURCES,
                                                        PersistentObjects::EFFECT_PLAYERS);
        catalogue.ApplyTo(*pool);
        pool->gameObject()->SetActive(true);
    }
    // The effects' sparkle sound plays through whichever pool is registered when it is asked for.
    if (!MagicalSound::HasPlayer()) {
        MagicalSound::SetPlayer([] {
            if (OtherAudioSources* pool = OtherAudioSources::Instance()) pool->PlayMagicalSound();
        });
    }
    if (!BackGroundMusic::Instance()) {
        auto* music = MakeAudioObject<BackGroundMusic>(persistent, PersistentObjects::BACK_GROUND_MUSIC, 1);
        catalogue.ApplyTo(*music);
        music->gameObject()->SetActive(true);
    }
}

void MakePersistentObject() {
    GameObject* o = GameObject::Create(PersistentObjects::OBJECT);
    o->AddComponent<DontDestroy_Object>();
    o->AddComponent<SceneDelegates>();
    MyUserSettings::AttachTo(*o);
    AnalyticsScript::AttachTo(*o);
    // The activities' shared break counter lives as long as the process, not with any one scene.
    o->AddComponent<qmk::ads::AdCounterCheck>();
    // Push messages are handled whatever scene is open; it registers once the main menu has loaded.
    o->AddComponent<MyFCM>();
    // Every stroke attempt, for the grown-ups' progress report; kept only when the app made a progress store.
    progress::StrokeRecorder::AttachTo(*o);
    // The activities' shared pictures; the packaged ones are read when first asked for.
    auto* assets = o->AddComponent<AssetManager>();
    assets->wallpaperFolder = "pictures/wallpapers";
    assets->tileFolder = "pictures/games";
    assets->colorStyles = GameColorStyles();
    MakeAudioObjects(o);
}

void MakePersistentCanvas(const std::vector<std::string>& loadingPictures) {
    // Built inactive: the scene changer takes its pictures and opacity group when it is created.
    GameObject* canvasObject = GameObject::Create(PersistentObjects::CANVAS);
    canvasObject->SetActive(false);
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = PersistentObjects::CANVAS_SORTING_ORDER;
    canvasObject->AddComponent<DontDestroy_Canvas>();
    GameObject* button = MakeNavButton(canvasObject);

    GameObject* overlay = GameObject::Create(PersistentObjects::SCENE_CHANGER, canvasObject);
    overlay->AddRect().Stretch();
    auto* black = overlay->AddComponent<engine::Image>();
    black->color = engine::Color::Black();
    black->SetEnabled(false);
    overlay->AddComponent<engine::CanvasGroup>()->alpha = 0;
    auto* changer = overlay->AddComponent<GameSceneChanger>();
    for (const std::string& path : loadingPictures) changer->load.emplace_back(MakeLoadingPicture(overlay, path));
    changer->navButton = button->GetComponent<engine::Image>();
    changer->navHome = Face(PersistentObjects::NAV_HOME_PICTURE);
    changer->navBack = Face(PersistentObjects::NAV_BACK_PICTURE);
    changer->buttonClick = engine::Resources::LoadClip(PersistentObjects::BUTTON_CLICK);
    button->GetComponent<engine::Image>()->sprite = changer->navHome;
    canvasObject->SetActive(true);
}

}  // namespace

const std::vector<std::string>& PersistentObjects::LoadingPictures() {
    static const std::vector<std::string> pictures = {"pictures/loading/sun", "pictures/loading/balloon",
                                                      "pictures/loading/rainbow"};
    return pictures;
}

void BuildPersistentObjects(const std::vector<std::string>& loadingPictures) {
    if (!DontDestroy_Object::Instance()) MakePersistentObject();
    if (!DontDestroy_Canvas::Instance()) MakePersistentCanvas(loadingPictures);
    // The house advert is copied under the persistent canvas whenever it is first shown.
    RegisterInternalAdTemplate();
}

}  // namespace scenes
