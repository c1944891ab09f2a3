#include "platform/backends/headless/headless_runner.h"

#include <algorithm>
#include <cstdio>

#include "platform/backends/app_host.h"
#include "platform/backends/first_scene.h"
#include "platform/engine/web_request.h"

namespace backends {
namespace {
int StartError(const std::string& message) {
    std::fprintf(stderr, "abc-tracing: %s\n", message.c_str());
    return 2;
}
}  // namespace

int RunHeadless(const LaunchOptions& options, const RunnerHooks& hooks) {
    std::vector<ScriptCommand> script;
    std::string error;
    if (!options.scriptFile.empty() && !LoadScript(options.scriptFile, script, error)) return StartError(error);

    LaunchOptions effective = options;
    if (effective.traceFile.empty()) effective.traceFile = "-";
    AppHost host;
    if (!host.Setup(effective, error)) return StartError(error);
    if (!StartFirstScene(host, options, hooks, error)) return StartError(error);

    engine::Engine& engine = host.Engine();
    // The clock is virtual but the network is not: each frame first lets the transfers under way finish (on
    // the wall clock, bounded by their own time-outs), so engine time never runs ahead of an answer.
    ScriptRunner runner(engine, options, hooks, [&engine](float dt) {
        engine::WaitForWebRequests(engine);
        engine.Step(dt);
    });
    return FinishRun(host, runner.Run(script));
}

}  // namespace backends
