#include "audio/other_audio_sources.h"

#include "audio/random_clip.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preference_store.h"
#include "shell/my_user_settings.h"

void OtherAudioSources::OnCreate() {
    if (OtherAudioSources* first = instance_.Get(); first && first != this) {
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    for (engine::AudioSource* player : gameObject()->GetComponents<engine::AudioSource>()) {
        player->traceSource = TRACE_SOURCE;
        otherAudioSources.emplace_back(player);
    }
}

bool OtherAudioSources::SoundsOn() {
    // Effects may be asked for before the settings exist (a scene tested on its own); the stored switch is
    // then what the user chose.
    if (const MyUserSettings* settings = MyUserSettings::Instance()) return settings->isSoundsOn;
    return engine::PreferenceStore::Current().GetInt(MyUserSettings::SOUND_KEY, 1) == 1;
}

void OtherAudioSources::PlayWrongAnswerSound() { PlayAudio(GetRandomAudioClip(wrongAnswer), false); }

OtherAudioSources::Clip OtherAudioSources::GetRandomAudioClip(const Clips& clips) { return audio::RandomClip(clips); }

void OtherAudioSources::PlayAudio(Clip clip, bool looping) {
    if (!clip || !SoundsOn()) return;
    for (engine::Ref<engine::AudioSource>& ref : otherAudioSources) {
        engine::AudioSource* player = ref.Get();
        if (!player) continue;  // taken away with its component; the next one serves
        const bool playing = player->IsPlaying();
        if (playing && player->clip != clip) continue;
        // A paused player would resume its old sound instead of starting this one.
        if (!playing && player->IsPaused()) player->Stop();
        player->loop = looping;
        player->clip = std::move(clip);
        player->Play();
        return;
    }
    engine::AudioSource* player = AddPlayer();
    player->clip = std::move(clip);
    player->loop = looping;
    player->Play();
}

engine::AudioSource* OtherAudioSources::AddPlayer() {
    auto* player = gameObject()->AddComponent<engine::AudioSource>();
    player->playOnAwake = false;
    player->traceSource = TRACE_SOURCE;
    otherAudioSources.emplace_back(player);
    return player;
}

void OtherAudioSources::Stop() {
    for (engine::Ref<engine::AudioSource>& ref : otherAudioSources)
        if (engine::AudioSource* player = ref.Get()) player->Stop();
}
