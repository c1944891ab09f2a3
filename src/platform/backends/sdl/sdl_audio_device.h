#pragma once
// The desktop's sound output: an engine::AudioDevice on SDL2_mixer. Clips (WAV, OGG) are decoded on first play
// and kept; each play takes a free mixer channel of MIXER_CHANNELS (voice, effects and the looping music share
// the pool; the music is simply a looping play). Engine channel ids are never reused, and an id whose sound
// has ended or whose mixer channel went to another sound is ignored, as the AudioDevice contract asks.
// Pitch is ignored.
// With no sound device (common on build machines) Open() falls back to SDL's dummy driver, which keeps every
// code path running without sound, else to plain silence; it logs ONE line and never fails. A clip file that
// is missing or broken is reported once (Trace::Error) and stays silent.
// Main thread only. SDL's audio subsystem is held from Open() until the device is destroyed.
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/audio_device.h"

namespace backends::sdl {

class SdlAudioDevice final : public engine::AudioDevice {
public:
    static constexpr int MIXER_CHANNELS = 32;
    // The packaged clips' own format (mono, 22050 Hz): each stays decoded as it is, a quarter of what 44.1 kHz
    // stereo would keep for it, and the mixer converts nothing. Other clips are converted on load.
    static constexpr int FREQUENCY = 22050;
    static constexpr int CHANNELS = 1;
    static constexpr int BUFFER_FRAMES = 512;  // about 23 ms

    enum class Output { Mixer, DummyFallback, Silent };  // opened as the environment asks; on SDL's dummy driver; none

    static std::shared_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int Play(const engine::AudioClip& clip, float volume, bool loop, float pitch) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void SetVolume(int channel, float volume) override;

    // The app going to the background pauses what plays; coming back resumes exactly those sounds.
    void PauseAll(bool paused);
    Output Where() const { return output_; }
    // The mixer channel an engine channel plays on, or -1 when it has ended or was never started.
    int MixerChannel(int channel) const;

private:
    explicit SdlAudioDevice(Output output) : output_(output) {}
    Mix_Chunk* Chunk(const engine::AudioClip& clip);
    int FreeMixerChannel() const;

    Output output_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; nullptr when it cannot be played
    std::unordered_map<int, int> mixerOf_;                // engine channel -> mixer channel
    std::vector<int> owner_ = std::vector<int>(MIXER_CHANNELS, NO_CHANNEL);  // mixer channel -> engine channel
    std::vector<bool> pausedByApp_ = std::vector<bool>(MIXER_CHANNELS, false);
    int nextId_ = 1;
};

}  // namespace backends::sdl
