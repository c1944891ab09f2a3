/*
 * Turns a named moment, letter, number or clip list into a coroutine that drives the single audio
 * source. Prompts pass through StartPrompt, which cancels both routine handles before it starts
 * the new routine, while word-play runs on a handle of its own. The sounds switch is read inside
 * the routines, so even a silenced prompt ends the routine before it. OnCreate has to run first,
 * because without an audio source the routines end before playing anything.
 */
#include "audio/talker.h"

#include <string>

#include "audio/random_clip.h"
#include "platform/engine/engine.h"
#include "platform/engine/trace.h"
#include "shell/my_user_settings.h"

void Talker::OnCreate() {
    if (Talker* first = instance_.Get(); first && first != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    // A source already on the object is reused, and only the trace name, loop and playOnAwake are
    // overwritten; its other settings stay as the scene set them.
    engine::AudioSource* source = gameObject()->GetComponent<engine::AudioSource>();
    if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
    source->traceSource = TRACE_SOURCE;
    source->loop = false;
    source->playOnAwake = false;
    audioSource = source;
}

// ---------------------------------------------------------------- prompts

void Talker::PlayOnAppOpened() { PlayRandom(onAppOpened); }
void Talker::PlayOnMainSceneOpened() { PlayRandom(onMainSceneOpened_Solo); }
void Talker::PlayOnCategoryPanelOpened() { PlayRandom(onCategoryOpened_Solo); }
void Talker::PlayOnParentalControlsOpened() { PlayRandom(onParentalControlsOpen); }
void Talker::PlayOnUpdateAvailable() { PlayRandom(onUpdateAvailable); }
void Talker::PlayOnNoInternetConnection() { PlayRandom(onNoInternetConnection); }
void Talker::PlayOnRateUsShown() { PlayRandom(onRateUsShown); }
void Talker::PlayOnVideoDownload() { PlayRandom(onVideoDownload); }
void Talker::PlayOnExitingApp() { PlayRandom(onExitingApp); }
void Talker::PlayOnCorrectAnswer() { PlayRandom(onCorrectAnswer); }
void Talker::PlayOnWrongAnswer() { PlayRandom(onWrongAnswer); }
void Talker::PlayMoreAppsAudio() { StartPrompt(SingleClip(moreCoolApps)); }

// Sequence stops the player even when the draw yields no clip, whereas SingleClip leaves the
// player untouched in that case.
void Talker::PlayWin() { StartPrompt(Sequence({GetRandomAudioClip(onWinPopup)})); }

Talker::Clip Talker::PlayAndGetWinPopAudioClip() {
    // Drawn once and kept, so the clip returned is the one handed to the routine; it is returned
    // even when the sounds are off.
    Clip clip = GetRandomAudioClip(onWinPopup);
    StartPrompt(SingleClip(clip));
    return clip;
}

int Talker::AlphabetIndex(char16_t c) {
    // Codes below 91 are read as capitals, the rest as small letters: 'C' is 67 - 65 = 2 and 'c'
    // is 99 - 97 = 2. '[' gives 91 - 97 = -6 and '5' gives 53 - 65 = -12, which the range check
    // turns into -1.
    const int index = c < 91 ? static_cast<int>(c) - 65 : static_cast<int>(c) - 97;
    return index >= 0 && index < ALPHABET_COUNT ? index : -1;
}

void Talker::PlayAlphabet(char16_t c) {
    const int index = AlphabetIndex(c);
    if (index < 0) return;
    // A catalogue shorter than 26 plays nothing for the letters it lacks, like a missing clip.
    Clip clip = static_cast<size_t>(index) < alphabets.size() ? alphabets[static_cast<size_t>(index)] : nullptr;
    StartPrompt(Sequence({clip}));
}

void Talker::PlayNumber(int n) {
    // The number is the index itself: a catalogue of 11 clips covers 0 to 10, and 11 is reported.
    if (n < 0 || static_cast<size_t>(n) >= numbers.size()) {
        engine::Trace::Error("Talker: no number clip " + std::to_string(n) + " (the catalogue has " +
                             std::to_string(numbers.size()) + ")");
        return;
    }
    StartPrompt(Sequence({numbers[static_cast<size_t>(n)]}));
}

void Talker::PlayAudio(Clip clip) { StartPrompt(Sequence({std::move(clip)})); }

void Talker::PlayAudio(Clips clips) { StartPrompt(Sequence(std::move(clips))); }

void Talker::PlayWordplayObjectName(Clips clips) {
    StopRoutine(wordPlay_);
    wordPlay_ = StartRoutine(WordPlay(std::move(clips)));
}

Talker::Clip Talker::GetRandomAudioClip(const Clips& clips) { return audio::RandomClip(clips); }

void Talker::Stop() {
    StopAllRoutines();
    prompt_ = {};
    wordPlay_ = {};
    if (engine::AudioSource* source = audioSource.Get()) {
        source->Stop();
        source->clip = nullptr;
    }
}

void Talker::PlayRandom(const Clips& clips) { StartPrompt(SingleClip(GetRandomAudioClip(clips))); }

void Talker::StartPrompt(engine::Routine routine) {
    // A word-play still running would cut the new prompt at its next step.
    StopRoutine(wordPlay_);
    StopRoutine(prompt_);
    prompt_ = StartRoutine(std::move(routine));
}

bool Talker::Silenced() {
    // Only the live settings count here; OtherAudioSources::SoundsOn, by contrast, falls back to
    // the stored switch when there are none.
    const MyUserSettings* settings = MyUserSettings::Instance();
    return settings && !settings->isSoundsOn;
}

// ---------------------------------------------------------------- routines

engine::Routine Talker::SingleClip(Clip clip) {
    if (Silenced() || !clip) co_return;
    engine::AudioSource* source = audioSource.Get();
    if (!source) co_return;
    source->clip = clip;
    source->Play();
    // Nothing follows this wait; it keeps the routine running for as long as the prompt lasts.
    co_await engine::Seconds(clip->length + delaybetweenClips);
}

// The list is taken by value so that the coroutine owns its clips across the waits, after the
// caller's vector is gone.
engine::Routine Talker::Sequence(Clips clips) {
    if (Silenced()) co_return;
    engine::AudioSource* source = audioSource.Get();
    if (!source) co_return;
    source->Stop();
    for (Clip& clip : clips) {
        if (!clip) continue;
        // Sounds switched off part way: the rest of the sequence is not heard.
        if (Silenced()) co_return;
        // The player may be gone after a wait (its object destroyed); the routine would end with it anyway.
        source = audioSource.Get();
        if (!source) co_return;
        source->clip = clip;
        source->Play();
        // With clips of 1.0 and 0.5 seconds and a pause of 0.2, the second clip starts at 1.2
        // seconds and the routine ends at 1.9.
        co_await engine::Seconds(clip->length + delaybetweenClips);
    }
}

engine::Routine Talker::WordPlay(Clips clips) {
    if (Silenced()) co_return;
    for (Clip& clip : clips) {
        if (!clip) continue;
        if (Silenced()) break;
        engine::AudioSource* source = audioSource.Get();
        if (!source) co_return;
        source->Stop();
        source->PlayOneShot(clip);
        // Three clips start at 0, 0.8 and 1.6 seconds; a null entry is skipped without using up a
        // step.
        co_await engine::Seconds(WORD_PLAY_STEP);
    }
    // Reached after the last step or when the sounds go off part way, but not when the routine is
    // cancelled; it clears the clip an earlier prompt left on the source.
    if (engine::AudioSource* source = audioSource.Get()) source->clip = nullptr;
}
