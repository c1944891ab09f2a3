#include "audio/talker.h"

#include "platform/engine/engine.h"
#include "shell/my_user_settings.h"

void Talker::OnCreate() {
    if (Talker* first = instance_.Get(); first && first != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::AudioSource* source = gameObject()->GetComponent<engine::AudioSource>();
    if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
    source->traceSource = TRACE_SOURCE;
    source->loop = false;
    audioSource = source;
}

void Talker::PlayAudio(std::shared_ptr<const engine::AudioClip> clip) {
    PlayAudio(std::vector<std::shared_ptr<const engine::AudioClip>>{std::move(clip)});
}

void Talker::PlayAudio(std::vector<std::shared_ptr<const engine::AudioClip>> clips) {
    StopRoutine(prompt_);
    prompt_ = StartRoutine(Sequence(std::move(clips)));
}

void Talker::Stop() {
    StopAllRoutines();
    prompt_ = {};
    if (engine::AudioSource* source = audioSource.Get()) {
        source->Stop();
        source->clip = nullptr;
    }
}

engine::Routine Talker::Sequence(std::vector<std::shared_ptr<const engine::AudioClip>> clips) {
    if (const MyUserSettings* settings = MyUserSettings::Instance(); settings && !settings->isSoundsOn) co_return;
    engine::AudioSource* source = audioSource.Get();
    if (!source) co_return;
    source->Stop();
    for (auto& clip : clips) {
        if (!clip) continue;
        // The player may be gone after a wait (its object destroyed); the routine would end with it anyway.
        source = audioSource.Get();
        if (!source) co_return;
        source->clip = clip;
        source->Play();
        co_await engine::Seconds(clip->length + delaybetweenClips);
    }
}
