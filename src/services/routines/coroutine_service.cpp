/*
 * Builds runners through Make() for both getters and remembers only the generic one, in a
 * reference that is tested on each request and filled again when it comes up empty.
 */
#include "services/routines/coroutine_service.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

CoroutineService* CoroutineService::Make() {
    engine::GameObject* object = engine::Engine::Current().CreateObject(RUNNER_NAME);
    object->hidden = true;
    return object->AddComponent<CoroutineService>();
}

ICoroutineService* CoroutineService::GetGenericInstance() {
    if (CoroutineService* live = generic_.Get()) return live;
    CoroutineService* made = Make();
    generic_ = made;
    return made;
}

ICoroutineService* CoroutineService::GetNewInstance() { return Make(); }
