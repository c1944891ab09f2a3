/*
 * Plays a list of clips through one AudioSource, paced by a routine that DelayedAudioPlaying
 * restarts for every new list.
 */
#include "audio/audio_manager.h"

#include "audio/other_audio_sources.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

AudioManager* AudioManager::instance() {
    if (AudioManager* live = instance_.Get()) return live;
    engine::GameObject* o = engine::GameObject::Create(OBJECT_NAME);
    o->AddComponent<engine::AudioSource>()->playOnAwake = false;
    o->AddComponent<AudioManager>();
    // Relies on AddComponent having run OnCreate, which is what sets instance_.
    return instance_.Get();
}

void AudioManager::OnCreate() {
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::OnStart() { audioSrc = gameObject()->GetComponent<engine::AudioSource>(); }

engine::AudioSource* AudioManager::Player() {
    // Asked for before its first frame (just made by instance()), the player is taken now.
    if (!audioSrc) audioSrc = gameObject()->GetComponent<engine::AudioSource>();
    return audioSrc.Get();
}

void AudioManager::DelayedAudioPlaying(Clips clips) {
    StopAllRoutines();
    StartRoutine(DelayedAudio(std::move(clips)));
}

engine::Routine AudioManager::DelayedAudio(Clips clips) {
    for (auto& clip : clips) {
        engine::AudioSource* player = Player();
        if (!player) co_return;
        // The switch is read at each step and the wait below runs either way, so sounds turned on
        // after two silent steps let the third clip start at its usual 1.0 s.
        if (OtherAudioSources::SoundsOn()) {
            player->Stop();
            player->clip = clip;
            player->Play();
        }
        co_await engine::Seconds(STEP);
    }
}
