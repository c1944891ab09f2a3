#pragma once
// The persistent carrier of the tracing game: the object that keeps the four shape catalogues and the effects
// audio object ("AudioSources") alive while the child moves between the selection table and the tracing scene.
// It lives from the first scene that creates it until the next load of "MainScene", which destroys it.
//
// First-wins: a carrier created while another is registered destroys its own object (at the end of the frame);
// so does a second AudioSources. Main thread only.
#include <memory>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace ABC::Tracing {

class TracingMultiton final : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "game/TracingIndesctrables";

    static inline engine::Ref<TracingMultiton> instance;

    // The main menu has loaded: the carrier leaves with its catalogues.
    void MainSceneLoaded();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

class AudioSources final : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "AudioSources";
    // The tracing scene's effects player.
    static constexpr int EFFECTS_PLAYER = 1;

    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    std::shared_ptr<const engine::AudioClip> bubbleSFX;

    static inline engine::Ref<AudioSources> instance;

    // The bubble once through the effects player's volume; nothing without the clip or the player.
    void PlayBubbleSFX();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace ABC::Tracing
