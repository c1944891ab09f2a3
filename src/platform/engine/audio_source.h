#pragma once
// AudioSource: a player for one clip at a time, plus one-shots alongside it. Timing is engine time, always:
// a non-looping clip plays for length / pitch seconds of engine time and then IsPlaying() is false (that
// natural end writes no trace line); a looping one plays until stopped. The installed AudioDevice (if any)
// makes the sound; with none everything is silent and the timing is the same.
//
// Contract:
// - Play(): a paused clip resumes where it stopped; otherwise the clip starts from its beginning (also when it
//   is already playing), replacing the main sound. Paused one-shots resume either way. A null clip, or a
//   source not enabled and active, does nothing.
// - Pause() pauses every sound of the source; UnPause() (or Play()) resumes them. Stop() ends them all.
// - PlayOneShot(clip, volumeScale) plays a clip once next to the main one; `loop` does not apply to it.
// - IsPlaying() is true while any of its sounds plays and is not paused.
// - Disabling the source (or its object) stops it.
// - Trace: each sound that starts or resumes, is paused, or is stopped before its end writes
//   {"ev":"audio","source":<traceSource>,"clip":<clip name>,"action":"play|pause|stop"}.
// - volume is clamped to 0..1 and mute silences without stopping; changes reach the device within a frame.
//   A negative pitch is reported (Trace::Error) and played at 1.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/component.h"

namespace engine {

class AudioDevice;

// Carried for the backend's distance attenuation; the headless runner does not use it.
enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource final : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    float pitch = 1;
    bool playOnAwake = false;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    std::string traceSource = "sfx";  // "voice", "sfx", "music", "oneshot"

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the main clip (wrapped for a loop); 0 when it is not playing or paused.
    float Time() const;
    // Moves the main clip's play head (clamped to the clip); timing only, the device is not told.
    void SetTime(float seconds);
    int OneShotCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame(float dt) override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::weak_ptr<AudioDevice> device;
        int channel = -1;
        float volumeScale = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        double anchorTime = 0;  // engine time at which the play head was `anchorPosition`
        double anchorPosition = 0;
    };

    Voice Start(std::shared_ptr<const AudioClip> c, float volumeScale, bool looping);
    double Position(const Voice& v) const;
    bool Finished(const Voice& v) const;
    bool Live(const Voice& v) const { return v.clip && !Finished(v); }
    void Reanchor(Voice& v) const;
    float EffectiveVolume() const;
    float CheckedPitch() const;
    void TraceLine(const Voice& v, const char* action) const;
    void Resume(Voice& v);
    bool ResumeAll();  // true when something was paused
    template <class F>
    void ForEachVoice(F&& f) {
        if (main_.clip) f(main_);
        for (Voice& v : oneShots_) f(v);
    }

    Voice main_;
    std::vector<Voice> oneShots_;
    float sentVolume_ = -1;
    float sentPitch_ = 1;
};

}  // namespace engine
