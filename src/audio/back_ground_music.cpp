/*
 * Keeps one looping track in step with the open scene and the music switch. OnCreate settles which
 * instance stays and gets it a player, then OnStart gives that player its track and applies the
 * scene rule once. After that the sceneLoaded event drives it until OnDestroy unsubscribes.
 */
#include "audio/back_ground_music.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "shell/my_user_settings.h"

bool BackGroundMusic::IsMusicScene(const std::string& sceneName) {
    return std::any_of(MUSIC_SCENES.begin(), MUSIC_SCENES.end(), [&](const char* n) { return sceneName == n; });
}

void BackGroundMusic::OnCreate() {
    // A newcomer leaves before it touches the registration, the settings or a player.
    if (BackGroundMusic* first = instance_.Get(); first && first != this) {
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    engine::AudioSource* player = gameObject()->GetComponent<engine::AudioSource>();
    if (!player) player = gameObject()->AddComponent<engine::AudioSource>();
    player->traceSource = TRACE_SOURCE;
    player->playOnAwake = false;
    bgMusicSource = player;
    if (MyUserSettings* settings = MyUserSettings::Instance()) settings->SetBackGroundMusic(player);
}

void BackGroundMusic::OnStart() {
    // Stops an unregistered instance from subscribing to scene loads as well.
    if (!instance_ || instance_.Get() != this) return;
    if (engine::AudioSource* player = bgMusicSource.Get()) {
        player->loop = true;
        player->clip = backgroundMusic;
    }
    // Settings made after the music still need its player.
    if (MyUserSettings* settings = MyUserSettings::Instance(); settings && !settings->GetBackGroundMusic())
        settings->SetBackGroundMusic(bgMusicSource.Get());
    // The scene open now gets the scene-load rule at once, so a start outside the menus writes no play line.
    const std::string& open = engine::Engine::Current().Scenes().ActiveSceneName();
    // An empty scene name counts as a menu screen here, while OnSceneLoaded has no such exception.
    if (MyUserSettings::IsBGMusicOn() && (open.empty() || IsMusicScene(open)))
        ResumeBackGroundMusic();
    else
        PauseBackGroundMusic();
    engine::Engine::Current().Scenes().sceneLoaded.Add<&BackGroundMusic::OnSceneLoaded>(this);
    // Lets OnDestroy skip the removal for an instance that never got this far.
    subscribed_ = true;
}

void BackGroundMusic::OnDestroy() {
    if (subscribed_) engine::Engine::Current().Scenes().sceneLoaded.Remove<&BackGroundMusic::OnSceneLoaded>(this);
}

void BackGroundMusic::ResumeBackGroundMusic() {
    engine::AudioSource* player = bgMusicSource.Get();
    // Play on a running track would start it again, hence the IsPlaying check.
    if (player && !player->IsPlaying() && MyUserSettings::IsBGMusicOn()) player->Play();
}

void BackGroundMusic::PauseBackGroundMusic() {
    engine::AudioSource* player = bgMusicSource.Get();
    if (player && player->IsPlaying()) player->Pause();
}

void BackGroundMusic::OnSceneLoaded(const std::string& sceneName) {
    engine::AudioSource* player = bgMusicSource.Get();
    if (!player) return;
    if (IsMusicScene(sceneName)) {
        if (MyUserSettings::IsBGMusicOn()) player->Play();
    } else {
        player->Pause();
    }
}
