#include "audio/audio_manager.h"

#include "audio/other_audio_sources.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

void AudioManager::OnCreate() {
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::OnStart() { audioSrc = gameObject()->GetComponent<engine::AudioSource>(); }

void AudioManager::DelayedAudioPlaying(Clips clips) {
    StopAllRoutines();
    StartRoutine(DelayedAudio(std::move(clips)));
}

engine::Routine AudioManager::DelayedAudio(Clips clips) {
    for (auto& clip : clips) {
        engine::AudioSource* player = audioSrc.Get();
        if (!player) co_return;
        if (OtherAudioSources::SoundsOn()) {
            player->Stop();
            player->clip = clip;
            player->Play();
        }
        co_await engine::Seconds(STEP);
    }
}
