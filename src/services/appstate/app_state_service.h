#pragma once
// One event for the app going to the background or quitting (PAUSE_OR_QUIT) and coming back (RESUME), for
// services without a scene object. Set up on first use: it registers its handlers with
// EngineAppState::GenericInstance() (again, should that object be gone: a new engine). Adding a callback does not
// call it. Main thread only.
#include "platform/engine/event.h"
#include "services/appstate/appstate_type.h"

namespace qmk::appstate {

class AppStateService {
public:
    AppStateService() = delete;

    using Callback = engine::Delegate<APPSTATETYPE>;

    static void AddAppStatusChange(Callback callback);
    static void RemoveAppStatusChange(const Callback& callback);

    static void ResetForTests();

private:
    static void EnsureSetUp();
    static void OnPause(bool paused);
    static void OnQuit();
    static void Raise(APPSTATETYPE state);

    static inline engine::Event<APPSTATETYPE> appStatusChange;
};

}  // namespace qmk::appstate
