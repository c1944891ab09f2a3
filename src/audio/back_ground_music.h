#pragma once
// The one looping music track, heard only on the menu screens ("MainScene", "Categories", "TracingMain").
//
// First-wins singleton: a newcomer discards itself while a live instance is registered; the registered one
// keeps its object across scene loads. It hands its player to the user settings, whose music switch pauses it
// at once when turned off and resumes it when turned on, in whatever scene is open.
//
// On every scene load: a menu screen with the switch on plays the track (a paused one resumes where it
// stopped, a playing one starts again); any other scene pauses it whatever the switch says. The scene that is
// open when it starts gets the same rule, so a run that begins outside the menus starts silent.
#include <array>
#include <memory>
#include <string>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class BackGroundMusic final : public engine::Component {
public:
    static constexpr const char* TRACE_SOURCE = "music";
    static constexpr std::array<const char*, 3> MUSIC_SCENES = {"MainScene", "TracingMain", "Categories"};

    // The music player (made at creation when the object has none).
    engine::Ref<engine::AudioSource> bgMusicSource;
    std::shared_ptr<const engine::AudioClip> backgroundMusic;

    static BackGroundMusic* Instance() { return instance_.Get(); }

    // Plays when the player is not playing and the music switch is on.
    void ResumeBackGroundMusic();
    // Pauses the player when it is playing.
    void PauseBackGroundMusic();

    static bool IsMusicScene(const std::string& sceneName);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const std::string& sceneName);

    bool subscribed_ = false;
    static inline engine::Ref<BackGroundMusic> instance_;
};
