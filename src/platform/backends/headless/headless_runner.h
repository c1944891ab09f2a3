#pragma once
// The headless runner: the app with no window on a virtual clock (fixed 1/fps steps), driven by a script and
// writing the trace (standard output unless --trace FILE). Exit status: 0 when the script ran to its end; 1 when
// a command could not be carried out (reported as a trace error, the rest still runs); 2 when the run could not
// start (bad command line, unreadable or malformed script, unknown scene, no scenes registered, a choice the
// first scene could not honour, a trace that cannot be written). A trace that fails later is told on stderr
// and the run ends with 1.
#include "platform/backends/app_host.h"
#include "platform/backends/launch_options.h"
#include "platform/backends/script_runner.h"

namespace backends {

int RunHeadless(const LaunchOptions& options, const RunnerHooks& hooks);

}  // namespace backends
