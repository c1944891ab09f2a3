#pragma once
// A tappable thing in an activity scene. The scene binds OnInteract to the object's button; what a tap does is
// up to the kind of object (StaticObject, MovableObject, BubbleManager). At creation it takes the Animator on its
// object and leaves it running only when animOnStart is set.
// Build it on an inactive object and activate it once its fields are set: creation reads animOnStart.
#include <memory>

#include "platform/engine/animator.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class WorldObject : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    bool animOnStart = false;
    std::shared_ptr<const engine::AudioClip> clip;

    // The tap handler; nothing in the base.
    virtual void OnInteract() {}

protected:
    void OnCreate() override;
};
