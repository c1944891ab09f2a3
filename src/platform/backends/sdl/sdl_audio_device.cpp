/*
 * Plays sound clips through SDL2_mixer and hands out ids by which a sound is later stopped, paused
 * or changed in volume. Open() settles on one of three outputs; on the silent one Play() returns
 * before touching the mixer. Otherwise Play() takes a cached chunk and a free channel and records
 * the pair both ways, in mixerOf_ and owner_. The calls on a single sound go through
 * MixerChannel(), which checks both records.
 */
#include "platform/backends/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/engine/math.h"
#include "platform/engine/trace.h"

namespace backends::sdl {
namespace {

// Leaves both the audio subsystem and the mixer open, or neither, so Open() can try again with
// another driver. why changes only on failure.
bool OpenMixer(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(SdlAudioDevice::FREQUENCY, MIX_DEFAULT_FORMAT, SdlAudioDevice::CHANNELS,
                      SdlAudioDevice::BUFFER_FRAMES) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(SdlAudioDevice::MIXER_CHANNELS);
    return true;
}

// A volume that is not finite becomes 0, as NaN has no integer to round to. With MIX_MAX_VOLUME at
// 128, 0.5 gives 64.
int MixVolume(float volume) {
    float v = std::isfinite(volume) ? engine::Clamp01(volume) : 0.0f;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

// Whether sound can possibly come out: a sound card node or a sound server's socket. Without either, asking
// ALSA would only fill the terminal with its own complaints.
bool SoundReachable() {
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
            if (std::filesystem::exists(std::string(runtime) + socket, ec)) return true;
    return SDL_getenv("PULSE_SERVER") != nullptr;
}

}  // namespace

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    Mix_Init(MIX_INIT_OGG);  // WAV needs nothing; without Vorbis an OGG clip is reported when played
    std::string why = "no sound card and no sound server";
    const char* asked = SDL_getenv("SDL_AUDIODRIVER");
    if ((asked && *asked) || SoundReachable()) {
        if (OpenMixer(why)) return std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice(Output::Mixer));
    }
    // The second attempt may overwrite why, while the log is to name the first cause.
    std::string reason = why;
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (!driver || SDL_strcmp(driver, "dummy") != 0) {
        // SDL reads this variable when audio starts, so it must be set before the next
        // OpenMixer().
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (OpenMixer(why)) {
            std::fprintf(stderr, "abc-tracing: no sound device (%s); running without sound\n", reason.c_str());
            return std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice(Output::DummyFallback));
        }
    }
    std::fprintf(stderr, "abc-tracing: no sound device (%s); running without sound\n", reason.c_str());
    return std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice(Output::Silent));
}

SdlAudioDevice::~SdlAudioDevice() {
    // Silent opened nothing, so there is nothing to close. Otherwise sounds halt before their
    // chunks are freed, and the mixer closes last.
    if (output_ == Output::Silent) return;
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Chunk(const engine::AudioClip& clip) {
    if (clip.file.empty()) return nullptr;  // made in code: nothing to decode
    // The null entry stays when loading fails, so later plays of that file neither reload it nor
    // log again.
    auto [it, inserted] = chunks_.try_emplace(clip.file, nullptr);
    if (!inserted) return it->second;
    it->second = Mix_LoadWAV(clip.file.c_str());
    if (!it->second)
        engine::Trace::Error("sound \"" + clip.name + "\": cannot play \"" + clip.file + "\" (" + Mix_GetError() +
                             "); it stays silent");
    return it->second;
}

int SdlAudioDevice::FreeMixerChannel() const {
    // Mix_Playing counts a paused channel as playing too, so a paused sound keeps its channel.
    for (int ch = 0; ch < MIXER_CHANNELS; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return -1;
}

int SdlAudioDevice::MixerChannel(int channel) const {
    auto it = mixerOf_.find(channel);
    if (it == mixerOf_.end()) return -1;
    int ch = it->second;
    // mixerOf_ can still hold ended ids. If id 5 ended on channel 0 and id 9 started there,
    // owner_[0] is 9 and looking up 5 gives -1.
    return owner_[static_cast<size_t>(ch)] == channel && Mix_Playing(ch) ? ch : -1;
}

int SdlAudioDevice::Play(const engine::AudioClip& clip, float volume, bool loop, float) {
    if (output_ == Output::Silent) return NO_CHANNEL;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return NO_CHANNEL;
    int ch = FreeMixerChannel();
    if (ch < 0) return NO_CHANNEL;  // every channel busy: this one sound is skipped
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return NO_CHANNEL;
    int id = nextId_++;
    // Forget ids whose channel has moved on, so the map stays as small as what plays.
    if (mixerOf_.size() > 4 * MIXER_CHANNELS)
        for (auto it = mixerOf_.begin(); it != mixerOf_.end();)
            it = owner_[static_cast<size_t>(it->second)] != it->first ? mixerOf_.erase(it) : std::next(it);
    owner_[static_cast<size_t>(ch)] = id;
    // A mark left by an earlier sound on this channel would make PauseAll(false) resume the new
    // one, even if Pause() had paused it.
    pausedByApp_[static_cast<size_t>(ch)] = false;
    mixerOf_[id] = ch;
    return id;
}

void SdlAudioDevice::Stop(int channel) {
    if (int ch = MixerChannel(channel); ch >= 0) Mix_HaltChannel(ch);
    mixerOf_.erase(channel);
}

void SdlAudioDevice::Pause(int channel) {
    if (int ch = MixerChannel(channel); ch >= 0) Mix_Pause(ch);
}

void SdlAudioDevice::Resume(int channel) {
    if (int ch = MixerChannel(channel); ch >= 0) Mix_Resume(ch);
}

void SdlAudioDevice::SetVolume(int channel, float volume) {
    if (int ch = MixerChannel(channel); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlAudioDevice::PauseAll(bool paused) {
    if (output_ == Output::Silent) return;
    for (int ch = 0; ch < MIXER_CHANNELS; ++ch) {
        auto i = static_cast<size_t>(ch);
        // A sound already paused through Pause() gets no mark, so it stays paused when the app
        // comes back.
        if (paused && Mix_Playing(ch) && !Mix_Paused(ch)) {
            Mix_Pause(ch);
            pausedByApp_[i] = true;
        } else if (!paused && pausedByApp_[i]) {
            Mix_Resume(ch);
            pausedByApp_[i] = false;
        }
    }
}

}  // namespace backends::sdl
