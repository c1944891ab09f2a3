/*
 * Funnels the engine's pause and quit callbacks into one event with two states. Adding or removing
 * a listener first makes sure the handlers sit on a living EngineAppState.
 */
#include "services/appstate/app_state_service.h"

#include "platform/engine/ref.h"
#include "services/appstate/engine_app_state.h"

namespace qmk::appstate {
namespace {
engine::Ref<EngineAppState> registeredWith;
}  // namespace

void AppStateService::EnsureSetUp() {
    // SetCallbacks appends, so registering twice with the same object would raise each notice
    // twice.
    if (registeredWith.Get()) return;
    EngineAppState* state = EngineAppState::GenericInstance();
    state->SetCallbacks(engine::Delegate<bool>::Function(&OnPause), engine::Delegate<>::Function(&OnQuit));
    registeredWith = state;
}

void AppStateService::AddAppStatusChange(Callback callback) {
    EnsureSetUp();
    appStatusChange.Add(std::move(callback));
}

void AppStateService::RemoveAppStatusChange(const Callback& callback) {
    EnsureSetUp();
    appStatusChange.Remove(callback);
}

void AppStateService::OnPause(bool paused) {
    Raise(paused ? APPSTATETYPE::PAUSE_OR_QUIT : APPSTATETYPE::RESUME);
}

// A pause followed by a quit raises PAUSE_OR_QUIT twice, so listeners must bear a repeat.
void AppStateService::OnQuit() { Raise(APPSTATETYPE::PAUSE_OR_QUIT); }

void AppStateService::Raise(APPSTATETYPE state) {
    if (appStatusChange.Empty()) return;
    appStatusChange.Invoke(state);
}

void AppStateService::ResetForTests() {
    appStatusChange.Clear();
    registeredWith = nullptr;
}

}  // namespace qmk::appstate
