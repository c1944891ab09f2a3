/*
 * Polls network reachability in an endless routine and raises an event on a change. Status and the
 * subscription methods first call EnsureSetUp, which starts the routine if its runner is gone; the
 * routine then keeps status_ current for them.
 */
#include "services/netstatus/net_status_service.h"

#include "platform/engine/device.h"
#include "platform/engine/ref.h"
#include "services/routines/engine_coroutine.h"

namespace qmk::netStatus {
namespace {
// The runner the polling routine was started on; the routine ends with it (a new engine in tests).
engine::Ref<coroutines::EngineCoroutine> coroutineService;
engine::RoutineHandle netStatusChecker;
}  // namespace

void NetStatusService::EnsureSetUp() {
    if (coroutineService.Get()) return;
    coroutines::EngineCoroutine* runner = coroutines::EngineCoroutine::GenericInsance();
    coroutineService = runner;
    netStatusChecker = runner->StartRoutine(NetStatusChecker());
}

engine::Routine NetStatusService::NetStatusChecker() {
    for (;;) {
        co_await engine::Seconds(POLL_SECONDS);
        const NETSTATUS now =
            engine::Device::IsNetworkReachable() ? NETSTATUS::AVAILABLE : NETSTATUS::NOT_AVAILABLE;
        const NETSTATUS before = status_;
        // Stored before the event is raised, so a callback that asks Status() already gets the new
        // state.
        status_ = now;
        if (now != before && !netStatusChange.Empty()) netStatusChange.Invoke(now);
    }
}

NETSTATUS NetStatusService::Status() {
    EnsureSetUp();
    return status_;
}

void NetStatusService::AddNetStatusChange(Callback callback) {
    EnsureSetUp();
    // Added before it is called, so a callback that removes itself during this first call finds
    // its entry.
    netStatusChange.Add(callback);
    callback(status_);
}

void NetStatusService::RemoveNetStatusChange(const Callback& callback) {
    EnsureSetUp();
    netStatusChange.Remove(callback);
}

void NetStatusService::ResetForTests() {
    // Stopped before the runner is forgotten, else the next use would start a second poller beside
    // the first.
    if (coroutines::EngineCoroutine* runner = coroutineService.Get()) runner->StopRoutine(netStatusChecker);
    coroutineService = nullptr;
    status_ = NETSTATUS::AVAILABLE;
    netStatusChange.Clear();
}

}  // namespace qmk::netStatus
