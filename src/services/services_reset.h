#pragma once
// Puts every process-wide piece of the services back as a fresh process has it: the advert services and their
// adapters, the identifier holders, the sandbox of the advert networks, the house advert, the runtime's events.
// The app calls it once its engine is gone, so the adapters let go of the SDK stand-ins they listen to before
// those go at exit; tests call it between runs, as they run many engines in one process.
namespace qmk {

void ResetServices();

}  // namespace qmk
