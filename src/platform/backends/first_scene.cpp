/*
 * Takes a host that is already set up to its first loaded scene, and later turns the end of the
 * run into an exit status. Both ends consult the host's trace fault, so a broken trace is not
 * passed over.
 */
#include "platform/backends/first_scene.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace backends {

bool StartFirstScene(AppHost& host, const LaunchOptions& options, const RunnerHooks& hooks, std::string& error) {
    engine::Engine& engine = host.Engine();
    std::string startup = hooks.registerScenes ? hooks.registerScenes(engine.Scenes()) : std::string();
    std::vector<std::string> scenes = engine.Scenes().SceneNames();
    if (scenes.empty()) {
        error = "this build has no scenes registered, so there is nothing to run";
        return false;
    }
    // The command line wins, then the start-up scene from the hook, then the first registered
    // name.
    std::string first = options.scene.empty() ? startup : options.scene;
    if (first.empty()) first = scenes.front();
    if (!engine.Scenes().HasScene(first)) {
        std::string known;
        for (auto& s : scenes) known += (known.empty() ? "" : ", ") + s;
        error = "no scene named \"" + first + "\" (scenes: " + known + ")";
        return false;
    }
    engine.Scenes().LoadNow(first);
    // Asked only after the scene has loaded, so the hook can judge the result.
    if (hooks.checkStart && !hooks.checkStart(error)) return false;
    // The scene's line is the trace's first: a trace that cannot be written shows up here, before anything runs.
    if (!host.TraceFault().empty()) {
        error = host.TraceFault();
        return false;
    }
    return true;
}

int FinishRun(AppHost& host, int status) {
    // Must come before the fault is read, because closing the trace can still fail.
    host.Shutdown();
    if (host.TraceFault().empty()) return status;
    std::fprintf(stderr, "abc-tracing: %s\n", host.TraceFault().c_str());
    // Raises 0 to 1 but keeps a higher status, such as 2.
    return std::max(status, 1);
}

}  // namespace backends
