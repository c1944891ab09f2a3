/*
 * Takes a bubble from its idle breathing to the scene change a tap sets off. OnInteract latches
 * isloading, plays the sounds and fades the picture, and the end of the fade calls Open. Without a
 * picture to fade, Open is called at once.
 */
#include "activities/bubble_manager.h"

#include "audio/other_audio_sources.h"
#include "audio/talker.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/trace.h"
#include "platform/tween/tweens.h"
#include "platform/tween/widget_tweens.h"
#include "shell/game_scene_changer.h"

void BubbleManager::OnStart() {
    breathTime_ = engine::Random::Range(MIN_BREATH, MAX_BREATH);
    const engine::Vector3 s = transform().LocalScale();
    // Yoyo plays every second loop backwards, so a scale of 1 grows to 1.02 over breathTime_ and
    // shrinks back over the same time.
    tween::Scale(gameObject(), s * BREATH_SCALE, breathTime_).SetLoops(tween::INFINITE_LOOPS, tween::LoopType::Yoyo);
}

void BubbleManager::OnInteract() {
    if (isloading) return;
    isloading = true;
    if (OtherAudioSources* pool = OtherAudioSources::Instance()) pool->PlayButtonClick();
    if (Talker* talker = Talker::Instance(); talker && clip) talker->PlayAudio(clip);
    engine::Image* picture = image ? image.Get() : gameObject()->GetComponent<engine::Image>();
    if (!picture) {
        Open();
        return;
    }
    // The fade may finish after the bubble is gone, so the callback tests a Ref before it calls
    // Open.
    engine::Ref<BubbleManager> self = this;
    tween::Fade(picture, 0, FADE_TIME).OnComplete([self] {
        if (self) self->Open();
    });
}

void BubbleManager::Open() {
    if (GameSceneChanger* changer = GameSceneChanger::Instance()) {
        changer->ChangeScene(sceneName, autoFadeout);
        return;
    }
    // No scene changer (a scene opened on its own): load straight away rather than leave the child stuck.
    engine::Engine::Current().Scenes().LoadScene(sceneName);
}
