/*
 * Both entry points pass a pair of member-function pointers, one effect and one prompt, to a
 * shared helper, so right and wrong answers follow the same stop, draw and play steps.
 */
#include "audio/common_audios.h"

#include "audio/other_audio_sources.h"
#include "audio/talker.h"
#include "platform/engine/random.h"

namespace {

// Silences everything, then plays the effect (draw above one half) or the spoken prompt.
void PlayAnswer(void (OtherAudioSources::*effect)(), void (Talker::*prompt)()) {
    OtherAudioSources* effects = OtherAudioSources::Instance();
    Talker* voice = Talker::Instance();
    if (effects) effects->Stop();
    if (voice) voice->Stop();
    if (engine::Random::Value() > 0.5f) {
        // If the draw picks a side whose object is absent, nothing plays; the other side does not
        // step in.
        if (effects) (effects->*effect)();
    } else if (voice) {
        (voice->*prompt)();
    }
}

}  // namespace

void CommonAudios::PlayCorrectAudio() {
    PlayAnswer(&OtherAudioSources::PlayCorrectAnswerSound, &Talker::PlayOnCorrectAnswer);
}

void CommonAudios::PlayIncorrectAudio() {
    PlayAnswer(&OtherAudioSources::PlayWrongAnswerSound, &Talker::PlayOnWrongAnswer);
}
