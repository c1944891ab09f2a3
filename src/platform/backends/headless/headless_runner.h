#pragma once
// The headless runner: the app with no window on a virtual clock (fixed 1/fps steps), driven by a script and
// writing the trace (standard output unless --trace FILE). Exit status: 0 when the script ran to its end; 1 when
// a command could not be carried out (reported as a trace error, the rest still runs); 2 when the run could not
// start (bad command line, unreadable or malformed script, unknown scene, no scenes registered).
#include "platform/backends/launch_options.h"
#include "platform/backends/script_runner.h"

namespace backends {

int RunHeadless(const LaunchOptions& options, const RunnerHooks& hooks);

// Shared by both backends: registers the scenes and loads the first one (--scene, else the start-up scene).
// False with a one-line reason when there is nothing to start.
bool StartFirstScene(engine::Engine& engine, const LaunchOptions& options, const RunnerHooks& hooks,
                     std::string& error);

}  // namespace backends
