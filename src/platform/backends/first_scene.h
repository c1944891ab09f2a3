#pragma once
// Shared by both backends: starting the first scene and ending the run.
#include <string>

#include "platform/backends/app_host.h"
#include "platform/backends/launch_options.h"
#include "platform/backends/script_runner.h"

namespace backends {

// Registers the scenes and loads the first one (--scene, else the start-up scene). False with a one-line reason
// when there is nothing to start, hooks.checkStart refuses, or the trace's first line could not be written.
bool StartFirstScene(AppHost& host, const LaunchOptions& options, const RunnerHooks& hooks, std::string& error);

// Shuts the host down; a trace that failed on the way is told on stderr (it cannot carry it itself) and makes
// a status of 0 into 1.
int FinishRun(AppHost& host, int status);

}  // namespace backends
