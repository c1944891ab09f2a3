/*
 * Keeps two kinds of object alive across scene loads, each registered in a static instance by the
 * first one created. The carrier also listens for the main scene's load, which unhooks it, clears
 * both registrations and destroys its object. AudioSources gathers the players on its own object
 * for later sounds.
 */
#include "tracing/tracing_multiton.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "shell/scene_delegates.h"
#include "tracing/common_util.h"

namespace ABC::Tracing {

void TracingMultiton::OnCreate() {
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (SceneDelegates* hooks = SceneDelegates::Instance())
        hooks->MainScene.Add<&TracingMultiton::MainSceneLoaded>(this);
}

void TracingMultiton::OnDestroy() {
    // A duplicate also ends up here and must not clear the first one's registration.
    if (instance.Get() == this) instance = nullptr;
}

void TracingMultiton::MainSceneLoaded() {
    if (SceneDelegates* hooks = SceneDelegates::Instance())
        hooks->MainScene.Remove<&TracingMultiton::MainSceneLoaded>(this);
    // Cleared at once, because the object lasts until the end of the frame and a new carrier would
    // otherwise yield to it.
    instance = nullptr;
    AudioSources::instance = nullptr;
    engine::Destroy(gameObject());
}

void AudioSources::OnCreate() {
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    for (engine::AudioSource* player : gameObject()->GetComponents<engine::AudioSource>())
        audioSources.emplace_back(player);
    engine::DontDestroyOnLoad(gameObject());
}

void AudioSources::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void AudioSources::PlayBubbleSFX() {
    // The effects player is index 1, so at least two sources are needed.
    if (!bubbleSFX || audioSources.size() <= EFFECTS_PLAYER) return;
    if (const engine::AudioSource* player = audioSources[EFFECTS_PLAYER].Get())
        CommonUtil::PlayOneShotClipAt(bubbleSFX, {0, 0, 0}, player->volume);
}

}  // namespace ABC::Tracing
