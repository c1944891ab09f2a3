/*
 * Builds a runner on a persistent hidden object for each named request, and remembers only the
 * shared one.
 */
#include "services/routines/engine_coroutine.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace qmk::coroutines {

EngineCoroutine* EngineCoroutine::Make(const std::string& name) {
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject* object = e.CreateObject(name);
    object->hidden = true;
    e.DontDestroyOnLoad(object);
    return object->AddComponent<EngineCoroutine>();
}

ICoroutineObjService* EngineCoroutine::GetInstance(const std::string& name) { return Make(name); }

EngineCoroutine* EngineCoroutine::GenericInsance() {
    if (EngineCoroutine* live = genericInsance.Get()) return live;
    EngineCoroutine* made = Make(GENERIC);
    genericInsance = made;
    return made;
}

// Takes the whole object, not just this component. After that on the shared runner,
// GenericInsance() finds its reference empty and makes another.
void EngineCoroutine::Destroy() { engine::Destroy(gameObject()); }

}  // namespace qmk::coroutines
