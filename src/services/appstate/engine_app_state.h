#pragma once
// Turns the engine's pause, resume and quit notices into two callback lists, on a hidden object "GENERIC" kept
// across scene loads (a different object from the shared routine runner of the same name). GenericInstance()
// makes it when none lives. Main thread only.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace qmk::appstate {

class EngineAppState final : public engine::Component {
public:
    static constexpr const char* GENERIC = "GENERIC";

    engine::Event<bool> onAppPause;  // true when paused
    engine::Event<> onAppQuit;

    static EngineAppState* GenericInstance();
    static EngineAppState* InstanceOrNull() { return genericInsance.Get(); }

    // Appends both (earlier ones stay).
    void SetCallbacks(engine::Delegate<bool> pause, engine::Delegate<> quit);

protected:
    void OnCreate() override;
    void OnPause(bool paused) override { onAppPause.Invoke(paused); }
    void OnQuit() override { onAppQuit.Invoke(); }

private:
    static inline engine::Ref<EngineAppState> genericInsance;
};

}  // namespace qmk::appstate
