#pragma once
// The pool of sound-effect players through which every click, swoosh, plop, jingle and letter sound plays,
// several at once when needed.
//
// First-wins singleton: a newcomer removes itself while a registered instance lives. It keeps no object alive
// by itself; whatever carries it (the persistent object, or a scene) decides how long the pool lives.
//
// Choosing a player (PlayAudio): walk the pool from its first player and stop at the first one that is idle or
// already playing this very clip. An idle one gets the clip; one playing the same clip restarts it (a sound
// never overlaps itself); when every player is busy with other clips a new player is added to the object and
// to the pool, which never shrinks. With the sounds switch off nothing plays and the pool does not grow.
#include <memory>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class OtherAudioSources final : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    using Clips = std::vector<Clip>;

    static constexpr const char* TRACE_SOURCE = "sfx";

    Clip button;
    Clip close;
    Clip plop;
    Clip swoosh;
    Clip swoosh2;
    Clip magical;
    Clip win;
    Clip correctAnswer;
    Clips wrongAnswer;
    Clip coin;
    Clip cheer;
    Clip reward;
    Clip BalloonPop;
    Clip pencil;
    // Starts as the players its object carries when it is created.
    std::vector<engine::Ref<engine::AudioSource>> otherAudioSources;

    static OtherAudioSources* Instance() { return instance_.Get(); }

    void PlayButtonClick() { PlayAudio(button, false); }
    void PlayCloseButtonClick() { PlayAudio(close, false); }
    void PlayPlopIn() { PlayAudio(plop, false); }
    void PlaySwooshClick() { PlayAudio(swoosh, false); }
    void PlaySwoosh2Click() { PlayAudio(swoosh2, false); }
    void PlayMagicalSound() { PlayAudio(magical, false); }
    void PlayWinSound() { PlayAudio(win, false); }
    void PlayCorrectAnswerSound() { PlayAudio(correctAnswer, false); }
    void PlayWrongAnswerSound();
    void PlayCoin() { PlayAudio(coin, false); }
    void PlayCheer() { PlayAudio(cheer, false); }
    void PlayReward() { PlayAudio(reward, false); }
    void PlayBalloonPop() { PlayAudio(BalloonPop, false); }
    // Loops until Stop().
    void PencilSound() { PlayAudio(pencil, true); }
    void PlayAudio(Clip clip, bool looping);
    static Clip GetRandomAudioClip(const Clips& clips);
    // Stops every player of the pool.
    void Stop();

    // The sounds switch as the effects obey it: the live settings', else as stored (on when never stored).
    static bool SoundsOn();

protected:
    void OnCreate() override;

private:
    engine::AudioSource* AddPlayer();

    static inline engine::Ref<OtherAudioSources> instance_;
};
