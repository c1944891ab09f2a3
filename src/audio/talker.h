#pragma once
// The app's one speaking voice: one player and a catalogue of recorded prompts. Callers name the moment
// (PlayOnWrongAnswer, PlayAlphabet('b'), ...) and the Talker picks the clip.
//
// First-wins singleton kept across scene loads: the first Talker created is Instance(); a later one destroys
// its object at creation.
//
// One prompt at a time: every play operation cancels the running prompt (word-play included), then starts its
// own; PlayWordplayObjectName cancels only a running word-play. While user settings exist with the sounds
// switch off, prompts stay silent and leave a clip that is already playing alone; with no settings object
// they play; switched off while a sequence or word-play runs, the clips still to come are not heard.
// Main thread only; waits are engine time.
#include <memory>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class Talker final : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    using Clips = std::vector<Clip>;

    static constexpr const char* TRACE_SOURCE = "voice";
    static constexpr int ALPHABET_COUNT = 26;
    // Word-play steps are this far apart whatever the clips' lengths.
    static constexpr float WORD_PLAY_STEP = 0.8f;

    Clips onAppOpened;
    Clips onMainSceneOpened_Solo;
    Clips onCategoryOpened_Solo;
    Clips onParentalControlsOpen;
    Clips onUpdateAvailable;
    Clips onNoInternetConnection;
    Clips onRateUsShown;
    Clips onVideoDownload;
    Clips onExitingApp;
    Clips onCorrectAnswer;
    Clips onWrongAnswer;
    // Each clip's name is also the caption shown with it.
    Clips onWinPopup;
    // Index 0 = A/a ... 25 = Z/z; a missing letter is a null entry, so the others keep their places.
    Clips alphabets;
    Clips numbers;
    Clip moreCoolApps;
    // The voice's own player (made at creation when the object has none); nobody else plays through it.
    engine::Ref<engine::AudioSource> audioSource;
    // Pause after each clip before the next one of a sequence.
    float delaybetweenClips = 0;

    static Talker* Instance() { return instance_.Get(); }

    void PlayOnAppOpened();
    void PlayOnMainSceneOpened();
    void PlayOnCategoryPanelOpened();
    void PlayOnParentalControlsOpened();
    void PlayOnUpdateAvailable();
    void PlayOnNoInternetConnection();
    void PlayOnRateUsShown();
    void PlayOnVideoDownload();
    void PlayOnExitingApp();
    void PlayOnCorrectAnswer();
    void PlayOnWrongAnswer();
    void PlayWin();
    // Plays a random praise clip and returns it (null when there is none).
    Clip PlayAndGetWinPopAudioClip();
    void PlayMoreAppsAudio();
    // A-Z and a-z reach the same 26 clips; any other character does nothing, not even cut the running prompt.
    void PlayAlphabet(char16_t c);
    // A number outside `numbers` is reported (trace error) and, like a non-letter, leaves the voice alone.
    void PlayNumber(int n);
    void PlayAudio(Clip clip);
    void PlayAudio(Clips clips);
    void PlayWordplayObjectName(Clips clips);
    static Clip GetRandomAudioClip(const Clips& clips);
    // Ends every prompt routine, stops the player and clears its clip.
    void Stop();

    // The letter index PlayAlphabet uses: 0-25, or -1 for a character with no letter clip.
    static int AlphabetIndex(char16_t c);

protected:
    void OnCreate() override;

private:
    void StartPrompt(engine::Routine routine);
    void PlayRandom(const Clips& clips);
    static bool Silenced();

    engine::Routine SingleClip(Clip clip);
    engine::Routine Sequence(Clips clips);
    engine::Routine WordPlay(Clips clips);

    engine::RoutineHandle prompt_;
    engine::RoutineHandle wordPlay_;
    static inline engine::Ref<Talker> instance_;
};
