/*
 * Finds the object's Animator at creation and switches it to match animOnStart.
 */
#include "activities/world_object.h"

#include "platform/engine/game_object.h"

void WorldObject::OnCreate() {
    anim = gameObject()->GetComponent<engine::Animator>();
    if (anim) anim->SetEnabled(animOnStart);
}
