/*
 * Sends an object along a path and back when tapped. Move starts the outward leg, its completion
 * calls OutwardDone, and the return leg's completion calls ReturnDone. isMoving stays set from
 * start to end, so trips cannot overlap.
 */
#include "activities/movable_object.h"

#include <vector>

#include "activities/activity_events.h"
#include "audio/other_audio_sources.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tweens.h"

void MovableObject::OnCreate() {
    WorldObject::OnCreate();
    if (!rectTransform) rectTransform = gameObject();
}

void MovableObject::OnInteract() {
    // Sent before Move, so a tap during a trip is still reported though it starts nothing.
    activities::SendSelected();
    Move();
}

void MovableObject::Move() {
    if (isMoving) return;
    if (OtherAudioSources* pool = OtherAudioSources::Instance(); pool && clip) pool->PlayAudio(clip, false);
    if (anim) anim->SetEnabled(true);
    isMoving = true;
    engine::Ref<MovableObject> self = this;
    Leg(localPathArray).OnComplete([self] {
        if (self) self->OutwardDone();
    });
}

tween::Tween MovableObject::Leg(const std::vector<engine::Vector3>& points) {
    engine::GameObject* moved = rectTransform ? rectTransform.Get() : gameObject();
    if (points.empty()) {
        // Nothing to follow: the leg still takes its time, so the trip keeps its rhythm.
        float idle = 0;
        return tween::To([idle] { return idle; }, [](float) {}, 1.0f, transactionTime).SetTarget(moved);
    }
    return tween::LocalMovePath(moved, points, transactionTime, tween::PathType::Linear, PATH_RESOLUTION);
}

void MovableObject::OutwardDone() {
    if (isRotationAllowed) Mirror();
    // Points A, B, C come back as C, B, A. The trip therefore ends at A, the first point of the
    // path, which need not be where the object stood before.
    const std::vector<engine::Vector3> back(localPathArray.rbegin(), localPathArray.rend());
    engine::Ref<MovableObject> self = this;
    Leg(back).OnComplete([self] {
        if (self) self->ReturnDone();
    });
}

void MovableObject::ReturnDone() {
    isMoving = false;
    if (isRotationAllowed) Mirror();
}

void MovableObject::Mirror() {
    engine::GameObject* moved = rectTransform ? rectTransform.Get() : gameObject();
    engine::Vector3 s = moved->transform().LocalScale();
    // Called once after each leg, so the second flip undoes the first: x scale 1, then -1, then 1.
    s.x = -s.x;
    moved->transform().SetLocalScale(s);
}
