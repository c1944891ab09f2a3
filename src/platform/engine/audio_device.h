#pragma once
// The sound output a backend installs on an engine (the desktop backend opens a mixer; headless installs
// none). AudioSource drives it, but never depends on it for timing: a source "plays" for its clip's length in
// engine time whether a device is installed or not, and a clip the device cannot play is simply silent.
//
// Contract for implementations:
// - Play returns a channel id, or NO_CHANNEL when the clip cannot be played (nothing else happens then).
// - Ids are never reused within an engine's life, so Stop/Pause/Resume/SetVolume on a channel that has
//   already ended (a few milliseconds early, by the device's own clock) must do nothing.
// - Volumes are 0..1. Pitch is a playback-rate factor the device may ignore.
// Main thread only.
#include <memory>

#include "platform/engine/audio_clip.h"

namespace engine {

class AudioDevice {
public:
    static constexpr int NO_CHANNEL = -1;

    virtual ~AudioDevice() = default;

    virtual int Play(const AudioClip& clip, float volume, bool loop, float pitch) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;

    // Installs `device` on the current engine, which keeps it until replaced (nullptr removes it) or until the
    // engine ends. Sounds already playing stay on the device that started them while it lives.
    static void Install(std::shared_ptr<AudioDevice> device);
    // The current engine's device, or nullptr (silence).
    static std::shared_ptr<AudioDevice> Current();
};

}  // namespace engine
