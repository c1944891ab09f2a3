#pragma once
// The headless runner: the app with no window on a virtual clock (fixed 1/fps steps), driven by a script and
// writing the trace. Exit status: 0 when the script ran to its end; 1 when a command could not be carried out
// (reported as a trace error, the rest still runs); 2 when the run could not start (bad command line, unreadable
// or malformed script, unknown scene, no scenes registered).
#include <functional>
#include <string>

#include "platform/backends/launch_options.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/scene_manager.h"

namespace backends {

struct RunnerHooks {
    // Registers the app's scenes; returns the start-up scene's name (empty when the build has no scenes).
    std::function<std::string(engine::SceneManager&)> registerScenes;
    // `trace [S]`: act out tracing of the shape in play; false with a reason when there is nothing to trace.
    std::function<bool(double secondsPerStroke, engine::FrameDriver& driver, std::string& error)> trace;
    // `screenshot FILE`: render the current frame offscreen.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
};

int RunHeadless(const LaunchOptions& options, const RunnerHooks& hooks);

}  // namespace backends
