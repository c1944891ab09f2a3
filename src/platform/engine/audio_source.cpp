/*
 * Plays a main clip and any number of one-shots by arithmetic on engine time: a voice stores a
 * play-head position and the time it was taken, and everything else is worked out from those two.
 * The device is only told what to do and is never asked where a sound is. Because a voice can end
 * between frames and stay stored until OnFrame drops it, the control and query methods test Live
 * first. Every change of a voice's rate or paused state has to move its anchor at the same moment.
 */
#include "platform/engine/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {

// Engine time is a sum of float frame steps; a 1 s clip must end on frame 60 at 60 fps, not 61.
constexpr double TIME_EPSILON = 1e-5;

double Now() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->Time() : 0.0;
}

// Zero is accepted: the play head then stands still, so a clip with some length never ends by
// itself. NaN, infinities and negatives are refused.
bool UsablePitch(float p) { return std::isfinite(p) && p >= 0; }

}  // namespace

float AudioSource::EffectiveVolume() const {
    if (mute || !std::isfinite(volume)) return 0;
    return Clamp01(volume);
}

float AudioSource::CheckedPitch() const {
    if (UsablePitch(pitch)) return pitch;
    Trace::Error("AudioSource on '" + gameObject()->name + "': pitch " + std::to_string(pitch) +
                 " cannot be played; using 1");
    return 1;
}

void AudioSource::TraceLine(const Voice& v, const char* action) const {
    Trace::Emit("audio", {{"source", traceSource}, {"clip", v.clip->name}, {"action", action}});
}

// The callers have already rejected a null clip, which is dereferenced here and in the trace. The
// voice is timed and traced even with no device.
AudioSource::Voice AudioSource::Start(std::shared_ptr<const AudioClip> c, float volumeScale, bool looping) {
    Voice v;
    v.clip = std::move(c);
    v.volumeScale = volumeScale;
    v.loop = looping;
    v.pitch = CheckedPitch();
    v.anchorTime = Now();
    if (std::shared_ptr<AudioDevice> device = AudioDevice::Current()) {
        // The source volume is clamped before scaling and the product again after it: volume 0.5
        // with scale 3 gives 1.5, sent as 1.
        v.channel = device->Play(*v.clip, Clamp01(EffectiveVolume() * volumeScale), looping, v.pitch);
        // Kept as a weak pointer, so a replaced device may die; later calls then find nothing to
        // lock and skip the sound output.
        v.device = device;
    }
    sentVolume_ = EffectiveVolume();
    sentPitch_ = v.pitch;
    TraceLine(v, "play");
    return v;
}

double AudioSource::Position(const Voice& v) const {
    if (v.paused) return v.anchorPosition;
    // With anchor position 0.5, two seconds later at pitch 1.5 the head is at 0.5 + 2 * 1.5 = 3.5.
    // For a loop this keeps growing past the clip's length.
    return v.anchorPosition + (Now() - v.anchorTime) * v.pitch;
}

bool AudioSource::Finished(const Voice& v) const {
    // A non-looping clip of length 0 counts as finished from the start, so it is never Live.
    return !v.loop && Position(v) >= static_cast<double>(v.clip->length) - TIME_EPSILON;
}

// Restarts the count from the present position without moving the head. Needed before pitch or
// loop changes, because Position applies the current pitch to all the time since the anchor.
void AudioSource::Reanchor(Voice& v) const {
    double position = Position(v);
    if (v.loop && v.clip->length > 0) position = std::fmod(position, static_cast<double>(v.clip->length));
    v.anchorPosition = position;
    v.anchorTime = Now();
}

// ---------------------------------------------------------------- control

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    // Resuming needs the same clip object, still paused and not ended; a different clip falls
    // through and replaces the paused one.
    if (main_.clip == clip && main_.paused && Live(main_)) {
        ResumeAll();
        return;
    }
    for (Voice& v : oneShots_)
        if (Live(v) && v.paused) Resume(v);
    // A new play replaces the main sound, whatever it was doing; its "play" line says so.
    if (main_.clip && Live(main_))
        if (auto device = main_.device.lock()) device->Stop(main_.channel);
    main_ = Start(clip, 1, loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    // Negative and non-finite scales become 0, which plays silently but still takes its time.
    // Scales above 1 are kept, as they can make up for a low source volume.
    float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    oneShots_.push_back(Start(std::move(oneShot), scale, false));
}

void AudioSource::Pause() {
    ForEachVoice([this](Voice& v) {
        if (!Live(v) || v.paused) return;
        // Must come before the flag is set, since Position returns the stored anchor once the
        // voice is paused.
        v.anchorPosition = Position(v);
        v.paused = true;
        if (auto device = v.device.lock()) device->Pause(v.channel);
        TraceLine(v, "pause");
    });
}

void AudioSource::Resume(Voice& v) {
    v.paused = false;
    // Leaves the paused time out: paused at 0.4 and resumed five seconds later, the head goes on
    // from 0.4.
    v.anchorTime = Now();
    if (auto device = v.device.lock()) device->Resume(v.channel);
    TraceLine(v, "play");
}

bool AudioSource::ResumeAll() {
    bool any = false;
    ForEachVoice([&](Voice& v) {
        if (!Live(v) || !v.paused) return;
        Resume(v);
        any = true;
    });
    return any;
}

void AudioSource::UnPause() { ResumeAll(); }

void AudioSource::Stop() {
    ForEachVoice([this](Voice& v) {
        // A sound that has already ended by engine time gets no "stop" line, even if no frame has
        // cleared it yet.
        if (!Live(v)) return;
        if (auto device = v.device.lock()) device->Stop(v.channel);
        TraceLine(v, "stop");
    });
    main_ = Voice{};
    oneShots_.clear();
}

// ---------------------------------------------------------------- queries

bool AudioSource::IsPlaying() const {
    if (main_.clip && Live(main_) && !main_.paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [this](const Voice& v) { return Live(v) && !v.paused; });
}

bool AudioSource::IsPaused() const {
    if (main_.clip && Live(main_) && main_.paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [this](const Voice& v) { return Live(v) && v.paused; });
}

float AudioSource::Time() const {
    if (!main_.clip || !Live(main_)) return 0;
    double position = Position(main_);
    double length = main_.clip->length;
    if (main_.loop && length > 0) position = std::fmod(position, length);
    // The cap matters for a looping clip of length 0, which stays Live while its position grows;
    // it reports 0.
    return static_cast<float>(std::min(position, length));
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) {
        Trace::Error("AudioSource on '" + gameObject()->name + "': time is not a finite number");
        return;
    }
    if (!main_.clip) return;
    // Moving to the very end finishes a non-looping clip at once. On a paused voice the new
    // position holds until Resume sets a fresh anchor time.
    main_.anchorPosition = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(main_.clip->length));
    main_.anchorTime = Now();
}

int AudioSource::OneShotCount() const {
    return static_cast<int>(
        std::count_if(oneShots_.begin(), oneShots_.end(), [this](const Voice& v) { return Live(v); }));
}

// ---------------------------------------------------------------- lifecycle

void AudioSource::OnEnable() {
    // Runs at every enable, not just the first; OnDisable has cleared the voices, so the clip
    // starts from its beginning.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnFrame(float /*dt*/) {
    // Ended sounds are forgotten; the device ends them by itself.
    if (main_.clip && Finished(main_)) main_ = Voice{};
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [this](const Voice& v) { return Finished(v); }),
                    oneShots_.end());

    float effective = EffectiveVolume();
    if (effective != sentVolume_) {
        sentVolume_ = effective;
        ForEachVoice([effective](Voice& v) {
            if (auto device = v.device.lock()) device->SetVolume(v.channel, Clamp01(effective * v.volumeScale));
        });
    }
    if (UsablePitch(pitch) && pitch != sentPitch_) {
        sentPitch_ = pitch;
        ForEachVoice([this](Voice& v) {
            // Without this, a clip 2 s in at pitch 1 would jump to 4 s on a change to pitch 2.
            Reanchor(v);
            v.pitch = pitch;
        });
    }
    if (main_.clip && main_.loop != loop) {
        // Turning the loop off lets the current pass finish.
        Reanchor(main_);
        // Set after Reanchor, which wraps only while the voice still loops: a 1 s clip at 3.4
        // becomes 0.4 and has 0.6 s left. Unwrapped, it would count as finished at once.
        main_.loop = loop;
    }
}

}  // namespace engine
