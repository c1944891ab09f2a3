#pragma once
// The network state for the services: polled from the device every 2 s by a routine on the shared runner
// (EngineCoroutine "GENERIC"), started on first use of the class and never stopped. Status starts AVAILABLE, so
// a subscriber added before the first poll hears AVAILABLE even on a device without network, and NOT_AVAILABLE
// about 2 s later. Adding a callback calls it at once with the current Status; a change is raised only when a
// poll sees it, so a loss and return within one period raises nothing. Main thread only.
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "services/netstatus/net_status.h"

namespace qmk::netStatus {

class NetStatusService {
public:
    NetStatusService() = delete;

    static constexpr float POLL_SECONDS = 2.0f;

    using Callback = engine::Delegate<NETSTATUS>;

    static NETSTATUS Status();
    static void AddNetStatusChange(Callback callback);
    static void RemoveNetStatusChange(const Callback& callback);

    static void ResetForTests();

private:
    static void EnsureSetUp();
    static engine::Routine NetStatusChecker();

    static inline NETSTATUS status_ = NETSTATUS::AVAILABLE;
    static inline engine::Event<NETSTATUS> netStatusChange;
};

}  // namespace qmk::netStatus
