#pragma once
// A category bubble: it breathes (scale to 1.02 and back, forever, at a pace of its own) and, tapped, clicks,
// says its name when it has a clip, fades out in 0.5 s and opens its scene. Once tapped it stays loading: later
// taps do nothing until the scene changes.
#include <string>

#include "activities/world_object.h"
#include "platform/engine/image.h"

class BubbleManager : public WorldObject {
public:
    static constexpr float BREATH_SCALE = 1.02f;
    static constexpr float MIN_BREATH = 0.4f;
    static constexpr float MAX_BREATH = 0.7f;
    static constexpr float FADE_TIME = 0.5f;

    std::string sceneName;
    bool autoFadeout = true;
    bool isloading = false;
    // The picture that fades: the bubble's own image unless another is set.
    engine::Ref<engine::Image> image;

    void OnInteract() override;

    // The breath's duration drawn at the start (0 before it).
    float BreathTime() const { return breathTime_; }

protected:
    // A bubble takes no animation controller.
    void OnCreate() override {}
    void OnStart() override;

private:
    void Open();
    float breathTime_ = 0;
};
