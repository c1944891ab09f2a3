#pragma once
// The app's one speaking voice. First-wins singleton on an object kept across scene loads: the first Talker
// created is Instance(); a later one destroys its object at creation. Every prompt cuts what the voice was
// saying: the running prompt routine is cancelled and the voice player restarts with the new clip. While user
// settings exist with the sounds switch off, prompts stay silent and leave a playing clip alone.
#include <memory>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class Talker final : public engine::Component {
public:
    static constexpr const char* TRACE_SOURCE = "voice";

    // The voice's own player (made at creation when the object has none); nobody else plays through it.
    engine::Ref<engine::AudioSource> audioSource;
    // Pause after each clip before the next one of a sequence.
    float delaybetweenClips = 0;

    static Talker* Instance() { return instance_.Get(); }

    void PlayAudio(std::shared_ptr<const engine::AudioClip> clip);
    void PlayAudio(std::vector<std::shared_ptr<const engine::AudioClip>> clips);
    // Ends the running prompt, stops the player and clears its clip.
    void Stop();

protected:
    void OnCreate() override;

private:
    engine::Routine Sequence(std::vector<std::shared_ptr<const engine::AudioClip>> clips);

    engine::RoutineHandle prompt_;
    static inline engine::Ref<Talker> instance_;
};
