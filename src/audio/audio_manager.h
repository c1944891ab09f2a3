#pragma once
// A secondary player that plays a list of clips a fixed 0.5 s apart, each cutting the one before; an empty
// entry is a silent step. Newest-wins: `instance()` is the AudioManager created last (while it lives); asked
// for when none lives, it makes one on an object of its own ("AudioManager", with one player). Whichever
// object carries it is kept across scene loads.
// It stays silent while the sounds switch is off, as every other sound does.
#include <memory>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class AudioManager final : public engine::Component {
public:
    using Clips = std::vector<std::shared_ptr<const engine::AudioClip>>;

    static constexpr const char* OBJECT_NAME = "AudioManager";
    static constexpr float STEP = 0.5f;

    // The player its object carries, taken when it starts.
    engine::Ref<engine::AudioSource> audioSrc;

    static AudioManager* instance();

    // Ends every routine of the AudioManager, then plays the list.
    void DelayedAudioPlaying(Clips clips);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine DelayedAudio(Clips clips);
    engine::AudioSource* Player();

    static inline engine::Ref<AudioManager> instance_;
};
