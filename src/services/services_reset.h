#pragma once
// Puts every process-wide piece of the services back as a fresh process has it: the advert services and their
// adapters, the identifier holders, the sandbox of the advert networks, the house advert, the runtime's events.
// For tests, which run many engines in one process.
namespace qmk {

void ResetServicesForTests();

}  // namespace qmk
