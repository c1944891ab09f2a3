/*
 * Finds or builds the one persistent component that carries the pause and quit callback lists.
 */
#include "services/appstate/engine_app_state.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace qmk::appstate {

EngineAppState* EngineAppState::GenericInstance() {
    if (EngineAppState* live = genericInsance.Get()) return live;
    engine::GameObject* object = engine::Engine::Current().CreateObject(GENERIC);
    object->hidden = true;
    EngineAppState* made = object->AddComponent<EngineAppState>();
    // Recorded here and not in OnCreate, so a component added to an object by other means is not
    // what GenericInstance returns.
    genericInsance = made;
    return made;
}

void EngineAppState::OnCreate() { engine::DontDestroyOnLoad(gameObject()); }

void EngineAppState::SetCallbacks(engine::Delegate<bool> pause, engine::Delegate<> quit) {
    onAppPause.Add(std::move(pause));
    onAppQuit.Add(std::move(quit));
}

}  // namespace qmk::appstate
