#include "platform/backends/headless/headless_runner.h"

#include <cstdio>

#include "platform/backends/app_host.h"

namespace backends {
namespace {
int StartError(const std::string& message) {
    std::fprintf(stderr, "abc-tracing: %s\n", message.c_str());
    return 2;
}
}  // namespace

bool StartFirstScene(engine::Engine& engine, const LaunchOptions& options, const RunnerHooks& hooks,
                     std::string& error) {
    std::string startup = hooks.registerScenes ? hooks.registerScenes(engine.Scenes()) : std::string();
    std::vector<std::string> scenes = engine.Scenes().SceneNames();
    if (scenes.empty()) {
        error = "this build has no scenes registered, so there is nothing to run";
        return false;
    }
    std::string first = options.scene.empty() ? startup : options.scene;
    if (first.empty()) first = scenes.front();
    if (!engine.Scenes().HasScene(first)) {
        std::string known;
        for (auto& s : scenes) known += (known.empty() ? "" : ", ") + s;
        error = "no scene named \"" + first + "\" (scenes: " + known + ")";
        return false;
    }
    engine.Scenes().LoadNow(first);
    return true;
}

int RunHeadless(const LaunchOptions& options, const RunnerHooks& hooks) {
    std::vector<ScriptCommand> script;
    std::string error;
    if (!options.scriptFile.empty() && !LoadScript(options.scriptFile, script, error)) return StartError(error);

    LaunchOptions effective = options;
    if (effective.traceFile.empty()) effective.traceFile = "-";
    AppHost host;
    if (!host.Setup(effective, error)) return StartError(error);
    engine::Engine& engine = host.Engine();
    if (!StartFirstScene(engine, options, hooks, error)) return StartError(error);

    ScriptRunner runner(engine, options, hooks, [&engine](float dt) { engine.Step(dt); });
    int status = runner.Run(script);
    host.Shutdown();
    return status;
}

}  // namespace backends
